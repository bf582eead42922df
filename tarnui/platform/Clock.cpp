/*
 * Selects the clock the platform uses and implements two kinds. SystemClock reads
 * std::chrono::steady_clock and sleeps and waits for real. VirtualClock's time moves only when
 * code sleeps, waits or advances it. Current returns the installed clock, or the system clock when
 * none is installed. Install swaps it atomically and returns the previous one, so a test can
 * restore it. The virtual clock records deadlines, pauses and timed-out waits, up to KeptEntries
 * each, for tests to read.
 */
#include "tarnui/platform/Clock.h"
#include "tarnui/platform/SystemClock.h"
#include "tarnui/platform/VirtualClock.h"

#include <thread>

namespace tarn {

namespace {

SystemClock g_system;
std::atomic<Clock*> g_current{nullptr};

// Bounds what a long-running test keeps.
constexpr size_t KeptEntries = 4096;

void Keep(std::vector<Clock::Millis>& list, Clock::Millis value)
{
    if (list.size() < KeptEntries)
        list.push_back(value);
}

} // namespace

Clock& Clock::Current()
{
    Clock* c = g_current.load(std::memory_order_acquire);
    return c ? *c : g_system;
}

Clock* Clock::Install(Clock* clock)
{
    return g_current.exchange(clock, std::memory_order_acq_rel);
}

Clock::Millis SystemClock::Now()
{
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

void SystemClock::SleepUntil(Millis deadline)
{
    const Millis left = deadline - Now();
    CountPause(left);
    if (left.count() > 0)
        std::this_thread::sleep_for(left);
}

bool SystemClock::WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, Millis timeout,
                          const std::function<bool()>& ready)
{
    return cv.wait_for(lock, timeout, ready);
}

Clock::Millis VirtualClock::Now()
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

// A deadline already past leaves time where it is, because time never moves back here.
void VirtualClock::SleepUntil(Millis deadline)
{
    {
        std::lock_guard lock(m_mutex);
        Keep(m_deadlines, deadline);
        CountPause(deadline - m_now);
        if (deadline > m_now)
            m_now = deadline;
    }
    // Lets other threads of the test run as a real sleep would.
    std::this_thread::yield();
}

void VirtualClock::Sleep(Millis duration)
{
    std::lock_guard lock(m_mutex);
    Keep(m_pauses, duration);
    CountPause(duration);
    if (duration.count() > 0)
        m_now += duration;
}

// Never blocks. If ready is false, the whole timeout passes at once and ready is asked once more.
// For example, at 100 ms with a 50 ms timeout, time becomes 150 and the result is ready() at that
// moment.
bool VirtualClock::WaitFor(std::condition_variable&, std::unique_lock<std::mutex>&, Millis timeout,
                           const std::function<bool()>& ready)
{
    if (ready())
        return true;
    {
        std::lock_guard lock(m_mutex);
        Keep(m_timedOut, timeout);
        m_now += timeout;
    }
    return ready();
}

void VirtualClock::Advance(Millis by)
{
    std::lock_guard lock(m_mutex);
    m_now += by;
}

// Unlike Advance, this never moves time backwards: a time at or before now is ignored.
void VirtualClock::AdvanceTo(Millis time)
{
    std::lock_guard lock(m_mutex);
    if (time > m_now)
        m_now = time;
}

std::vector<Clock::Millis> VirtualClock::Deadlines()
{
    std::lock_guard lock(m_mutex);
    return m_deadlines;
}

std::vector<Clock::Millis> VirtualClock::Pauses()
{
    std::lock_guard lock(m_mutex);
    return m_pauses;
}

std::vector<Clock::Millis> VirtualClock::TimedOutWaits()
{
    std::lock_guard lock(m_mutex);
    return m_timedOut;
}

} // namespace tarn
