// Per-control system timers, the multimedia timer, the overlay's timers and the tooltip.
#include "tarnui/core/PaintManager.h"

#include "tarnui/platform/StandIns.h"
#include "tarnui/platform/ToolTip.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {

// Controls share the window's WM_TIMER ids with OnTimerMessage's fixed cases, so NextTimerId skips
// 0 and the three overlay ids.
bool Reserved(unsigned id)
{
    return id == 0 || id == PaintManager::kOverlayHoldTimer || id == PaintManager::kOverlayFadeTimer ||
           id == PaintManager::kOverlayProgressTimer;
}

} // namespace

// Runs round-robin over 0–239, starting after the last id handed out: from a counter of 5 it tries
// 6 first, and from 239 it wraps to 0, which is skipped, then tries 1. Killed records still hold
// their ids, so only erased records free an id. It returns 0 after all 240 candidates fail, and it
// runs under m_timerLock held by SetTimer.
unsigned PaintManager::NextTimerId() const
{
    unsigned id = m_timerCounter;
    for (int tries = 0; tries < 240; ++tries) {
        id = (id + 1) % 240;
        if (Reserved(id))
            continue;
        const bool used = std::any_of(m_timers.begin(), m_timers.end(), [&](const TimerRecord& r) { return r.id == id; });
        if (!used)
            return id;
    }
    return 0;
}

int PaintManager::SetTimer(MControl* control, unsigned key, unsigned elapse)
{
    if (!control || !m_hwnd || !IsWindow(m_hwnd))
        return 0;
    std::lock_guard lock(m_timerLock);
    // A control and a key identify one timer. A live timer is not restarted and gives 0; a killed
    // one restarts under its old id with the new elapse.
    for (TimerRecord& r : m_timers) {
        if (r.hwnd == m_hwnd && r.control == control && r.key == key) {
            if (!r.killed)
                return 0;
            if (!::tarn::SetTimer(m_hwnd, r.id, elapse, nullptr))
                return 0;
            r.killed = false;
            return 1;
        }
    }
    const unsigned id = NextTimerId();
    if (!id || !::tarn::SetTimer(m_hwnd, id, elapse, nullptr))
        return 0;
    // The counter moves on only after the system timer has started.
    m_timerCounter = id;
    m_timers.push_back({m_hwnd, key, id, false, control});
    return 1;
}

// The record is kept and marked killed, so a later SetTimer for the same control and key reuses
// its id. It returns 1 only when a live timer was stopped.
int PaintManager::KillTimer(MControl* control, unsigned key)
{
    std::lock_guard lock(m_timerLock);
    for (TimerRecord& r : m_timers) {
        if (r.hwnd == m_hwnd && r.control == control && r.key == key && !r.killed) {
            ::tarn::KillTimer(r.hwnd, r.id);
            r.killed = true;
            return 1;
        }
    }
    return 0;
}

// Erases every record of the control, on any window and whether killed or not, which frees those
// ids for NextTimerId.
int PaintManager::KillTimer(MControl* control)
{
    std::lock_guard lock(m_timerLock);
    int found = 0;
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->control == control) {
            if (!it->killed)
                ::tarn::KillTimer(it->hwnd, it->id);
            it = m_timers.erase(it);
            found = 1;
        } else {
            ++it;
        }
    }
    return found;
}

void PaintManager::ClearTimers()
{
    std::lock_guard lock(m_timerLock);
    for (const TimerRecord& r : m_timers) {
        if (!r.killed)
            ::tarn::KillTimer(r.hwnd, r.id);
    }
    m_timers.clear();
}

// Also returns the id of a killed record; records of any window count.
unsigned PaintManager::GetTimerID(MControl* control, unsigned key)
{
    std::lock_guard lock(m_timerLock);
    for (const TimerRecord& r : m_timers) {
        if (r.control == control && r.key == key)
            return r.id;
    }
    return 0;
}

// Raw window timers for the fixed ids; they are not recorded in m_timers.
void PaintManager::StartWindowTimer(unsigned id, unsigned ms)
{
    if (m_hwnd && IsWindow(m_hwnd))
        ::tarn::SetTimer(m_hwnd, id, ms, nullptr);
}

void PaintManager::StopWindowTimer(unsigned id)
{
    if (m_hwnd && IsWindow(m_hwnd))
        ::tarn::KillTimer(m_hwnd, id);
}

