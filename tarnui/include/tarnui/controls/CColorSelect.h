#pragma once

#include "tarnui/core/MPanel.h"

#include <vector>

namespace TarnUI {

// A row of preset colour swatches, square and as high as the control; a press on one selects it
// and reports code 27 (lparam = its colour, 0x00BBGGRR).
class TARN_API CColorSelect : public MPanel {
public:
    static constexpr int kGap = 4;

    CColorSelect(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CColorSelect"; }

    void SetColors(const std::vector<tarn::COLORREF>& colours);
    // -1 selects none; others outside the presets are refused (0).
    int SetColorIndex(int index);
    int GetColorIndex() const { return m_index; }
    // Selects the preset of that colour, or none when no preset has it; the colour is kept.
    void SetSelectColor(tarn::COLORREF colour);
    tarn::COLORREF GetSelectColor() const { return m_colour; }
    // The swatch under a window point, -1 for none.
    int SwatchAt(CPoint point) const;

    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;

private:
    CRect Swatch(int index) const;

    std::vector<tarn::COLORREF> m_colours;
    int m_index = -1;
    tarn::COLORREF m_colour = 0x0000FF;
};

} // namespace TarnUI
