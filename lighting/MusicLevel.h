#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace corvane {

class LightOperations;

// The level path: one level per capture packet of 16-bit samples, sent to the keyboard, whose
// firmware animates its own music effect.
class MusicLevel {
public:
    // 0..255: the sample ten values before the packet's end, scaled to 0..128 and by the gain.
    // A packet of fewer than ten values counts as silence.
    static int Of(const int16_t* samples, size_t count, float gain);

    struct Hooks {
        std::function<bool()> shown;                // the lighting page shows a music mode
        std::function<void(uint32_t)> paint_view;   // every key of the keyboard view in one colour
    };
    MusicLevel(LightOperations& light, Hooks hooks);

    void SetEffect(int effect) { effect_ = effect; }
    void SetGain(float gain) { gain_ = gain; }

    // Runs on the capture thread for every poll, with or without samples; answers the level sent,
    // or -1 when no music mode is shown.
    int OnPacket(const int16_t* samples, size_t count);

private:
    LightOperations& light_;
    Hooks hooks_;
    std::atomic<int> effect_{1};
    std::atomic<float> gain_{1.0f};
    bool view_painted_ = false;
};

} // namespace corvane
