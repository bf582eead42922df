#pragma once

#include "device/ColourTransfer.h"

#include <cstdint>

namespace corvane {

// The lighting page's keyboard view: previews the chosen effect, shows and edits the per-key
// colours, and is painted by live frames.
class LightKeyboardView : public LiveFrameView {
public:
    enum Mode : int {
        EffectPreview = 102,
        KeyColours = 103, // a click toggles the key between black and the painting colour
        LiveColours = 104,
    };

    virtual void SetKeyboardCtrlMode(int mode) = 0;
    // Speed 0 to 3 of the preview animation; anything else is the fastest.
    virtual void SetLightSpeed(int speed) = 0;
    // Every key white when `white` is not 0, else every key this colour.
    virtual void SetLightModeColor(int white, uint32_t colour) = 0;
    // The colour a click gives a black key.
    virtual void SetCustomColor(uint32_t colour) = 0;
    // A frame drawn with the mouse only marks keys.
    virtual void EnableFrameSelect(bool enable) = 0;
};

} // namespace corvane
