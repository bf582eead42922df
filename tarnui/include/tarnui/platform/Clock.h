#pragma once

#include "tarnui/platform/Export.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace tarn {

// The one time source of every process: the program's protocol pauses and waits, and the window
// layer's tick counts, timers, double-click and hover timing. Tests install a VirtualClock, so
// worker pauses and UI timers run on the same virtual time and nothing waits.
class TARN_API Clock {
public:
    using Millis = std::chrono::milliseconds;

    virtual ~Clock() = default;

    // Monotonic time since an arbitrary start.
    virtual Millis Now() = 0;
    virtual void SleepUntil(Millis deadline) = 0;
    virtual void Sleep(Millis duration) { SleepUntil(Now() + duration); }
    // Waits until ready() holds or the timeout has passed, with lock held around each check;
    // answers ready().
    virtual bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, Millis timeout,
                         const std::function<bool()>& ready) = 0;
    // A virtual clock only moves when told to, so a message loop must not wait for it.
    virtual bool IsVirtual() const { return false; }

    // The sum of every pause asked of this clock so far: a transcript shows the pauses the
    // protocol asked for rather than how long the machine took.
    int64_t RequestedPauseMs() const { return m_requested.load(); }

    uint64_t NowMs() { return static_cast<uint64_t>(Now().count()); }
    void SleepMs(uint32_t ms) { Sleep(Millis(ms)); }
    // A 32-bit millisecond counter that wraps, for start ticks and elapsed-time sums.
    uint32_t TickCount() { return static_cast<uint32_t>(Now().count()); }

    // The clock of the window layer (the system clock unless one was installed).
    static Clock& Current();
    // Installs a clock (null restores the system clock) and answers the previous one, or null
    // when that was the system clock. The caller keeps ownership.
    static Clock* Install(Clock* clock);

protected:
    // Implementations call this with the time a sleep is asked to cover.
    void CountPause(Millis ahead)
    {
        if (ahead.count() > 0)
            m_requested += ahead.count();
    }

private:
    std::atomic<int64_t> m_requested{0};
};

} // namespace tarn
