#pragma once

#include "lighting/MusicCapture.h"
#include "platform/audio/PulseMonitor.h"

#include <chrono>
#include <vector>

namespace corvane {

// The music picture's capture: float samples of the default sink's monitor at the sink's rate,
// following the default sink when it changes.
class PulseMusicCapture : public MusicCapture {
public:
    // One piece of sound per picture (the worker's 16 ms pass), so the server sends about one
    // piece per frame.
    static constexpr std::chrono::milliseconds Fragment{16};

    PulseMusicCapture();
    bool Restart() override;
    [[nodiscard]] bool Next(Packet& packet) override;

private:
    PulseMonitor monitor_;
    std::vector<uint8_t> bytes_;
    bool taken_all_ = false;
};

} // namespace corvane
