#pragma once

#include "tarnui/core/MControlFont.h"

#include <memory>

namespace tarn::gp {
class Bitmap;
}

namespace TarnUI {

// A colour picker of two parts: a field of hue (left to right) and saturation (top to bottom)
// above a brightness bar (dark to bright). A press or drag in either part picks a colour and
// reports code 27 (lparam = the colour, 0x00BBGGRR).
class TARN_API MPalette : public MControlFont {
public:
    static constexpr int kGap = 4;

    MPalette(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MPalette() override;

    const wchar_t* GetClassNameW() const override { return L"MPalette"; }

    // The field's height; the bar takes the rest below a small gap.
    void SetPalletHeight(int height);
    int GetPalletHeight() const { return m_fieldHeight; }
    // The thumb picture shown on both parts; without one a ring is drawn.
    int SetThumbImage(const wchar_t* file);
    void SetSelectColor(tarn::COLORREF colour);
    tarn::COLORREF GetSelectColor() const;
    double GetHue() const { return m_hue; }
    double GetSaturation() const { return m_saturation; }
    double GetBrightness() const { return m_value; }

    // Hue in degrees, saturation and brightness 0..1, to 0x00BBGGRR.
    static tarn::COLORREF HsvToColor(double hue, double saturation, double value);
    static void ColorToHsv(tarn::COLORREF colour, double& hue, double& saturation, double& value);

    void SetControlRect(CRect rect) override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

private:
    CRect Field() const;
    CRect Bar() const;
    // Picks from the part being dragged; true when the colour changed.
    bool Pick(CPoint point);

    int m_fieldHeight;
    double m_hue = 0;
    double m_saturation = 1;
    double m_value = 1;
    int m_dragging = 0; // 1 field, 2 bar
    tarn::gp::Image* m_thumb = nullptr;
    std::unique_ptr<tarn::gp::Bitmap> m_field;
};

} // namespace TarnUI