void PaintManager::OnTimerMessage(unsigned id)
{
    switch (id) {
    case kOverlayHoldTimer:
        // The overlay's hold ends in a fade that ticks every 50 ms.
        StopWindowTimer(kOverlayHoldTimer);
        StartWindowTimer(kOverlayFadeTimer, 50);
        return;
    case kOverlayFadeTimer:
        // Starting from 255, alpha falls 245, 235, … 25, and the 24th tick takes it to 15, which
        // is below 20, so the overlay is cleared and the whole window repainted; until then only
        // the overlay rect is repainted.
        m_overlay.alpha -= 10;
        if (m_overlay.alpha < 20) {
            m_overlay.alpha = 0;
            m_overlay.progress = 0;
            m_overlay.target = 0;
            StopWindowTimer(kOverlayFadeTimer);
            Invalidate();
        } else {
            InvalidateRect(m_overlay.rect, 1);
        }
        return;
    case kOverlayProgressTimer:
        // Progress rises by 2 per tick and is clamped to target: at 40 with target 45 it goes 42,
        // 44, then 46, which becomes 45 and stops. The fade starts only once progress has reached
        // 100.
        m_overlay.progress += 2;
        if (m_overlay.progress >= m_overlay.target) {
            m_overlay.progress = m_overlay.target;
            StopWindowTimer(kOverlayProgressTimer);
            if (m_overlay.progress >= 100)
                StartWindowTimer(kOverlayFadeTimer, 50);
        }
        InvalidateRect(m_overlay.rect, 1);
        return;
    case kCaretTimer:
        // The caret belongs to the edit box that started this timer and draws itself.
        return;
    case kResumeMTimer:
        // Posted by ResumeMTimer from another thread, so the multimedia timer is restarted on the
        // window's thread.
        ResumeMTimer();
        return;
    default:
        break;
    }
    // A control's OnTimer may kill timers or remove controls, so each record is looked up again
    // before its control is called.
    std::vector<MControl*> due;
    {
        // The controls are copied out under the lock and called after it is released, so OnTimer
        // can call SetTimer or KillTimer without the lock being held.
        std::lock_guard lock(m_timerLock);
        for (const TimerRecord& r : m_timers) {
            if (r.hwnd == m_hwnd && r.id == id && !r.killed)
                due.push_back(r.control);
        }
    }
    for (MControl* control : due) {
        bool live = false;
        {
            std::lock_guard lock(m_timerLock);
            live = std::any_of(m_timers.begin(), m_timers.end(), [&](const TimerRecord& r) {
                return r.id == id && r.control == control && !r.killed;
            });
        }
        if (live)
            control->OnTimer();
    }
}

// Replaces any running multimedia timer. The period is remembered so ResumeMTimer can restart it,
// and is 0 when the start failed, which keeps ResumeMTimer from trying.
unsigned PaintManager::SetMTimer(unsigned ms)
{
    std::lock_guard lock(m_mTimerLock);
    if (m_mTimerId)
        RKTimer::KillTimer(m_mTimerId);
    m_mTimerId = RKTimer::SetTimer(ms, CString(), 0);
    m_mTimerPeriod = m_mTimerId ? ms : 0;
    m_mTimerHandle = m_mTimerId;
    return m_mTimerId;
}

int PaintManager::KillMTimer(unsigned id)
{
    std::lock_guard lock(m_mTimerLock);
    // An id that is not the manager's own timer is killed without touching its state; the result
    // is the count of timers left, from RKTimer.
    if (id == 0 || id != m_mTimerHandle)
        return RKTimer::KillTimer(id);
    const unsigned running = m_mTimerId;
    m_mTimerId = 0;
    m_mTimerPeriod = 0;
    m_mTimerHandle = 0;
    return RKTimer::KillTimer(running);
}

// Stops every timer of this RKTimer and forgets the period, so ResumeMTimer will not restart it.
int PaintManager::KillMTimer()
{
    std::lock_guard lock(m_mTimerLock);
    m_mTimerId = 0;
    m_mTimerPeriod = 0;
    m_mTimerHandle = 0;
    return RKTimer::KillTimer();
}

// The same control can be added more than once, and each copy gets OnTimer on every tick.
void PaintManager::AddMTimer(MControl* control)
{
    {
        std::lock_guard lock(m_mTimerLock);
        m_mTimerControls.push_back(control);
    }
    // ResumeMTimer takes the same lock, so it is called only after the block above has released
    // it.
    if (control && control->IsRunTimer())
        ResumeMTimer();
}

// Removes only the first occurrence of the control.
int PaintManager::DeleteFSTimer(MControl* control)
{
    std::lock_guard lock(m_mTimerLock);
    auto it = std::find(m_mTimerControls.begin(), m_mTimerControls.end(), control);
    if (it == m_mTimerControls.end())
        return 0;
    m_mTimerControls.erase(it);
    return 1;
}

