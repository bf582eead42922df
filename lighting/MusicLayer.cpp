/*
 * Keeps the music picture's settings, the page's picture controls and the store's layer rows in
 * step, and passes the level controls on. Each picture change pauses the picture through
 * LiveEffects and sleeps HandOverPause before touching the visualizer, then resumes it. SetUpPage
 * adds a first layer row when the store has none.
 */
#include "lighting/MusicLayer.h"

#include "catalogue/LayoutState.h"
#include "lighting/LiveEffects.h"
#include "lighting/MusicLayerView.h"
#include "lighting/Visualizer.h"
#include "store/ConfigStore.h"
#include "store/TextLookup.h"

namespace corvane {

namespace {

constexpr int LayerNameText = 101;
constexpr int LayerRow = 1;

// The row keeps the amplitude at five times the slider position and hands it over unchanged as the
// gain: slider 12 is stored as 60 and gives gain 60.
Visualizer::Settings FromRow(const MusicLayerRecord& row)
{
    Visualizer::Settings settings;
    settings.gain = static_cast<float>(row.fore_amplitude);
    settings.foreground = row.foremode;
    settings.background = row.backmode;
    settings.background_brightness = row.backb_right;
    return settings;
}

} // namespace

MusicLayer::MusicLayer(Parts parts)
    : store_(parts.store),
      clock_(parts.clock),
      texts_(parts.texts),
      view_(parts.view),
      visualizer_(parts.visualizer),
      effects_(parts.effects),
      apply_level_(std::move(parts.apply_level))
{
}

void MusicLayer::SetUpPage(const LayoutState& layout)
{
    effects_.SetUpPage(layout);
    if (store_.CountMusicLayers() == 0) {
        // The second argument is 17 when layout.rgb_keyboard is set and 1 otherwise; the name is
        // the looked-up text followed by " 1".
        store_.AddMusicLayer(texts_.LoadText(L"KB.DIALOG", LayerNameText) + tarn::CString(L" 1"), layout.rgb_keyboard ? 17 : 1);
        store_.SelectMusicLayer();
    }
    LoadMusicLayer();
}

void MusicLayer::LoadMusicLayer()
{
    view_.ResetPictureControls();
    effects_.PausePicture(true);
    clock_.Sleep(HandOverPause);
    MusicLayerRecord row;
    // When the selected row cannot be read, the controls keep their reset values, the visualizer
    // keeps its settings, and the picture still resumes.
    if (store_.GetMusicLayer(store_.GetSelectedMusicLayer(), row)) {
        view_.ShowPictureSettings(row.foremode, row.fore_amplitude / 5, row.backmode, row.backb_right);
        visualizer_.RestartCapture();
        visualizer_.SetSettings(FromRow(row));
    }
    // Shown again only where a music mode on the lighting page wants it.
    effects_.PausePicture(false);
}

void MusicLayer::Change(const std::function<void(MusicLayerRecord&)>& edit)
{
    effects_.PausePicture(true);
    clock_.Sleep(HandOverPause);
    MusicLayerRecord values;
    // Starts from the picture's live settings rather than the stored row, so the edit changes one
    // field and the others stay as the picture shows them.
    const Visualizer::Settings now = visualizer_.CurrentSettings();
    values.fore_amplitude = static_cast<int32_t>(now.gain);
    values.foremode = now.foreground;
    values.backmode = now.background;
    values.backb_right = now.background_brightness;
    edit(values);
    visualizer_.SetSettings(FromRow(values));
    effects_.PausePicture(false);

    // The store is written after the picture resumes, and always to row LayerRow; when that row is
    // missing, only the picture changes.
    MusicLayerRecord row;
    if (store_.GetMusicLayer(LayerRow, row)) {
        edit(row);
        store_.UpdateMusicLayer(row);
    }
}

void MusicLayer::OnForeground(int type)
{
    Change([type](MusicLayerRecord& row) { row.foremode = type; });
}

void MusicLayer::OnAmplitude(int position)
{
    Change([position](MusicLayerRecord& row) { row.fore_amplitude = position * 5; });
}

void MusicLayer::OnBackground(int type)
{
    Change([type](MusicLayerRecord& row) { row.backmode = type; });
}

void MusicLayer::OnBackgroundBrightness(int position)
{
    Change([position](MusicLayerRecord& row) { row.backb_right = position; });
}

void MusicLayer::ApplyLevelControls()
{
    if (apply_level_) {
        // Sensitivity 50 gives gain 1.0 and 100 gives 2.0; without an apply_level callback nothing
        // happens.
        apply_level_(view_.MusicEffect(), static_cast<float>(view_.Sensitivity()) / 50.0f,
                     std::chrono::milliseconds(view_.Rhythm()));
    }
}

} // namespace corvane
