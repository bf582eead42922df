#pragma once

#include "tarnui/core/MPanel.h"

namespace TarnUI {

class MPalette;

// A composite picker: an MPalette on the left, and on the right a swatch of the chosen colour
// above three number boxes (red, green, blue) made by class name ("MEdit", or labels where the
// library has no edit box). A pick on the palette or a typed number reports code 27 (lparam =
// the colour, 0x00BBGGRR).
class TARN_API CColorPalette : public MPanel {
public:
    static constexpr unsigned kPaletteId = 10;
    static constexpr unsigned kFirstBoxId = 12; // red, then green and blue
    static constexpr int kSide = 70;

    CColorPalette(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CColorPalette"; }

    void SetSelectColor(tarn::COLORREF colour);
    tarn::COLORREF GetSelectColor() const { return m_colour; }
    MPalette* GetPalette() const { return m_palette; }
    MControlFont* GetBox(int channel) const { return channel >= 0 && channel < 3 ? m_boxes[channel] : nullptr; }
    // Shows the current colour in the swatch and the boxes.
    void UpdateControlEx();

    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& dc, CRect clip) override;
    LRESULT OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;

private:
    CRect SwatchRect() const;
    void Build();

    tarn::COLORREF m_colour = 0x0000FF;
    MPalette* m_palette = nullptr;
    MControlFont* m_boxes[3] = {};
};

} // namespace TarnUI
