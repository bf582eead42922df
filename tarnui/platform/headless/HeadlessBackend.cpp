/*
 * Keeps each window's pixels in memory. The renderer draws into a backing buffer, and Present
 * fills a presented buffer by passing backing pixels through the window's PresentStyle, which the
 * style, region and layered notifications keep current. A queue of timed steps is run in time
 * order by Idle and RunDueSteps; Idle also moves the optional virtual clock to each step's time.
 * One mutex guards the monitors, surfaces, cursor, steps and stall flag. Steps run with it
 * released, so a step may schedule further steps.
 */
#include "tarnui/platform/headless/HeadlessBackend.h"

#include "tarnui/platform/WinUser.h"

#include <algorithm>

namespace tarn {

HeadlessBackend::HeadlessBackend(VirtualClock* clock) : m_clock(clock)
{
    // Starts with one 1920 by 1080 monitor whose work area leaves 40 rows at the bottom.
    // SetMonitors ignores an empty list and keeps this one.
    m_monitors.push_back({RECT(0, 0, 1920, 1080), RECT(0, 0, 1920, 1040)});
}

void HeadlessBackend::SetMonitors(std::vector<MonitorDesc> monitors)
{
    std::lock_guard lock(m_mutex);
    if (!monitors.empty())
        m_monitors = std::move(monitors);
}

std::vector<MonitorDesc> HeadlessBackend::Monitors() const
{
    std::lock_guard lock(m_mutex);
    return m_monitors;
}

void HeadlessBackend::WindowCreated(HWND hwnd, DWORD, DWORD exStyle)
{
    std::lock_guard lock(m_mutex);
    // operator[] creates the entry on first notice, so any notification for an unknown window
    // makes a zero-size surface.
    m_surfaces[hwnd].style.layered = (exStyle & WS_EX_LAYERED) != 0;
}

void HeadlessBackend::StyleChanged(HWND hwnd, DWORD, DWORD exStyle)
{
    std::lock_guard lock(m_mutex);
    m_surfaces[hwnd].style.layered = (exStyle & WS_EX_LAYERED) != 0;
}

void HeadlessBackend::RegionChanged(HWND hwnd, const RectRegion* region)
{
    std::lock_guard lock(m_mutex);
    // The region is copied; null removes it.
    m_surfaces[hwnd].style.region = region ? std::optional<RectRegion>(*region) : std::nullopt;
}

void HeadlessBackend::LayeredChanged(HWND hwnd, DWORD flags, COLORREF key, BYTE alpha)
{
    std::lock_guard lock(m_mutex);
    auto& style = m_surfaces[hwnd].style;
    style.layeredFlags = flags;
    style.key = key;
    style.alpha = alpha;
}

void HeadlessBackend::WindowDestroyed(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    m_surfaces.erase(hwnd);
}

void HeadlessBackend::GeometryChanged(HWND hwnd, const RECT& screen)
{
    std::lock_guard lock(m_mutex);
    auto& s = m_surfaces[hwnd];
    const int w = std::max(0, screen.Width());
    const int h = std::max(0, screen.Height());
    // Buffers are reallocated and cleared to zero only when the size changes, so a move keeps the
    // pixels.
    if (w == s.width && h == s.height)
        return;
    s.width = w;
    s.height = h;
    // Both buffers hold width times height pixels in rows of width, which is the stride Backing
    // reports.
    s.backing.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    s.presented.assign(s.backing.size(), 0);
}

void HeadlessBackend::VisibilityChanged(HWND, bool) {}

void HeadlessBackend::CursorChanged(HCURSOR cursor)
{
    std::lock_guard lock(m_mutex);
    m_cursor = cursor;
}

HCURSOR HeadlessBackend::Cursor() const
{
    std::lock_guard lock(m_mutex);
    return m_cursor;
}

PixelBuffer HeadlessBackend::Backing(HWND hwnd)
{
    std::lock_guard lock(m_mutex);
    auto it = m_surfaces.find(hwnd);
    // An unknown or zero-size window gets an empty buffer. The returned pointer refers to the
    // surface's own vector, which GeometryChanged reallocates on resize and WindowDestroyed frees.
    if (it == m_surfaces.end() || it->second.backing.empty())
        return {};
    auto& s = it->second;
    return {s.backing.data(), s.width, s.height, s.width};
}

void HeadlessBackend::Present(HWND hwnd, const RECT& area)
{
    std::lock_guard lock(m_mutex);
    auto it = m_surfaces.find(hwnd);
    if (it == m_surfaces.end())
        return;
    auto& s = it->second;
    RECT r;
    // Only the part of area inside the surface is presented. For example, area (-5, 0, 10, 10) on
    // a 4 by 1 window presents (0, 0, 4, 1); an area with no overlap does nothing.
    if (!r.IntersectRect(area, RECT(0, 0, s.width, s.height)))
        return;
    // What the screen would show: region, opacity, colour key and constant alpha applied on the
    // way from the backing pixels.
    s.style.Apply(s.backing.data(), s.presented.data(), s.width, r, true);
}

std::vector<uint32_t> HeadlessBackend::Presented(HWND hwnd) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_surfaces.find(hwnd);
    return it == m_surfaces.end() ? std::vector<uint32_t>() : it->second.presented;
}

