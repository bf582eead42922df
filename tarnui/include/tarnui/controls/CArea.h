#pragma once

#include "tarnui/core/MControl.h"
#include "tarnui/platform/gdiplus/Color.h"

namespace TarnUI {

// A coloured panel behind a group of controls: a veil of its colour over the window that loses
// `start` percent of its opacity at the top (left) and `end` percent at the bottom (right), or,
// with both 0, an opaque fill with an optional one-pixel frame.
class TARN_API CArea : public MControl {
public:
    CArea(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CArea"; }

    void SetTransparent(int start, int end, tarn::COLORREF colour);
    void SetFrame(int on, tarn::gp::Color frame, int);
    // 1 for a top-to-bottom veil, 0 for left-to-right.
    void SetDirection(int vertical) { m_vertical = vertical ? 1 : 0; }

    void DrawControl(HDC& dc, CRect clip) override;

private:
    int m_start = 80;
    int m_end = 80;
    tarn::COLORREF m_colour = 0xFFFFFF;
    int m_frame = 0;
    tarn::gp::Color m_frameColour{0xFF050505};
    int m_vertical = 1;
};

} // namespace TarnUI
