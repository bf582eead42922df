#pragma once

#include "lighting/MusicCapture.h"
#include "lighting/MusicPalette.h"
#include "lighting/PaletteTable.h"
#include "lighting/FrequencyAnalyser.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane {

// The music picture: analyses the loopback capture and paints a 256 × 64 image. Its only reader
// is the worker's pass, which streams a frame every 16 ms while a music mode is shown, so the
// pass paints the frame it is about to read (RenderFrame) instead of a thread of its own doing it
// on a timer: one wake-up per frame instead of two, and no frame painted that nobody reads.
class Visualizer {
public:
    using Image = MusicPalette::Table; // row by row, row 0 at the top

    struct Settings {
        float gain = 270.0f;
        int foreground = 15;
        int background = 0;
        int background_brightness = 100;
    };

    explicit Visualizer(std::unique_ptr<MusicCapture> capture);
    ~Visualizer();
    Visualizer(const Visualizer&) = delete;
    Visualizer& operator=(const Visualizer&) = delete;

    // Reopens the capture on the current default device (after a layer is loaded, or when the
    // default device changed).
    void RestartCapture();

    // Inactive, the worker's pass leaves the picture as it is (its settings are changing, or no
    // music mode is shown).
    void SetActive(bool active);
    bool Active() const { return active_; }
    void SetSettings(const Settings& settings);
    Settings CurrentSettings() const;

    // One frame: analyse what was captured since the last one, build the tables, paint, hand over.
    void RenderFrame();
    // Copies the finished image.
    void CopyImage(Image& image) const;
    // Copies the finished image's pixels at the given indexes (y × 256 + x) into `pixels`.
    void CopyPixels(const std::vector<uint16_t>& at, std::vector<uint32_t>& pixels) const;
    float Hue() const;
    void SetHue(float hue);
    const std::array<float, FrequencyAnalyser::Bands>& Levels() const { return analyser_.Levels(); }

    // The painting of one image from the band levels and the two tables.
    static void Paint(const std::array<float, FrequencyAnalyser::Bands>& levels, const Image& foreground,
                      const Image& background, Image& image);

private:
    mutable std::mutex lock_; // the capture, the settings and the hue
    std::unique_ptr<MusicCapture> capture_;
    bool capture_open_ = false;
    Settings settings_;
    float hue_ = 0.0f;
    FrequencyAnalyser analyser_;
    PaletteTable foreground_;
    PaletteTable background_;
    // Painted and read by the worker's pass; the lock keeps a reader on another thread (the
    // command line, tests) from seeing half a picture.
    mutable std::mutex image_lock_;
    std::unique_ptr<Image> image_;

    std::atomic<bool> active_{false};
};

} // namespace corvane
