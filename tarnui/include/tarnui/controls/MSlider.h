#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

// A horizontal slider: a track whose filled part grows with the value, a draggable thumb and a
// caption of the title followed by the value. Reports code 8 (wparam = value) for each value a
// press or drag picks and code 2 on every release and wheel step that changes it.
class TARN_API MSlider : public MControlFont {
public:
    MSlider(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"MSlider"; }

    int SetImage(const wchar_t* file, int frames) override;
    int SetThumbImage(const wchar_t* file);
    // Above the maximum becomes the maximum; below 0 is refused. Answers the value.
    int SetProgress(int value);
    int GetProgress() const { return m_value; }
    void SetMaxProgress(int v) { m_max = v; }
    void SetMinProgress(int v) { m_min = v; }
    int GetMaxProgress() const { return m_max; }
    int GetMinProgress() const { return m_min; }
    void SetShowText(int on) { m_showText = on ? 1 : 0; }
    void SetScale(int scale) { m_scale = scale; }
    int GetScale() const { return m_scale; }
    int GetThumbState() const { return m_thumbState; }
    CRect GetThumbRect() const { return m_thumb; }
    // Picks the value under `point`; answers it.
    int MoveThumbPos(CPoint point);

    void SetControlRect(CRect rect) override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlScroll(int kind, unsigned down, CPoint point) override;

private:
    // Pixels from the left edge to the thumb for `value`; 0 when the range is empty.
    int Offset(int value) const;
    void PlaceThumb();
    void Render(tarn::HDC dc);

    CRect m_thumb;
    int m_thumbState = 0;
    int m_value = 0;
    int m_min = 0;
    int m_max = 10;
    int m_showText = 1;
    int m_scale = 1;
    int m_thumbWidth = 36;
    int m_thumbHeight = 36;
    tarn::gp::Image* m_thumbImage = nullptr;
    int m_thumbFrameWidth = 0;
    int m_thumbFrameHeight = 0;
    int m_leftHeld = 0;
};

} // namespace TarnUI
