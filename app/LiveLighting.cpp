/*
 * Builds the live lighting from its parts, taking the machine's own sound and screen sources when
 * none are given. It keeps the level path's capture polling only while a music mode is shown. The
 * effects are built after the picture and screen they are handed, and the level path after the
 * effects whose MusicShown it asks.
 */
#include "app/LiveLighting.h"

#include "lighting/LightKeyboardView.h"
#include "lighting/PulseMusicCapture.h"
#include "platform/screen/X11ScreenSampler.h"

namespace corvane {

LiveLighting::LiveLighting(Parts parts) : LiveLighting(std::move(parts), LiveSources{})
{
}

LiveLighting::LiveLighting(Parts parts, LiveSources sources)
    : frames_changed_(std::move(parts.frames_changed)),
      visualizer_(sources.music ? std::move(sources.music) : std::make_unique<PulseMusicCapture>()),
      screen_(sources.screen ? std::move(sources.screen) : std::make_unique<X11ScreenSampler>()),
      effects_({visualizer_, screen_, parts.transfer, parts.view, std::move(parts.take_over_music_settings),
                [this] { OnEffectChanged(); }}),
      level_(parts.light, {[this] { return effects_.MusicShown(); },
                           [&view = parts.view](uint32_t colour) { view.SetLightModeColor(0, colour); }}),
      capture_([this](const int16_t* samples, size_t count) { (void)level_.OnPacket(samples, count); }),
      level_capture_(sources.level_capture)
{
    // The capture stays idle until OnEffectChanged finds a music mode shown.
    capture_.SetActive(false);
}

LiveLighting::~LiveLighting()
{
    Stop();
}

void LiveLighting::StartCapture()
{
    // With level_capture false the thread never starts, and Stop then has nothing to join.
    if (level_capture_)
        capture_.Start();
}

void LiveLighting::StartPicture()
{
    visualizer_.RestartCapture();
}

void LiveLighting::Stop()
{
    capture_.Stop();
}

void LiveLighting::OnEffectChanged()
{
    capture_.SetActive(effects_.MusicShown());
    if (frames_changed_)
        frames_changed_();
}

void LiveLighting::SetLevelSettings(int effect, float gain, std::chrono::milliseconds period)
{
    level_.SetEffect(effect);
    level_.SetGain(gain);
    // A zero or negative period keeps the current one.
    if (period.count() > 0)
        capture_.SetPeriod(period);
}

} // namespace corvane
