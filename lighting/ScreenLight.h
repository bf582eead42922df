#pragma once

#include "lighting/ScreenGrid.h"
#include "platform/ScreenSampler.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane {

// Screen colour sync: reduces the primary display into the keyboard's colour grid while a screen
// mode is shown. Its only reader is the worker's pass, which streams a frame every 16 ms, so the
// pass takes the sample it is about to send (SampleIfShown) instead of a thread of its own doing
// it on a timer: one wake-up per frame instead of two, and never more samples than frames.
class ScreenLight {
public:
    explicit ScreenLight(std::unique_ptr<ScreenSampler> sampler);
    ~ScreenLight();
    ScreenLight(const ScreenLight&) = delete;
    ScreenLight& operator=(const ScreenLight&) = delete;

    // The key matrix's size.
    void SetUp(int columns, int rows);
    void SetActive(bool active);
    bool Active() const { return active_; }

    // The worker's step before a screen frame: SampleOnce while a screen mode is shown for a
    // matrix that is set up; false otherwise.
    bool SampleIfShown();
    // One sample into the grid. False when the screen could not be read (the grid keeps its
    // colours).
    bool SampleOnce();
    // Copies the grid.
    ScreenGrid::Grid Grid() const;
    int Samples() const { return samples_; }

private:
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
};

} // namespace corvane
