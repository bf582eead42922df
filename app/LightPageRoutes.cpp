/*
 * Connects the main window's lighting page to its controller, music layer and live effects, and
 * serves the controller as its host and effect sink. The constructor wires callbacks between these
 * parts. LoadPage must run before notifications reach the controller or the worker's IdlePass does
 * anything, since both wait for the loaded flag.
 */
#include "app/LightPageRoutes.h"

#include "app/ProgramCore.h"
#include "app/TaskCodes.h"
#include "store/ConfigStore.h"
#include "tarnui/core/Notification.h"

namespace corvane {

namespace {

using TarnUI::Notify::Click;

bool Between(unsigned id, unsigned first, unsigned last)
{
    return id >= first && id <= last;
}

} // namespace

// Members are built in declaration order, so m_view and m_controls exist before m_live, m_music
// and m_page take references to them. The lambdas reach m_music and m_live through this only when
// called. The page gets this object twice, as host and as effect sink.
LightPageRoutes::LightPageRoutes(Window window, LiveSources sources)
    : m_core(window.core),
      m_queue(std::move(window.queue)),
      m_view(window.view),
      m_controls(window.dialog, std::move(window.text)),
      m_live({m_core.Devices().Light(), m_core.Devices().Colours(), m_view, [this] { m_music.ApplyLevelControls(); },
              [this] { m_core.WakeWorker(); }},
             std::move(sources)),
      m_music({m_core.Store(), m_core.GetClock(), window.texts, m_controls, m_live.Picture(), m_live.Effects(),
               [this](int effect, float gain, std::chrono::milliseconds period) {
                   m_live.SetLevelSettings(effect, gain, period);
               }}),
      m_page({m_core.Store(), *this, m_core.Devices().Light(), m_core.GetClock(), window.texts, m_controls, m_view, *this})
{
}

// Members are destroyed in reverse order, so m_page and m_music go first; stopping here joins the
// capture thread while they still exist.
LightPageRoutes::~LightPageRoutes()
{
    m_live.Stop();
}

void LightPageRoutes::LoadPage()
{
    // The music controls' ranges and starting values are set only on the first load; later loads
    // keep the user's positions.
    if (!m_controlsSet) {
        m_controls.SetUpMusicControls();
        m_controlsSet = true;
    }
    m_page.SetUpControls();
    m_music.SetUpPage(CurrentLayout());
    m_page.LoadLightPage();
    // Set last, so the worker's IdlePass and the notification routing only ever see a fully loaded
    // page.
    m_loaded = true;
}

void LightPageRoutes::OnPageShown(bool current)
{
    m_live.Effects().SetPageCurrent(current);
    // Showing the page shows the stored mode again, as another page may have changed the store.
    if (current && m_loaded)
        m_page.SelectLightMode(false);
}

void LightPageRoutes::ApplyTexts()
{
    m_controls.ApplyTexts();
    if (m_loaded)
        m_page.ApplyTexts();
}

// Page-control notifications are claimed even before loading, so no other handler takes them.
// Music-control notifications other than clicks are claimed and dropped.
bool LightPageRoutes::OnNotify(unsigned id, unsigned code)
{
    using Music = LightPageControls;
    // The controller's own controls; it filters the notification types itself.
    const bool pageControl = id == LightPageView::ModeList || id == LightPageView::Palette
                             || id == LightPageView::KeyboardView
                             || Between(id, LightPageView::BrightnessSlider, LightPageView::LastPreset)
                             || Between(id, LightPageView::FirstAreaButton, LightPageView::LastAreaButton);
    if (pageControl) {
        if (m_loaded)
            (void)m_page.OnNotify(static_cast<int>(id), static_cast<int>(code));
        return true;
    }
    if (!Between(id, Music::ForegroundSelector, Music::LastMusicColour))
        return false;
    if (code != Click || !m_loaded)
        return true;
    // Selector and slider changes arrive as clicks. Effect, sensitivity and rhythm all reapply the
    // level settings together. Other ids in the range do nothing unless they are colour buttons.
    switch (id) {
    case Music::ForegroundSelector:
        m_music.OnForeground(m_controls.SelectorData(id));
        break;
    case Music::AmplitudeSlider:
        m_music.OnAmplitude(m_controls.SliderPos(id));
        break;
    case Music::BackgroundSelector:
        m_music.OnBackground(m_controls.SelectorData(id));
        break;
    case Music::BackgroundBrightnessSlider:
        m_music.OnBackgroundBrightness(m_controls.SliderPos(id));
        break;
    case Music::EffectSelector:
    case Music::SensitivitySlider:
    case Music::RhythmSelector:
        m_music.ApplyLevelControls();
        break;
    default:
        if (Between(id, Music::FirstMusicColour, Music::LastMusicColour))
            m_controls.CheckMusicColour(id);
        break;
    }
    return true;
}

void LightPageRoutes::IdlePass()
{
    // Runs on the worker, hence the atomic loaded flag; nothing is painted without a connected
    // keyboard.
    if (!m_loaded || !m_core.Connection().Present())
        return;
    (void)m_live.Effects().IdlePass(m_core.GetLayout().SnapshotInto(m_frameLayout, m_frameLayoutVersion),
                                    m_core.Connection().ConnectionMode());
}

int LightPageRoutes::CurrentLightMode()
{
    // Before the page has loaded, the keyboard gets the mode the store keeps as chosen.
    return m_loaded ? m_page.CurrentLightMode() : m_core.Store().GetActiveLightMode(ConfigStore::LightProfile);
}

// --- LightPageHost ------------------------------------------------------------------------------

LayoutState LightPageRoutes::CurrentLayout()
{
    return m_core.GetLayout().Snapshot();
}

int LightPageRoutes::ConnectionMode()
{
    return m_core.Connection().ConnectionMode();
}

bool LightPageRoutes::IsLightSettingsWaiting()
{
    return m_core.Tasks().IsWaiting(TaskCode::ApplyLight);
}

void LightPageRoutes::QueueLightSettings(bool with_wait)
{
    m_queue(TaskCode::ApplyLight, with_wait);
}

void LightPageRoutes::QueueKeyColoursWithWait()
{
    // Key colours are always queued with the wait dialog.
    m_queue(TaskCode::UploadColours, true);
}

// --- LightEffects -------------------------------------------------------------------------------

void LightPageRoutes::ShowMusic(MusicControls controls)
{
    // The page's controls switch first, then the live effects.
    m_controls.ShowMusicControls(controls);
    m_live.Effects().ShowMusic(controls);
}

void LightPageRoutes::ShowScreen(bool shown)
{
    m_live.Effects().ShowScreen(shown);
}

void LightPageRoutes::TakeOverMusicSettings()
{
    m_live.Effects().TakeOverMusicSettings();
}

} // namespace corvane
