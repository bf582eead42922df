#pragma once

#include "platform/Clock.h"

#include <chrono>
#include <functional>

namespace corvane {

class ConfigStore;
class LiveEffects;
class MusicLayerView;
class TextLookup;
class Visualizer;
struct LayoutState;

// The lighting page's music settings: the picture's layer row (foreground and background palette
// types, analyser gain, background brightness) and the level path's effect, gain and period.
class MusicLayer {
public:
    // Lets the worker's pass finish the picture it paints before its settings change.
    static constexpr Clock::Millis HandOverPause{150};
    // The level path's settings: effect number, gain, and the capture period (0 keeps the period).
    using ApplyLevel = std::function<void(int effect, float gain, std::chrono::milliseconds period)>;

    struct Parts {
        ConfigStore& store;
        Clock& clock;
        TextLookup& texts;
        MusicLayerView& view;
        Visualizer& visualizer;
        LiveEffects& effects;
        ApplyLevel apply_level;
    };

    explicit MusicLayer(Parts parts);

    // The lighting page's set-up for a layout: the screen grid and music positions, a first layer
    // row when the store has none, then that row.
    void SetUpPage(const LayoutState& layout);
    // Shows the selected layer row and hands it to the picture.
    void LoadMusicLayer();

    void OnForeground(int type);
    void OnAmplitude(int position);
    void OnBackground(int type);
    void OnBackgroundBrightness(int position);

    // The level path takes the page's three controls (family B music modes, and each change).
    void ApplyLevelControls();

private:
    // Pauses the picture, changes its settings and row 1, and lets it go on.
    void Change(const std::function<void(struct MusicLayerRecord&)>& edit);

    ConfigStore& store_;
    Clock& clock_;
    TextLookup& texts_;
    MusicLayerView& view_;
    Visualizer& visualizer_;
    LiveEffects& effects_;
    ApplyLevel apply_level_;
};

} // namespace corvane
