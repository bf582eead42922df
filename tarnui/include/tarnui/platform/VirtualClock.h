#pragma once

#include "tarnui/platform/Clock.h"

#include <vector>

namespace tarn {

// Time that moves only when someone sleeps or a test advances it, so pauses are measured, never
// waited for. A timed wait that is not satisfied at once times out at once. What was asked of it
// is kept for the test to check. Installed with Clock::Install (HeadlessHost does), it also
// drives the window layer's timers.
class TARN_API VirtualClock final : public Clock {
public:
    explicit VirtualClock(Millis start = Millis(0)) : m_now(start) {}

    Millis Now() override;
    void SleepUntil(Millis deadline) override;
    void Sleep(Millis duration) override;
    bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, Millis timeout,
                 const std::function<bool()>& ready) override;
    bool IsVirtual() const override { return true; }

    void Advance(Millis by);
    // Never moves backwards.
    void AdvanceTo(Millis time);

    // The deadlines of SleepUntil, the durations of Sleep and the timeouts of waits that timed
    // out, in order (the first few thousand of each).
    std::vector<Millis> Deadlines();
    std::vector<Millis> Pauses();
    std::vector<Millis> TimedOutWaits();

private:
    std::mutex m_mutex;
    Millis m_now;
    std::vector<Millis> m_deadlines;
    std::vector<Millis> m_pauses;
    std::vector<Millis> m_timedOut;
};

} // namespace tarn
