#pragma once

#include <cstdint>

namespace corvane {

// The screen colour sync's view of the primary display. The real side reads the X server; tests
// and tools hand in pictures of their own.
class ScreenSampler {
public:
    // 0x..RRGGBB pixels (the top byte is not defined), `stride` pixels from one row to the next.
    struct Picture {
        const uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        int stride = 0;
        // Nothing was drawn on the screen since the previous Grab: these are its pixels again.
        bool unchanged = false;
        // Rows first_changed .. last_changed - 1 may differ from the previous Grab's, the others
        // do not (all of them unless the sampler knows better).
        int first_changed = 0;
        int last_changed = 1 << 30;
    };

    virtual ~ScreenSampler() = default;
    // Reads the primary display, already scaled to `width` × `height` where the system can do that
    // cheaply, else at full size. The picture stays valid until the next call. False when the
    // screen could not be read.
    [[nodiscard]] virtual bool Grab(int width, int height, Picture& picture) = 0;
};

} // namespace corvane
