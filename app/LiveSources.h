#pragma once

#include "lighting/MusicCapture.h"
#include "platform/ScreenSampler.h"

#include <memory>

namespace corvane {

// Where the live lighting hears and sees: null parts take the machine's own (the sound server's
// default sink, the X display). Tests hand in scripted sound and pictures instead.
struct LiveSources {
    std::unique_ptr<MusicCapture> music;
    std::unique_ptr<ScreenSampler> screen;
    // False never starts the level path's capture thread (no sound server is asked).
    bool level_capture = true;
};

} // namespace corvane
