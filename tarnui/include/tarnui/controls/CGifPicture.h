#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

// An animated picture stretched over the control: while running, every fifth multimedia-timer
// tick shows the next frame.
class TARN_API CGifPicture : public MControlFont {
public:
    CGifPicture(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CGifPicture"; }

    int SetImage(const wchar_t* file, int frames) override;
    // Only for a picture of more than one frame: 1, else 0 and nothing changes.
    int SetRunState(int run, int frame);
    // Animates only while the pointer is over the control.
    void SetMouseMoveActive(bool on) { m_mouseActive = on ? 1 : 0; }
    int GetCurrentFrame() const { return m_frame; }
    int IsRunning() const { return m_running; }
    int GetFrameTotal() const { return m_frames; }

    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlTimer() override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;

private:
    int m_frames = 0;
    int m_frame = 0;
    int m_ticks = 0;
    int m_running = 0;
    int m_mouseActive = 0;
    int m_inside = 0;
};

} // namespace TarnUI
