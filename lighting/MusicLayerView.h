#pragma once

namespace corvane {

// The lighting page's music controls: the picture's four (effect and background selectors whose
// item data are palette types, the amplitude and background brightness sliders) and the level
// path's three (music effect and rhythm selectors, sensitivity slider).
class MusicLayerView {
public:
    virtual ~MusicLayerView() = default;
    // Both selectors on their first item, amplitude 60, background brightness 100.
    virtual void ResetPictureControls() = 0;
    virtual void ShowPictureSettings(int foreground, int amplitude, int background, int brightness) = 0;

    virtual int MusicEffect() = 0;  // the effect selector's item data
    virtual int Sensitivity() = 0;  // the slider's position
    virtual int Rhythm() = 0;       // the selector's item data: a capture period in ms, 0 for none
};

} // namespace corvane
