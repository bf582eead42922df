#pragma once

#include "app/KeyboardViewAdapter.h"
#include "app/LightPageControls.h"
#include "app/LiveLighting.h"
#include "catalogue/LayoutState.h"
#include "lighting/LightEffects.h"
#include "lighting/LightPage.h"
#include "lighting/LightPageHost.h"
#include "lighting/MusicLayer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace TarnUI {
class KeyboardCtrl;
class MDialog;
} // namespace TarnUI

namespace corvane {

class ProgramCore;
class TextLookup;

// The main window's lighting page and live lighting: owns the page's controller, its music layer
// and the live effects, routes the page's notifications to them, and gives the worker its effect
// pass. Everything but IdlePass and the task state runs on the interface thread.
class LightPageRoutes : public LightPageHost, public LightEffects {
public:
    struct Window {
        TarnUI::MDialog& dialog;
        TarnUI::KeyboardCtrl& view; // the lighting page's keyboard view
        ProgramCore& core;
        TextLookup& texts;
        std::function<tarn::CString(int)> text;
        // Queues a worker task, with the wait dialog when asked (interface thread).
        std::function<void(int code, bool wait)> queue;
    };

    LightPageRoutes(Window window, LiveSources sources);
    ~LightPageRoutes() override;
    LightPageRoutes(const LightPageRoutes&) = delete;
    LightPageRoutes& operator=(const LightPageRoutes&) = delete;

    // Start-up's sound-capture step; task 1's music picture; every thread joined.
    void StartCapture() { m_live.StartCapture(); }
    void StartPicture() { m_live.StartPicture(); }
    void Stop() { m_live.Stop(); }

    // Task 5 with the lighting page enabled: the music layer and the screen grid for this
    // layout, then the mode list with the stored mode.
    void LoadPage();
    // The lighting page became (or stopped being) the current page.
    void OnPageShown(bool current);
    // A control notification; false when the control is not the lighting page's.
    bool OnNotify(unsigned id, unsigned code);
    void ApplyTexts();

    // Worker thread: one frame of the shown effect when nothing is queued.
    void IdlePass();
    // What tasks 7 and 8 read: the mode (the stored one until the page is loaded) and the slot.
    int CurrentLightMode();
    int ColourSlot() const { return m_page.ColourSlot(); }

    LiveLighting& Live() { return m_live; }
    LightPage& Page() { return m_page; }

    // LightPageHost
    LayoutState CurrentLayout() override;
    int ConnectionMode() override;
    bool IsLightSettingsWaiting() override;
    void QueueLightSettings(bool with_wait) override;
    void QueueKeyColoursWithWait() override;

    // LightEffects: the live effects, and the page's music controls shown with them.
    void ShowMusic(MusicControls controls) override;
    void ShowScreen(bool shown) override;
    void TakeOverMusicSettings() override;

private:
    ProgramCore& m_core;
    std::function<void(int, bool)> m_queue;
    KeyboardViewAdapter m_view;
    LightPageControls m_controls;
    LiveLighting m_live;
    MusicLayer m_music;
    LightPage m_page;
    std::atomic<bool> m_loaded{false};
    bool m_controlsSet = false;
    // The worker's copy of the layout for its frames, taken again only when the layout changed.
    LayoutState m_frameLayout;
    uint64_t m_frameLayoutVersion = 0;
};

} // namespace corvane