void HeadlessBackend::Schedule(uint64_t at, std::function<void()> fn)
{
    std::lock_guard lock(m_mutex);
    // order rises with each call and breaks ties between steps due at the same time.
    m_steps.push_back({at, ++m_stepOrder, std::move(fn)});
}

std::optional<uint64_t> HeadlessBackend::NextStepTime() const
{
    std::lock_guard lock(m_mutex);
    std::optional<uint64_t> next;
    for (const auto& s : m_steps) {
        if (!next || s.at < *next)
            next = s.at;
    }
    return next;
}

void HeadlessBackend::RunDueSteps(uint64_t now)
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        // Takes the earliest step by time, then by scheduling order, and removes it before running
        // it unlocked. A step that schedules another due step sees it run within the same call.
        auto next = std::min_element(m_steps.begin(), m_steps.end(), [](const Step& a, const Step& b) {
            return a.at != b.at ? a.at < b.at : a.order < b.order;
        });
        if (next == m_steps.end() || next->at > now)
            return;
        Step step = std::move(*next);
        m_steps.erase(next);
        lock.unlock();
        step.fn();
    }
}

bool HeadlessBackend::Idle(std::optional<uint64_t> dueMs)
{
    // Without a virtual clock, no steps are driven and false is returned.
    if (!m_clock)
        return false;
    std::unique_lock lock(m_mutex);
    auto next = std::min_element(m_steps.begin(), m_steps.end(), [](const Step& a, const Step& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    // A timer due at or before the next step wins: the clock jumps to it and no step runs. For
    // example, dueMs 50 with a step at 80 advances to 50, while dueMs 100 runs the step at 80.
    // With neither a step nor a timer, false reports nothing pending.
    if (next == m_steps.end() || (dueMs && *dueMs <= next->at)) {
        lock.unlock();
        if (!dueMs)
            return false;
        // An idle loop lets virtual time run on to its next timer.
        m_clock->AdvanceTo(Clock::Millis(*dueMs));
        return true;
    }
    Step step = std::move(*next);
    m_steps.erase(next);
    lock.unlock();
    m_clock->AdvanceTo(Clock::Millis(step.at));
    step.fn();
    return true;
}

void HeadlessBackend::Stalled()
{
    {
        std::lock_guard lock(m_mutex);
        m_stalled = true;
    }
    // The flag is set before the quit is posted, so HasStalled is already true when the loop exits
    // with code -1.
    PostQuitMessage(-1);
}

bool HeadlessBackend::HasStalled() const
{
    std::lock_guard lock(m_mutex);
    return m_stalled;
}

} // namespace tarn
