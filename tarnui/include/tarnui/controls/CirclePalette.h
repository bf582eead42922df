#pragma once

#include "tarnui/core/MControlFont.h"

#include <memory>

namespace tarn::gp {
class Bitmap;
}

namespace TarnUI {

// The colour wheel: a picture with a small ring marker. A press or drag within 65 pixels of the
// centre moves the marker there and picks the colour of the wheel picture under the point,
// reported as code 27 (lparam = the colour, 0x00BBGGRR).
class TARN_API CirclePalette : public MControlFont {
public:
    static constexpr int kReach = 65;

    CirclePalette(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~CirclePalette() override;

    const wchar_t* GetClassNameW() const override { return L"CirclePalette"; }

    // The wheel picture from the manager's cache; 0 without a window or picture.
    int SetImage(const wchar_t* file, int frames) override;
    int SetImage(unsigned resourceId, CString resourceType, int frames) override;
    tarn::COLORREF GetSelectColor() const { return m_colour; }
    int MoveThumbPos(CPoint point);
    // The distance of a point from the control's centre, truncated.
    int GetDistanse(CPoint point) const;
    CRect GetThumbRect() const { return m_marker; }
    int GetThumbState() const { return m_state; }

    void SetControlRect(CRect rect) override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

private:
    void PlaceMarker();
    // The wheel as drawn (its first frame over the control's size), for reading colours.
    const tarn::gp::Bitmap* Wheel();

    int m_state = 0;
    CPoint m_last;
    CRect m_marker;
    tarn::COLORREF m_colour = 0x0000FF;
    int m_leftHeld = 0;
    std::unique_ptr<tarn::gp::Bitmap> m_wheel;
};

} // namespace TarnUI
