#pragma once

#include "platform/ScreenSampler.h"

#include <chrono>
#include <memory>
#include <string>

namespace corvane {

// The primary display of the X server. The server scales the screen down with XRender and the
// small image comes over shared memory, so a sample moves 480 × 270 pixels instead of the whole
// screen; without XRender the full screen comes over shared memory, without that through the
// socket. The connection opens on the first Grab, in the thread that samples. While the server
// reports no drawing on the screen, Grab hands back the previous picture without reading.
class X11ScreenSampler : public ScreenSampler {
public:
    enum class Path { Render, SharedFull, PlainFull };
    struct Options {
        std::string display;          // empty: $DISPLAY
        Path fastest = Path::Render;  // the best path to try; tests and the benchmark pick slower ones
        bool skip_unchanged = true;   // false: read the screen on every Grab (the benchmark)
    };

    X11ScreenSampler();
    explicit X11ScreenSampler(Options options);
    ~X11ScreenSampler() override;

    [[nodiscard]] bool Grab(int width, int height, Picture& picture) override;
    // The path the last Grab took.
    Path InUse() const;

private:
    struct Connection;
    Options options_;
    std::unique_ptr<Connection> connection_;
    std::chrono::steady_clock::time_point next_try_{};
};

} // namespace corvane
