#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

// An opaque filled box, optionally framed, with its title centred on one line.
class TARN_API CTextArea : public MControlFont {
public:
    using MControlFont::MControlFont;

    const wchar_t* GetClassNameW() const override { return L"CTextArea"; }

    // The two percentages are kept beside the fill colour; the box is always drawn opaque.
    void SetTransparent(int start, int end, tarn::COLORREF fill);
    void SetFrame(int on, tarn::gp::Color frame, int);

    void DrawControl(HDC& dc, CRect clip) override;

private:
    tarn::COLORREF m_fill = 0xFFFFFF;
    int m_start = 80;
    int m_end = 80;
    int m_frame = 0;
    tarn::gp::Color m_frameColour{0xFF050505};
};

} // namespace TarnUI
