/*
 * Drives the lighting page's controls in the main window dialog by id. Each call looks the control
 * up in the dialog and casts it to the kind it needs. It does nothing, or answers a neutral value
 * (0, -1, false, empty), when the id is absent or of another kind. Selector entries come from the
 * texts callback, so FillSelectors runs at set-up and again on each language change, keeping each
 * selector's position. ShowGroup keeps two flags across calls so the shared direction label stays
 * visible while either pair of direction buttons is. The music getters answer the selectors' item
 * data and the sliders' positions.
 */
#include "app/LightPageControls.h"

#include "tarnui/controls/CCheckButton.h"
#include "tarnui/controls/CColorButton.h"
#include "tarnui/controls/CirclePalette.h"
#include "tarnui/controls/DListBox.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/MEdit.h"
#include "tarnui/controls/MSlider.h"
#include "tarnui/core/MScroll.h"
#include "tarnui/windows/MDialog.h"

namespace corvane {

using TarnUI::MControl;

namespace {

// Each palette-type selector holds one entry per type, 0..20. Each entry is named by text
// FirstPaletteName + type (900..920) and carries the type as its data.
constexpr int PaletteTypes = 21;
constexpr int FirstPaletteName = 900;
constexpr int EffectText = 120;
// The effect selector holds entries 1..4. Each is named from text EffectText followed by its
// number and carries that number as data.
constexpr int MusicEffects = 4;
// Rhythm entries: capture period in ms and its name.
constexpr struct {
    // The rhythm selector's data is the period, not the index: the first entry carries 33, so
    // Rhythm() answers 33 ms while it is selected.
    int period;
    int text;
} Rhythms[] = {{33, 124}, {16, 123}, {66, 125}};

// Removes every entry (to fill them again in new texts); answers the selection it had.
int Empty(TarnUI::MComboBox& combo)
{
    // Read before deleting, since emptying the combo loses the selection; -1 means none was
    // selected.
    const int selected = combo.GetCurSel();
    while (combo.GetItemCount() > 0)
        combo.DeleteItem(0);
    return selected;
}

} // namespace

LightPageControls::LightPageControls(TarnUI::MDialog& dialog, std::function<tarn::CString(int)> texts)
    : m_dialog(dialog), m_texts(std::move(texts))
{
}

MControl* LightPageControls::Find(unsigned id)
{
    return m_dialog.GetControl(id);
}

void LightPageControls::Show(unsigned first, unsigned last, bool visible)
{
    // Both ends are inclusive, and ids with no control are skipped, so a range may span gaps.
    for (unsigned id = first; id <= last; ++id) {
        if (MControl* control = Find(id))
            control->SetVisible(visible ? 1 : 0);
    }
}

void LightPageControls::SetUpMusicControls()
{
    // All three music sliders run 0..100.
    for (unsigned slider : {AmplitudeSlider, BackgroundBrightnessSlider, SensitivitySlider}) {
        if (auto* s = dynamic_cast<TarnUI::MSlider*>(Find(slider))) {
            s->SetMinProgress(0);
            s->SetMaxProgress(100);
        }
    }
    FillSelectors();
    if (auto* s = dynamic_cast<TarnUI::MSlider*>(Find(SensitivitySlider)))
        s->SetProgress(50); // gain 1.0
    // The first colour button starts checked and the rest unchecked.
    CheckMusicColour(FirstMusicColour);
    // Nothing of the page's settings shows before a mode is selected.
    Show(74, LastAreaButton, false);
}

void LightPageControls::FillSelectors()
{
    for (unsigned id : {ForegroundSelector, BackgroundSelector, EffectSelector, RhythmSelector}) {
        auto* combo = dynamic_cast<TarnUI::MComboBox*>(Find(id));
        if (!combo)
            continue;
        // Example: an effect selector on its third entry (index 2) is refilled in the new language
        // and returns to index 2; one with no selection goes to the first entry.
        const int keep = Empty(*combo);
        if (id == ForegroundSelector || id == BackgroundSelector) {
            for (int type = 0; type < PaletteTypes; ++type)
                combo->AddItem(m_texts(FirstPaletteName + type), type);
        } else if (id == EffectSelector) {
            for (int effect = 1; effect <= MusicEffects; ++effect)
                combo->AddItem(tarn::CString::Formatted(L"%s %d", m_texts(EffectText), effect), effect);
        } else {
            for (const auto& rhythm : Rhythms)
                combo->AddItem(m_texts(rhythm.text), rhythm.period);
        }
        combo->SetCurSel(keep >= 0 ? keep : 0);
    }
}

void LightPageControls::ApplyTexts()
{
    FillSelectors();
}

void LightPageControls::ShowMusicControls(LightEffects::MusicControls controls)
{
    // Family A shows the ids from 126 to the background brightness slider, family B those from 134
    // to the last colour button; any other value hides both ranges.
    Show(126, BackgroundBrightnessSlider, controls == LightEffects::MusicControls::FamilyA);
    Show(134, LastMusicColour, controls == LightEffects::MusicControls::FamilyB);
}

void LightPageControls::CheckMusicColour(unsigned control)
{
    for (unsigned id = FirstMusicColour; id <= LastMusicColour; ++id) {
        if (auto* button = dynamic_cast<TarnUI::CColorButton*>(Find(id)))
            button->SetCheck(id == control ? 1 : 0);
    }
}

int LightPageControls::SelectorData(unsigned control)
{
    auto* combo = dynamic_cast<TarnUI::MComboBox*>(Find(control));
    // Answers 0 with no selector or no selection, which callers cannot tell apart from an entry
    // whose data is 0.
    return combo && combo->GetCurSel() >= 0 ? static_cast<int>(combo->GetCurData()) : 0;
}

int LightPageControls::SliderPos(unsigned control)
{
    auto* slider = dynamic_cast<TarnUI::MSlider*>(Find(control));
    return slider ? slider->GetProgress() : 0;
}

// --- LightPageView ------------------------------------------------------------------------------

void LightPageControls::ClearModeList()
{
    if (auto* list = dynamic_cast<TarnUI::DListBox*>(Find(ModeList)))
        list->DeleteAllItems();
}

void LightPageControls::AddModeEntry(const tarn::CString& text, int mode)
{
    if (auto* list = dynamic_cast<TarnUI::DListBox*>(Find(ModeList)))
        list->AddString(text, static_cast<long>(mode), 0);
}

bool LightPageControls::SelectModeEntry(int mode)
{
    auto* list = dynamic_cast<TarnUI::DListBox*>(Find(ModeList));
    // A negative index, from a missing list or from no entry with that data, ends the call with
    // false before any scrolling.
    const int index = list ? list->SetCurData(mode) : -1;
    if (index < 0)
        return false;
    // Filling the list scrolled it to its end; the chosen mode comes back into sight.
    if (TarnUI::CScrollVertical* bar = list->GetScrollVertical()) {
        // Scrolls so the entry's top sits at index times item height; for example, entry 5 with
        // 20-pixel items scrolls to 100.
        bar->SetScrollCurrentPosEx(index * list->GetItemHeight());
        list->UpdateControl(1);
    }
    return true;
}

int LightPageControls::GetCurItemData()
{
    auto* list = dynamic_cast<TarnUI::DListBox*>(Find(ModeList));
    // -1 stands for no list or no selection.
    return list && list->GetCurSel() >= 0 ? static_cast<int>(list->GetCurData()) : -1;
}

void LightPageControls::ShowGroup(Group group, bool visible)
{
    // Every call ends by recomputing the direction label, even for groups unrelated to direction.
    switch (group) {
    case Group::Brightness:
        Show(74, BrightnessSlider, visible);
        break;
    case Group::Speed:
        Show(76, SpeedSlider, visible);
        break;
    case Group::LeftRight:
        // Remembered so the shared label can be decided from both pairs, whichever group this call
        // changed.
        m_leftRight = visible;
        Show(LeftButton, RightButton, visible);
        break;
    case Group::UpDown:
        m_upDown = visible;
        Show(UpButton, DownButton, visible);
        break;
    case Group::ColourSliders:
        // The colour sliders show and hide together with the preset buttons.
        Show(105, 116, visible);
        Show(FirstPreset, LastPreset, visible);
        break;
    case Group::Swatch:
        Show(Swatch, Swatch, visible);
        break;
    case Group::Multicolour:
        Show(MulticolourBox, MulticolourBox, visible);
        break;
    case Group::FirstColourRow:
        // Each colour row spans from its first id to its last button, FirstRowButton plus
        // ColourRowButtons minus one.
        Show(83, FirstRowButton + ColourRowButtons - 1, visible);
        break;
    case Group::SecondColourRow:
        Show(92, SecondRowButton + ColourRowButtons - 1, visible);
        break;
    case Group::ColourSet:
        Show(SlotSelector, ColourSetButton, visible);
        break;
    case Group::AreaRows:
        Show(148, LastAreaButton, visible);
        break;
    }
    // The direction label serves both pairs of buttons.
    Show(78, 78, m_leftRight || m_upDown);
}

void LightPageControls::EnableControl(int control, bool enabled)
{
    if (MControl* c = Find(static_cast<unsigned>(control)))
        c->SetEnabled(enabled ? 1 : 0);
}

void LightPageControls::SetCheck(int control, bool checked)
{
    // Checkboxes and colour buttons are both accepted; any other control is left unchanged, and
    // GetCheck answers false for it.
    MControl* c = Find(static_cast<unsigned>(control));
    if (auto* check = dynamic_cast<TarnUI::CCheckButton*>(c))
        check->SetCheck(checked ? 1 : 0);
    else if (auto* colour = dynamic_cast<TarnUI::CColorButton*>(c))
        colour->SetCheck(checked ? 1 : 0);
}

bool LightPageControls::GetCheck(int control)
{
    MControl* c = Find(static_cast<unsigned>(control));
    if (auto* check = dynamic_cast<TarnUI::CCheckButton*>(c))
        return check->GetCheck() != 0;
    if (auto* colour = dynamic_cast<TarnUI::CColorButton*>(c))
        return colour->GetCheck() != 0;
    return false;
}

void LightPageControls::SetSliderRange(int control, int minimum, int maximum)
{
    if (auto* slider = dynamic_cast<TarnUI::MSlider*>(Find(static_cast<unsigned>(control)))) {
        slider->SetMinProgress(minimum);
        slider->SetMaxProgress(maximum);
    }
}

void LightPageControls::SetSliderPos(int control, int position)
{
    if (auto* slider = dynamic_cast<TarnUI::MSlider*>(Find(static_cast<unsigned>(control))))
        slider->SetProgress(position);
}

int LightPageControls::GetSliderPos(int control)
{
    return SliderPos(static_cast<unsigned>(control));
}

void LightPageControls::SetText(int control, const tarn::CString& text)
{
    MControl* c = Find(static_cast<unsigned>(control));
    // Edit boxes take the text as their content, other font controls as their title; GetText reads
    // back the same way.
    if (auto* edit = dynamic_cast<TarnUI::MEdit*>(c))
        edit->SetEditText(text.GetString());
    else if (auto* font = dynamic_cast<TarnUI::MControlFont*>(c))
        font->SetTitle(text.GetString());
}

tarn::CString LightPageControls::GetText(int control)
{
    MControl* c = Find(static_cast<unsigned>(control));
    if (auto* edit = dynamic_cast<TarnUI::MEdit*>(c))
        return edit->GetEditText();
    if (auto* font = dynamic_cast<TarnUI::MControlFont*>(c))
        return font->GetTitle();
    return {};
}

void LightPageControls::SetSwatchColour(uint32_t colour)
{
    if (auto* swatch = dynamic_cast<TarnUI::CColorButton*>(Find(Swatch)))
        swatch->SetColor(colour);
}

uint32_t LightPageControls::GetPaletteColour()
{
    auto* palette = dynamic_cast<TarnUI::CirclePalette*>(Find(Palette));
    // Answers 0 when the palette is absent, the same value as colour 0.
    return palette ? static_cast<uint32_t>(palette->GetSelectColor()) : 0;
}

void LightPageControls::SetSlotEntries(const std::vector<tarn::CString>& entries)
{
    auto* combo = dynamic_cast<TarnUI::MComboBox*>(Find(SlotSelector));
    if (!combo)
        return;
    const int keep = Empty(*combo);
    // Entry data is 1-based, so the first slot carries 1; GetSlotIndex answers the 0-based
    // position, not this data.
    for (size_t i = 0; i < entries.size(); ++i)
        combo->AddItem(entries[i], static_cast<long>(i + 1));
    // The old position is kept only if it still exists: index 4 with three new entries falls back
    // to 0.
    combo->SetCurSel(keep >= 0 && keep < static_cast<int>(entries.size()) ? keep : 0);
}

int LightPageControls::GetSlotIndex()
{
    auto* combo = dynamic_cast<TarnUI::MComboBox*>(Find(SlotSelector));
    // -1 when the selector is missing.
    return combo ? combo->GetCurSel() : -1;
}

// --- MusicLayerView -----------------------------------------------------------------------------

void LightPageControls::ResetPictureControls()
{
    // The picture controls return to the first palette type, amplitude 60 and background
    // brightness 100.
    for (unsigned id : {ForegroundSelector, BackgroundSelector}) {
        if (auto* combo = dynamic_cast<TarnUI::MComboBox*>(Find(id)))
            combo->SetCurSel(0);
    }
    SetSliderPos(AmplitudeSlider, 60);
    SetSliderPos(BackgroundBrightnessSlider, 100);
}

void LightPageControls::ShowPictureSettings(int foreground, int amplitude, int background, int brightness)
{
    if (auto* combo = dynamic_cast<TarnUI::MComboBox*>(Find(ForegroundSelector)))
        combo->SelectData(foreground);
    if (auto* combo = dynamic_cast<TarnUI::MComboBox*>(Find(BackgroundSelector)))
        combo->SelectData(background);
    SetSliderPos(AmplitudeSlider, amplitude);
    SetSliderPos(BackgroundBrightnessSlider, brightness);
}

int LightPageControls::MusicEffect()
{
    return SelectorData(EffectSelector);
}

int LightPageControls::Sensitivity()
{
    return SliderPos(SensitivitySlider);
}

int LightPageControls::Rhythm()
{
    return SelectorData(RhythmSelector);
}

} // namespace corvane
