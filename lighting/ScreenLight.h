#pragma once

#include "lighting/ScreenGrid.h"
#include "platform/ScreenSampler.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane {

// Screen colour sync: one sampling thread, started by the first set-up of the lighting page, that
// reduces the primary display into the keyboard's colour grid while a screen mode is shown. It
// samples no faster than the worker sends frames and sleeps while no screen mode is shown.
class ScreenLight {
public:
    static constexpr std::chrono::milliseconds SamplePeriod{16};

    explicit ScreenLight(std::unique_ptr<ScreenSampler> sampler);
    ~ScreenLight();
    ScreenLight(const ScreenLight&) = delete;
    ScreenLight& operator=(const ScreenLight&) = delete;

    // The key matrix's size. The first call with a non-empty matrix starts the thread; later calls
    // only change the size.
    void SetUp(int columns, int rows);
    void SetActive(bool active);
    bool Active() const { return active_; }
    // Stops and joins the thread.
    void Stop();

    // One sample into the grid: the thread's step. False when the screen could not be read (the
    // grid keeps its colours).
    bool SampleOnce();
    // Copies the grid.
    ScreenGrid::Grid Grid() const;
    int Samples() const { return samples_; }

private:
    void Loop();

    std::mutex sample_lock_; // one sample at a time: the sampler's picture is reused
    std::unique_ptr<ScreenSampler> sampler_;
    std::vector<uint32_t> sample_;
    ScreenGrid::Cells cells_{}; // of the last screen read
    bool have_cells_ = false;

    mutable std::mutex lock_; // the size and the grid
    int columns_ = 0;
    int rows_ = 0;
    ScreenGrid::Grid grid_{};

    std::atomic<bool> active_{false};
    std::atomic<int> samples_{0};
    std::mutex wake_lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace corvane