void PaintManager::OnMTimer(unsigned id)
{
    // Ticks of a timer that has been replaced or stopped are ignored.
    if (id == 0 || id != m_mTimerId)
        return;
    std::lock_guard lock(m_mTimerLock);
    bool running = false;
    for (size_t i = 0; i < m_mTimerControls.size(); ++i) {
        MControl* c = m_mTimerControls[i];
        if (!c->IsRunTimer())
            continue;
        running = true;
        if (c->IsVisible() && c->IsParentVisible())
            c->OnTimer();
    }
    // When no control reports a running timer, the timer stops but the period is kept, so a later
    // AddMTimer of a running control restarts it through ResumeMTimer.
    if (!running && m_mTimerId == id) {
        m_mTimerId = 0;
        RKTimer::KillTimer(id);
    }
}

void PaintManager::ResumeMTimer()
{
    std::lock_guard lock(m_mTimerLock);
    // Only restarts a timer that has a period and is not already running.
    if (m_mTimerPeriod == 0 || m_mTimerId != 0)
        return;
    // The timer ticks on the thread that starts it, which must be the window's.
    if (m_hwnd && IsWindow(m_hwnd) && GetWindowThreadProcessId(m_hwnd, nullptr) != GetCurrentThreadId()) {
        ::tarn::PostMessageW(m_hwnd, WM_TIMER, kResumeMTimer, 0);
        return;
    }
    m_mTimerId = RKTimer::SetTimer(m_mTimerPeriod, CString(), 0);
}

bool PaintManager::CreateTooltipWindow()
{
    // The tooltip window is created once; a failure is remembered so creation is not tried again.
    if (m_tooltipWnd && IsWindow(m_tooltipWnd))
        return true;
    if (m_tooltipFailed || !m_hwnd || !IsWindow(m_hwnd))
        return false;
    m_tooltipWnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, ToolTipClassName(), nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, m_hwnd, nullptr, nullptr,
                                   nullptr);
    if (!m_tooltipWnd) {
        m_tooltipFailed = true;
        return false;
    }
    ::tarn::SendMessageW(m_tooltipWnd, TTM_SETMAXTIPWIDTH, 0, 256);
    ::tarn::SendMessageW(m_tooltipWnd, TTM_SETTIPBKCOLOR, RGB(255, 255, 255), 0);
    // Chinese text sits better a little further in.
    if (GetACP() == 936) {
        RECT margin;
        ::tarn::SendMessageW(m_tooltipWnd, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
        margin.left = 2;
        margin.top = 3;
        ::tarn::SendMessageW(m_tooltipWnd, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    }
    TOOLINFOW tool;
    // One tracking tool with id kTooltipToolId covers the client area; its text is set later by
    // SetTooltip.
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = m_hwnd;
    tool.uId = kTooltipToolId;
    tool.rect = GetClientRect();
    tool.lpszText = const_cast<wchar_t*>(L"");
    ::tarn::SendMessageW(m_tooltipWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return true;
}

int PaintManager::SetTooltip(const wchar_t* text, CRect)
{
    const bool empty = !text || !*text;
    // Clearing a tooltip that was never created succeeds without creating the window.
    if (empty && !m_tooltipWnd)
        return 1;
    if (!CreateTooltipWindow())
        return 0;
    TOOLINFOW tool;
    tool.hwnd = m_hwnd;
    tool.uId = kTooltipToolId;
    // Empty text is sent as an empty string, and the tooltip is then deactivated instead of shown.
    tool.lpszText = const_cast<wchar_t*>(empty ? L"" : text);
    ::tarn::SendMessageW(m_tooltipWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    ::tarn::SendMessageW(m_tooltipWnd, TTM_ACTIVATE, empty ? FALSE : TRUE, 0);
    return 1;
}

void PaintManager::ClearTooltip()
{
    if (m_tooltipWnd && IsWindow(m_tooltipWnd)) {
        TOOLINFOW tool;
        tool.hwnd = m_hwnd;
        tool.uId = kTooltipToolId;
        tool.lpszText = const_cast<wchar_t*>(L"");
        ::tarn::SendMessageW(m_tooltipWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        ::tarn::SendMessageW(m_tooltipWnd, TTM_ACTIVATE, FALSE, 0);
    }
    // The stored control id is reset even when no tooltip window exists.
    m_tooltipCtrlId = 0;
}

} // namespace TarnUI
