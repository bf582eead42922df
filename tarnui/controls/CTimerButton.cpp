/*
 * A button that counts down kRunMs. SetRun starts or stops the count. While it runs, the timer
 * repaints at most every kRepaintMs. When the time is up, it stops and sends message 2. ShownTitle
 * adds the whole seconds left, in brackets, while the count runs.
 */
#include "tarnui/controls/CTimerButton.h"

#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <string>

namespace TarnUI {

using namespace tarn;

CTimerButton::CTimerButton(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible, int enabled)
    : MButton(parent, id, rect, text, visible, enabled)
{
    m_tabStop = 1;
    m_timerEnabled = 1;
}

void CTimerButton::SetRun(int run)
{
    // A disabled button cannot start, but it can be stopped.
    if (run && !m_enabled)
        return;
    m_running = run ? 1 : 0;
    m_start = GetTickCount64();
    m_lastPaint = m_start;
    UpdateControl(1);
}

int CTimerButton::OnControlTimer()
{
    if (!m_running || !m_visible)
        return 0;
    const uint64_t now = GetTickCount64();
    // The deadline check comes before the repaint throttle, so the end is never delayed by it.
    if (now - m_start >= kRunMs) {
        m_running = 0;
        UpdateControl(1);
        SendMessageW(2, 0, 0);
        return 1;
    }
    if (now - m_lastPaint < kRepaintMs)
        return 0;
    m_lastPaint = now;
    UpdateControl(1);
    return 1;
}

CString CTimerButton::ShownTitle() const
{
    if (!m_running)
        return m_title;
    const uint64_t elapsed = std::min(GetTickCount64() - m_start, kRunMs);
    // Rounds up: 1500 ms left shows (2), and 1 ms left shows (1).
    const std::wstring left = L" (" + std::to_wstring((kRunMs - elapsed + 999) / 1000) + L")";
    return CString((std::wstring(m_title.GetString()) + left).c_str());
}

} // namespace TarnUI
