#include "lighting/ScreenLight.h"

#include <pthread.h>

namespace corvane {

ScreenLight::ScreenLight(std::unique_ptr<ScreenSampler> sampler) : sampler_(std::move(sampler)) {}

ScreenLight::~ScreenLight()
{
    Stop();
}

void ScreenLight::SetUp(int columns, int rows)
{
    {
        std::lock_guard guard(lock_);
        columns_ = columns;
        rows_ = rows;
    }
    if (columns <= 0 || rows <= 0)
        return;
    std::lock_guard wake(wake_lock_);
    if (!thread_.joinable() && !stop_)
        thread_ = std::thread([this] { Loop(); });
}

void ScreenLight::SetActive(bool active)
{
    {
        std::lock_guard guard(wake_lock_);
        active_ = active;
    }
    wake_.notify_all();
}

void ScreenLight::Stop()
{
    {
        std::lock_guard guard(wake_lock_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

bool ScreenLight::SampleOnce()
{
    using namespace ScreenGrid;
    std::lock_guard sampling(sample_lock_);
    ScreenSampler::Picture picture;
    if (!sampler_ || !sampler_->Grab(SampleWidth, SampleHeight, picture) || !picture.pixels)
        return false;
    if (!picture.unchanged || !have_cells_) {
        const uint32_t* sample = picture.pixels;
        int first = 0;
        int last = SampleHeight;
        if (picture.width != SampleWidth || picture.height != SampleHeight || picture.stride != SampleWidth) {
            Stretch(picture.pixels, picture.width, picture.height, picture.stride, sample_);
            sample = sample_.data();
        } else if (have_cells_) {
            // Only the cells over rows that changed.
            first = picture.first_changed;
            last = picture.last_changed;
        }
        Reduce(sample, first, last, cells_);
        have_cells_ = true;
    }
    {
        // Spread even an unchanged screen: the grid's size may have changed.
        std::lock_guard guard(lock_);
        Spread(cells_, columns_, rows_, grid_);
    }
    ++samples_;
    return true;
}

ScreenGrid::Grid ScreenLight::Grid() const
{
    std::lock_guard guard(lock_);
    return grid_;
}

void ScreenLight::Loop()
{
    pthread_setname_np(pthread_self(), "screen sample");
    auto deadline = std::chrono::steady_clock::now();
    for (;;) {
        {
            std::unique_lock wait(wake_lock_);
            if (!active_) {
                wake_.wait(wait, [this] { return active_ || stop_; });
                deadline = std::chrono::steady_clock::now();
            }
            if (stop_)
                break;
        }
        (void)SampleOnce();
        deadline += SamplePeriod;
        const auto now = std::chrono::steady_clock::now();
        if (deadline < now)
            deadline = now; // a slow sample does not make the next ones come back to back
        std::unique_lock wait(wake_lock_);
        if (wake_.wait_until(wait, deadline, [this] { return stop_; }))
            break;
    }
}

} // namespace corvane
