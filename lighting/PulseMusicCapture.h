#pragma once

#include "lighting/MusicCapture.h"
#include "platform/audio/PulseMonitor.h"

#include <vector>

namespace corvane {

// The music picture's capture: float samples of the default sink's monitor at the sink's rate,
// following the default sink when it changes.
class PulseMusicCapture : public MusicCapture {
public:
    PulseMusicCapture();
    bool Restart() override;
    [[nodiscard]] bool Next(Packet& packet) override;

private:
    PulseMonitor monitor_;
    std::vector<uint8_t> bytes_;
};

} // namespace corvane
