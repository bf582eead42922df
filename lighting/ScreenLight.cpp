/*
 * Samples the screen into the keyboard's colour grid on the caller's thread. SampleIfShown checks
 * that SetUp gave a matrix size and that SetActive switched sampling on. SampleOnce then grabs a
 * picture, reduces it to cells and spreads the cells over the grid, which Grid copies out.
 * sample_lock_ serialises sampling and covers the cells and the stretch buffer. lock_ covers only
 * the size and the grid, and SampleOnce holds it just while spreading, so a Grid reader does not
 * wait for a grab.
 */
#include "lighting/ScreenLight.h"

namespace corvane {

ScreenLight::ScreenLight(std::unique_ptr<ScreenSampler> sampler) : sampler_(std::move(sampler)) {}

ScreenLight::~ScreenLight() = default;

void ScreenLight::SetUp(int columns, int rows)
{
    std::lock_guard guard(lock_);
    columns_ = columns;
    rows_ = rows;
}

void ScreenLight::SetActive(bool active)
{
    active_ = active;
}

bool ScreenLight::SampleIfShown()
{
    {
        std::lock_guard guard(lock_);
        if (columns_ <= 0 || rows_ <= 0)
            return false;
    }
    // active_ is atomic and read after lock_ is released; sampling itself never runs under lock_.
    return active_ && SampleOnce();
}

bool ScreenLight::SampleOnce()
{
    using namespace ScreenGrid;
    std::lock_guard sampling(sample_lock_);
    ScreenSampler::Picture picture;
    if (!sampler_ || !sampler_->Grab(SampleWidth, SampleHeight, picture) || !picture.pixels)
        return false;
    // An unchanged picture keeps the cells it already has, except before the first successful
    // sample, when there are none to keep.
    if (!picture.unchanged || !have_cells_) {
        const uint32_t* sample = picture.pixels;
        int first = 0;
        int last = SampleHeight;
        // A picture that is not exactly 480 × 270 with rows packed end to end is stretched into
        // sample_, and every cell row is recomputed from it.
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
    // Counts every successful sample, including those that only spread cells from an unchanged
    // screen.
    ++samples_;
    return true;
}

ScreenGrid::Grid ScreenLight::Grid() const
{
    std::lock_guard guard(lock_);
    return grid_;
}

} // namespace corvane
