#pragma once

#include "tarnui/controls/MPicture.h"

namespace TarnUI {

// Which way a sliding picture moves.
enum SLIDER_MODE { SLIDER_LEFT = 0, SLIDER_RIGHT = 1, SLIDER_UP = 2, SLIDER_DOWN = 3 };

// A picture that slides through the control on the control timer, one pixel a tick, coming
// round again at the far edge. Still, it is drawn as an MPicture.
class TARN_API CSliderPicture : public MPicture {
public:
    CSliderPicture(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CSliderPicture"; }

    void SetRun(int run, SLIDER_MODE mode);
    int IsRunning() const { return m_running; }
    int GetOffset() const { return m_offset; }

    int OnControlTimer() override;
    void DrawControl(HDC& dc, CRect clip) override;

private:
    bool Horizontal() const { return m_mode == SLIDER_LEFT || m_mode == SLIDER_RIGHT; }

    int m_running = 0;
    SLIDER_MODE m_mode = SLIDER_LEFT;
    int m_offset = 0;
};

} // namespace TarnUI
