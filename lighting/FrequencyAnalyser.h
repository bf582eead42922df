#pragma once

#include "lighting/MusicCapture.h"

#include <array>

namespace corvane {

// The music picture's analyser: decays the band levels, drains the capture into the sample history,
// and turns the history into 256 band levels through a windowed 512-point transform.
class FrequencyAnalyser {
public:
    static constexpr int Bands = 256;
    struct Settings {
        float gain = 270.0f;
        int decay = 80; // percent kept per frame
        int smoothing = 1;
        int width = 8;
        int window = 1; // 1 Hann, 2 Hamming, 3 Blackman, others none
        float temporal = 1.0f;
    };

    FrequencyAnalyser();

    // One frame. Without a capture (nullptr) the history stays as it is and the picture decays.
    // Answers false when the capture failed, so the caller can drop it.
    bool Analyse(const Settings& settings, MusicCapture* capture);
    // Pushes one packet's values into the history (four floats averaged to one value).
    void Push(const MusicCapture::Packet& packet, float gain);

    const std::array<float, Bands>& Levels() const { return levels_; }
    const std::array<float, Bands>& BandLevels() const { return bandLevels_; }

private:
    void Transform(const Settings& settings);
    void Smooth(int mode, int width);

    std::array<std::array<float, Bands>, 3> windows_{};
    std::array<float, Bands> tilt_{};
    std::array<float, Bands> history_{}; // ring of the 256 slots; each slot's two floats are equal
    int oldest_ = 0;
    std::array<float, Bands> bandLevels_{};
    std::array<float, Bands> levels_{};
    MusicCapture::Packet packet_;
};

} // namespace corvane
