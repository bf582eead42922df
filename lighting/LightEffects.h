#pragma once

namespace corvane {

// The music and screen lighting, which take over the keyboard in the modes with capability
// bits 9 and 10. Every mode selection tells them whether they are shown.
class LightEffects {
public:
    enum class MusicControls {
        None,
        FamilyA,  // the keyboard gets live frames
        FamilyB,  // the keyboard gets the music level
    };

    virtual ~LightEffects() = default;
    virtual void ShowMusic(MusicControls controls) = 0;
    virtual void ShowScreen(bool shown) = 0;
    // The user picked a music mode on a family B keyboard: the page's music settings apply now.
    virtual void TakeOverMusicSettings() = 0;
};

} // namespace corvane
