/*
 * Builds the music picture on the caller's thread. RenderFrame runs the frequency analyser over
 * the capture, refreshes the foreground and background palette tables for the current hue, and
 * advances the hue. It then paints the image that CopyImage and CopyPixels read. lock_ covers the
 * capture, the settings, the hue and the analysis step. image_lock_ covers only the image, so a
 * copy waits for a paint but not for an analysis.
 */
#include "lighting/Visualizer.h"

#include <cstring>

namespace corvane {

namespace {

// RenderFrame adds HueSpeed / 100, which is 5 degrees, to the hue per frame, so a full turn of 360
// degrees takes 72 frames.
constexpr float HueSpeed = 500.0f;

} // namespace

Visualizer::Visualizer(std::unique_ptr<MusicCapture> capture)
    : capture_(std::move(capture)), image_(std::make_unique<Image>())
{
}

Visualizer::~Visualizer() = default;

void Visualizer::RestartCapture()
{
    std::lock_guard guard(lock_);
    // capture_open_ is false when there is no capture or the restart fails; RenderFrame then
    // analyses with a null capture.
    capture_open_ = capture_ && capture_->Restart();
}

void Visualizer::SetActive(bool active)
{
    active_ = active;
}

void Visualizer::SetSettings(const Settings& settings)
{
    std::lock_guard guard(lock_);
    settings_ = settings;
}

Visualizer::Settings Visualizer::CurrentSettings() const
{
    std::lock_guard guard(lock_);
    return settings_;
}

float Visualizer::Hue() const
{
    std::lock_guard guard(lock_);
    return hue_;
}

void Visualizer::SetHue(float hue)
{
    std::lock_guard guard(lock_);
    hue_ = hue;
}

void Visualizer::RenderFrame()
{
    {
        std::lock_guard guard(lock_);
        FrequencyAnalyser::Settings analysis;
        analysis.gain = settings_.gain;
        if (!analyser_.Analyse(analysis, capture_open_ ? capture_.get() : nullptr))
            capture_open_ = false; // silent until the next restart
        // The hue is wrapped before use, not after the increment, so a SetHue outside 0..360 is
        // folded too: 360 or more restarts at 0, and any negative value is used as 360.
        if (hue_ >= 360.0f)
            hue_ = 0.0f;
        else if (hue_ < 0.0f)
            hue_ = 360.0f;
        background_.Update(settings_.background, settings_.background_brightness, hue_);
        // The foreground always uses brightness 100; only the background takes the brightness
        // setting.
        foreground_.Update(settings_.foreground, 100, hue_);
        hue_ += HueSpeed / 100.0f;
    }
    std::lock_guard guard(image_lock_);
    Paint(analyser_.Levels(), foreground_.Colours(), background_.Colours(), *image_);
}

void Visualizer::CopyImage(Image& image) const
{
    std::lock_guard guard(image_lock_);
    image = *image_;
}

void Visualizer::CopyPixels(const std::vector<uint16_t>& at, std::vector<uint32_t>& pixels) const
{
    // The output is sized before the lock is taken; each index in `at` must lie within the image.
    pixels.resize(at.size());
    std::lock_guard guard(image_lock_);
    for (size_t k = 0; k < at.size(); ++k)
        pixels[k] = (*image_)[at[k]];
}

void Visualizer::Paint(const std::array<float, FrequencyAnalyser::Bands>& levels, const Image& foreground,
                       const Image& background, Image& image)
{
    using MusicPalette::Columns;
    using MusicPalette::Rows;
    // Four columns per step through the compiler's vector types: the plain loop stays scalar at -O2,
    // and wider types than the baseline's 16-byte registers come out as slow scalar code.
    using Floats = float __attribute__((vector_size(16)));
    using Words = uint32_t __attribute__((vector_size(16)));
    constexpr size_t Step = 4;
    static_assert(Columns % Step == 0);
    // Row 0 is skipped here and painted as the bass bar below. Row i lights where a band's level
    // exceeds (64 - i) / 64: row 1 needs more than 63/64 and row 63 more than 1/64. A louder band
    // therefore lights more rows, growing up from the bottom.
    for (int i = 1; i < Rows; ++i) {
        const float threshold = static_cast<float>(64 - i) / 64.0f;
        const size_t row = static_cast<size_t>(i * Columns);
        for (size_t a = 0; a < Columns; a += Step) {
            Floats level;
            Words fore;
            Words back;
            // memcpy loads four lanes without any alignment demand. Band a feeds column a, so
            // levels must hold at least Columns entries.
            std::memcpy(&level, &levels[a], sizeof(level));
            std::memcpy(&fore, &foreground[row + a], sizeof(fore));
            std::memcpy(&back, &background[row + a], sizeof(back));
            // A vector comparison gives all-ones lanes for true and zero for false; read as words,
            // it is a mask that picks fore or back in each lane.
            const Words lit = reinterpret_cast<Words>(level > threshold);
            const Words out = (fore & lit) | (back & ~lit);
            std::memcpy(&image[row + a], &out, sizeof(out));
        }
    }
    // The top row shows the bass as a bar growing out from the middle.
    const float bass = levels[5] - 0.05f;
    for (int a = 0; a < Columns; ++a) {
        // d is the distance from the middle pair of columns: 127 and 128 give 0, and 0 and 255
        // give 127. A level of 0.55 becomes 0.5, which lights d below 64, that is, columns 64 to
        // 191.
        const int d = a <= 127 ? 127 - a : a - 128;
        const size_t k = static_cast<size_t>(a);
        image[k] = bass > static_cast<float>(d) / 128.0f ? foreground[k] : background[k];
    }
}

} // namespace corvane
