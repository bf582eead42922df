#pragma once

#include "tarnui/platform/Clock.h"

namespace tarn {

// The machine's monotonic clock and real sleeps.
class TARN_API SystemClock final : public Clock {
public:
    Millis Now() override;
    void SleepUntil(Millis deadline) override;
    bool WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, Millis timeout,
                 const std::function<bool()>& ready) override;
};

} // namespace tarn
