#pragma once

#include <vector>

namespace corvane {

// The picture path's loopback capture of the default playback device: 32-bit float samples,
// interleaved, at the device's rate.
class MusicCapture {
public:
    struct Packet {
        std::vector<float> samples; // frames × channels values
        int frames = 0;             // 0: nothing is waiting
    };

    virtual ~MusicCapture() = default;
    // (Re)opens the stream on the current default device; false when there is none.
    virtual bool Restart() = 0;
    // Takes the next waiting packet; false when the stream is gone or the read failed.
    [[nodiscard]] virtual bool Next(Packet& packet) = 0;
};

} // namespace corvane
