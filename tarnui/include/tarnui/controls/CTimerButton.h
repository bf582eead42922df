#pragma once

#include "tarnui/controls/MButton.h"

#include <cstdint>

namespace TarnUI {

// A push button that can run for ten seconds: while it runs it shows the seconds left after its
// title, and when the time is up it notifies 2 as a click would.
class TARN_API CTimerButton : public MButton {
public:
    static constexpr uint64_t kRunMs = 10000;
    static constexpr uint64_t kRepaintMs = 800;

    CTimerButton(MObject* parent, unsigned id, CRect rect, const wchar_t* text = L"", int visible = 1,
                 int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CTimerButton"; }

    // 1 starts a run (only while enabled), 0 stops it.
    void SetRun(int run);
    int IsRunning() const { return m_running; }

    int OnControlTimer() override;

protected:
    CString ShownTitle() const override;

private:
    int m_running = 0;
    uint64_t m_start = 0;
    uint64_t m_lastPaint = 0;
};

} // namespace TarnUI
