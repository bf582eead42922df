#pragma once

#include "app/LiveSources.h"
#include "lighting/LiveEffects.h"
#include "lighting/MusicLevel.h"
#include "lighting/ScreenLight.h"
#include "lighting/Visualizer.h"
#include "platform/audio/SoundCapture.h"

#include <chrono>
#include <functional>

namespace corvane {

class ColourTransfer;
class LightKeyboardView;
class LightOperations;

// The main window's music and screen lighting on the real system: the level path's capture
// thread on the sound server, the music picture, the screen sampler on the X server, and the
// live effects the lighting page and the worker drive (the worker's pass paints the picture and
// samples the screen). The one thread it starts is joined by Stop.
class LiveLighting {
public:
    struct Parts {
        LightOperations& light;
        ColourTransfer& transfer;
        LightKeyboardView& view;
        // Reads the lighting page's music controls and calls SetLevelSettings (family B).
        std::function<void()> take_over_music_settings;
        // Live frames became wanted or unwanted (WantsFrames): wake the worker.
        std::function<void()> frames_changed = {};
    };

    explicit LiveLighting(Parts parts);
    LiveLighting(Parts parts, LiveSources sources);
    ~LiveLighting();
    LiveLighting(const LiveLighting&) = delete;
    LiveLighting& operator=(const LiveLighting&) = delete;

    // At the main window's start: the level path's capture thread.
    void StartCapture();
    // Task 1, once per run: the picture's capture.
    void StartPicture();
    // Stops and joins the capture thread.
    void Stop();

    // The level path's effect number, gain and capture period (0 keeps the period).
    void SetLevelSettings(int effect, float gain, std::chrono::milliseconds period);

    // Whether the worker's idle step may send frames now.
    bool WantsFrames() const { return effects_.WantsFrames(); }

    // What the lighting page, its music layer and the worker's idle step use.
    LiveEffects& Effects() { return effects_; }
    Visualizer& Picture() { return visualizer_; }

private:
    // The level path polls only while a music mode is shown.
    void OnEffectChanged();

    std::function<void()> frames_changed_;
    Visualizer visualizer_;
    ScreenLight screen_;
    LiveEffects effects_;
    MusicLevel level_;
    SoundCapture capture_;
    bool level_capture_ = true;
};

} // namespace corvane
