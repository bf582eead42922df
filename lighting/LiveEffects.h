#pragma once

#include "device/ColourTransfer.h"
#include "lighting/LightEffects.h"
#include "lighting/Visualizer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane {

class LightKeyboardView;
class ScreenLight;
struct LayoutState;

// The music picture and the screen colours on the keyboard: the lighting page tells it which
// effect its mode shows, and the worker's idle step turns the shown effect into one live frame.
// The picture and the screen are sampled only while their frames are wanted: the lighting page
// is current and shows their mode.
class LiveEffects : public LightEffects {
public:
    struct Parts {
        Visualizer& visualizer;
        ScreenLight& screen;
        ColourTransfer& transfer;
        LightKeyboardView& view;
        // The page's music controls apply to the level path (family B).
        std::function<void()> take_over_music_settings;
        // After the shown effect or the page changed: the level capture and the worker follow.
        std::function<void()> changed = {};
    };

    explicit LiveEffects(Parts parts);

    void ShowMusic(MusicControls controls) override;
    void ShowScreen(bool shown) override;
    void TakeOverMusicSettings() override;

    // The lighting page's set-up for this layout: where the keys read the music picture, and
    // the screen grid's size.
    void SetUpPage(const LayoutState& layout);
    // The main window's current page is (or is no longer) the lighting page.
    void SetPageCurrent(bool current);

    // Holds the picture while its settings change.
    void PausePicture(bool paused);

    // The level handler's condition: the lighting page is current and its mode is a music mode.
    bool MusicShown() const { return page_current_ && music_ != MusicControls::None; }
    // Whether IdlePass may send frames: with none wanted the worker can sleep.
    bool WantsFrames() const
    {
        return page_current_ && live_family_ && (screen_shown_ || music_ == MusicControls::FamilyA);
    }

    // The worker's step when nothing is queued: samples the screen (screen modes) or paints the
    // next music picture (music modes on family A), paints the view from it and sends it as a
    // live frame on the cable. Answers whether a frame went out.
    bool IdlePass(const LayoutState& layout, int connection_mode);

private:
    void Update();

    Visualizer& visualizer_;
    ScreenLight& screen_;
    ColourTransfer& transfer_;
    LightKeyboardView& view_;
    std::function<void()> take_over_;
    std::function<void()> changed_;

    std::atomic<MusicControls> music_{MusicControls::None};
    std::atomic<bool> screen_shown_{false};
    std::atomic<bool> page_current_{false};
    std::atomic<bool> picture_paused_{false};
    std::atomic<bool> live_family_{true}; // the set-up layout's family takes live frames

    std::mutex positions_lock_;
    // Where each key of the matrix reads the picture: index i × 32 + j holds the pixel of row i,
    // column j. The worker copies only those pixels.
    std::vector<uint16_t> pixel_at_;
    std::vector<uint16_t> reading_;  // the worker's copy of pixel_at_
    std::vector<uint32_t> pixels_;   // and the pixels it read
};

} // namespace corvane
