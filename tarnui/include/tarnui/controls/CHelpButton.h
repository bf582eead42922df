#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

// A help mark: its picture stretched over it; while the pointer is over it, its title shows in
// the window's balloon. It notifies nothing.
class TARN_API CHelpButton : public MControlFont {
public:
    CHelpButton(MObject* parent, unsigned id, CRect rect, const wchar_t* text = L"", int visible = 1,
                int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CHelpButton"; }

    int IsBalloonShown() const { return m_shown; }

    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;

private:
    int m_shown = 0;
};

} // namespace TarnUI
