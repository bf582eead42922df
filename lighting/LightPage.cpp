/*
 * Controller of the lighting page: it turns the page view's notifications into edits of the
 * current mode's row in the store's light profile, and then asks the host to queue a send.
 * SelectLightMode reads the mode list's current entry and caches the mode and its capability bits,
 * which the worker reads through the accessors. It shows the matching control groups through
 * ShowRow and, for per-key modes, loads the key colours; only a user's pick sends anything. Every
 * edit follows the same order, read row, change, Store, then SendSettings. m_shownColour keeps
 * what the sliders and boxes display, so a single component can change, and m_applyingColour stops
 * the echo of box rewrites.
 */
#include "lighting/LightPage.h"

#include "device/Family.h"
#include "device/LightOperations.h"
#include "device/LinkMode.h"
#include "lighting/LightDefaults.h"
#include "lighting/LightEffects.h"
#include "lighting/LightKeyboardView.h"
#include "lighting/LightPageHost.h"
#include "lighting/LightPageView.h"
#include "lighting/LightRowEdits.h"
#include "store/ConfigStore.h"
#include "store/TextLookup.h"
#include "tarnui/platform/Numbers.h"

#include <algorithm>

namespace corvane {

using namespace LightRowEdits;
using View = LightPageView;

namespace {

// Codes compared with OnNotify's code argument; only these three make a handler run.
constexpr int ClickOrChange = 2;
constexpr int ColourChosen = 27;
constexpr int EditTextChanged = 26;
// Number of the dialog text that starts each colour-slot entry; the entries read that text
// followed by 1, 2 and 3.
constexpr int SlotTextNumber = 86;
constexpr int SlotCount = 3;
constexpr wchar_t DialogTexts[] = L"KB.DIALOG";

bool Has(int config_func, int bit)
{
    return (config_func & bit) != 0;
}

// Sets the flag for its own lifetime and sets it back to false on destruction, so even
// ApplyColour's early returns clear it.
struct ScopedFlag {
    explicit ScopedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ScopedFlag() { m_flag = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    bool& m_flag;
};

// Half-open range [first, first + count): Within(113, RedSlider, 3) holds for 111..113, and 114 is
// already a number box.
bool Within(int control, int first, int count)
{
    return control >= first && control < first + count;
}

} // namespace

// The key colour editor is the only user of the clock; the page keeps references to everything
// else.
LightPage::LightPage(Parts parts)
    : m_store(parts.store), m_host(parts.host), m_light(parts.light), m_texts(parts.texts), m_page(parts.page),
      m_keyboard(parts.keyboard), m_effects(parts.effects),
      m_keyColours(parts.store, parts.clock, parts.keyboard, parts.host)
{
}

// Positions 4 and 3 are starting values only, since ShowRow later sets both sliders from the
// selected row; the three colour sliders have consecutive ids and each spans 0..255.
void LightPage::SetUpControls()
{
    const LayoutState layout = m_host.CurrentLayout();
    const SliderRange brightness = BrightnessRange(layout);
    const SliderRange speed = SpeedRange(layout);
    m_page.SetSliderRange(View::BrightnessSlider, brightness.minimum, brightness.maximum);
    m_page.SetSliderPos(View::BrightnessSlider, 4);
    m_page.SetSliderRange(View::SpeedSlider, speed.minimum, speed.maximum);
    m_page.SetSliderPos(View::SpeedSlider, 3);
    for (int c = 0; c < 3; ++c)
        m_page.SetSliderRange(View::RedSlider + c, 0, 255);
    ApplyTexts();
}

void LightPage::ApplyTexts()
{
    // With SlotCount 3, the selector gets three entries, the slot text followed by 1, 2 and 3, and
    // then the mode list is rebuilt in the same texts.
    std::vector<tarn::CString> slots;
    const tarn::CString slot = m_texts.LoadText(DialogTexts, SlotTextNumber);
    for (int k = 1; k <= SlotCount; ++k)
        slots.push_back(tarn::CString::Formatted(L"%s %d", slot, k));
    m_page.SetSlotEntries(slots);
    RefillModeList();
}

// Defaults come first so the store has rows to list; then the stored active mode is selected and
// shown with by_user false, so nothing is sent at load.
void LightPage::LoadLightPage()
{
    LightDefaults::CreateIfNone(m_store, m_host.CurrentLayout());
    RefillModeList();
    m_page.SelectModeEntry(m_store.GetActiveLightMode(ConfigStore::LightProfile));
    SelectLightMode(false);
}

// Each entry's text is the dialog text whose number is the row's name read as a decimal, and its
// data is the mode number. While m_mode is still 0, no selection is restored.
void LightPage::RefillModeList()
{
    m_page.ClearModeList();
    std::vector<LightRecord> rows;
    m_store.GetLightModes(ConfigStore::LightProfile, rows);
    const int link = m_host.ConnectionMode();
    for (const LightRecord& row : rows) {
        if (!ListedOnLink(row, link))
            continue;
        m_page.AddModeEntry(m_texts.LoadText(DialogTexts, tarn::ReadDecimal(row.name.view())), row.mode);
    }
    if (m_mode != 0)
        m_page.SelectModeEntry(m_mode);
}

bool LightPage::ListedOnLink(const LightRecord& row, int connection_mode)
{
    // The wireless links carry no music level, so the mode that is nothing but music is left out.
    return !(IsWireless(connection_mode) && row.config_func == LightMusic);
}

void LightPage::SelectLightMode(bool by_user)
{
    // The entry's data is the mode number; with no entry selected this is -1, and the lookup below
    // then fails.
    const int mode = m_page.GetCurItemData();
    m_mode = mode;
    LightRecord row;
    // Without a row, the capability bits drop to 0, so per-key clicks stop saving, but m_mode
    // keeps the failed number.
    if (!m_store.GetLightMode(ConfigStore::LightProfile, mode, row)) {
        m_configFunc = 0;
        return;
    }
    const int bits = row.config_func;
    m_configFunc = bits;
    // Recorded as active so that LoadLightPage selects this mode again next time.
    m_store.SetActiveLightMode(ConfigStore::LightProfile, mode);
    const int device_type = m_host.CurrentLayout().device_type;

    // Preview is the default; the family A music branch and the screen flag switch the view to
    // live colours below.
    m_keyboard.SetKeyboardCtrlMode(LightKeyboardView::EffectPreview);
    ShowRow(row, device_type);
    // Only per-key modes show the colour-set group; every other mode turns off frame selection and
    // hides that group.
    if (Has(bits, LightPerKeyColours)) {
        ShowKeyColours(row);
    } else {
        m_keyboard.EnableFrameSelect(false);
        m_page.ShowGroup(View::Group::ColourSet, false);
    }
    if (!Has(bits, LightMusic)) {
        m_effects.ShowMusic(LightEffects::MusicControls::None);
    } else if (HasFamilyBMusicControls(device_type)) {
        m_effects.ShowMusic(LightEffects::MusicControls::FamilyB);
    } else {
        m_effects.ShowMusic(LightEffects::MusicControls::FamilyA);
        m_keyboard.SetKeyboardCtrlMode(LightKeyboardView::LiveColours);
    }
    m_effects.ShowScreen(Has(bits, LightScreen));
    if (Has(bits, LightScreen))
        m_keyboard.SetKeyboardCtrlMode(LightKeyboardView::LiveColours);

    // A selection made at load or in code stops here, after the controls are shown.
    if (!by_user)
        return;
    // Per-key and plain modes clear the mode-sent flag and queue a send with the wait dialog.
    // Screen modes, and family A music, send nothing here.
    if (Has(bits, LightPerKeyColours)) {
        m_light.SetModeSent(false);
        SendSettings(true);
    } else if (Has(bits, LightMusic)) {
        // The music lighting drives the keyboard itself; family B takes the page's settings now.
        if (HasFamilyBMusicControls(device_type)) {
            m_effects.TakeOverMusicSettings();
            m_keyboard.SetKeyboardCtrlMode(LightKeyboardView::LiveColours);
        }
    } else if (!Has(bits, LightScreen)) {
        m_light.SetModeSent(false);
        SendSettings(true);
    }
}

void LightPage::ShowRow(const LightRecord& row, int device_type)
{
    const int bits = row.config_func;
    const bool per_key = Has(bits, LightPerKeyColours);
    m_page.ShowGroup(View::Group::Brightness, Has(bits, LightBrightness));
    m_page.ShowGroup(View::Group::Speed, Has(bits, LightSpeed));
    m_page.ShowGroup(View::Group::LeftRight, Has(bits, LightLeftRight));
    m_page.ShowGroup(View::Group::UpDown, Has(bits, LightUpDown));
    // The colour sliders and the swatch are also shown for per-key modes, because they set the
    // painting colour there.
    m_page.ShowGroup(View::Group::ColourSliders, Has(bits, LightColourSliders) || per_key);
    m_page.ShowGroup(View::Group::Swatch, Has(bits, LightSwatch) || per_key);
    m_page.ShowGroup(View::Group::Multicolour, Has(bits, LightSwatch));
    m_page.ShowGroup(View::Group::FirstColourRow, Has(bits, LightFirstColourRow));
    m_page.ShowGroup(View::Group::SecondColourRow, Has(bits, LightSecondColourRow));
    m_page.ShowGroup(View::Group::AreaRows, Has(bits, LightAreaRows));

    m_page.SetSliderPos(View::BrightnessSlider, row.brightness);
    m_page.SetSliderPos(View::SpeedSlider, row.speed);
    m_keyboard.SetLightSpeed(row.speed);
    // Left and right are always opposite. Up is checked only for direction 2 and down for any
    // other value, whatever the device numbering.
    const bool left = LeftChecked(device_type, row.direction);
    m_page.SetCheck(View::LeftButton, left);
    m_page.SetCheck(View::RightButton, !left);
    m_page.SetCheck(View::UpButton, row.direction == 2);
    m_page.SetCheck(View::DownButton, row.direction != 2);
    m_page.SetSwatchColour(static_cast<uint32_t>(row.color_value));
    m_page.SetCheck(View::MulticolourBox, row.colorful == 1);
    m_keyboard.SetLightModeColor(row.colorful == 1 ? 1 : 0, static_cast<uint32_t>(row.color_value));
    // A multicolour row shows red in the sliders and boxes, the same colour PaintingColour gives.
    ShowColourControls(row.colorful == 1 ? Red : static_cast<uint32_t>(row.color_value));
    // When both colour-row bits are set, the first row wins; first 0 skips the loop, and a
    // colorindex outside 0..7 leaves no button checked.
    const int first = Has(bits, LightFirstColourRow) ? View::FirstRowButton
                      : Has(bits, LightSecondColourRow) ? View::SecondRowButton
                                                         : 0;
    for (int i = 0; first != 0 && i < View::ColourRowButtons; ++i)
        m_page.SetCheck(first + i, i == row.colorindex);
    if (Has(bits, LightAreaRows))
        ShowAreaRows(row);
}

void LightPage::ShowKeyColours(const LightRecord& row)
{
    // Red for a multicolour row, otherwise the row's colour. The editor loads the current slot
    // with it, while the swatch still shows the stored colour.
    const uint32_t painting = PaintingColour(row);
    m_keyColours.Load(m_slot, painting);
    m_page.SetSwatchColour(static_cast<uint32_t>(row.color_value));
    ShowColourControls(painting);
    m_page.ShowGroup(View::Group::ColourSet, true);
    m_page.EnableControl(View::SlotSelector, true);
    m_page.EnableControl(View::BrightnessSlider, true);
}

// except_control is the slider or box the user is editing, so its own value is not overwritten.
// Example: 0x00FF8000 gives red 0, green 128 and blue 255.
void LightPage::ShowColourControls(uint32_t colour, int except_control)
{
    m_shownColour = colour;
    for (int c = 0; c < 3; ++c) {
        const int value = ColourByte(colour, c);
        if (View::RedSlider + c != except_control)
            m_page.SetSliderPos(View::RedSlider + c, value);
        // A box is rewritten only when its value changes, since rewriting one reports a change.
        const tarn::CString text = tarn::CString::Formatted(L"%d", value);
        if (View::RedBox + c != except_control && m_page.GetText(View::RedBox + c) != text)
            m_page.SetText(View::RedBox + c, text);
    }
}

void LightPage::ShowAreaRows(const LightRecord& row)
{
    for (int n = 1; n <= AreaRowCount; ++n) {
        const int value = AreaValue(row, n);
        for (int v = 0; v < AreaColours; ++v)
            m_page.SetCheck(AreaButtonControl(n, v), v == value);
    }
}

bool LightPage::ReadCurrentRow(LightRecord& row)
{
    return m_store.GetLightMode(ConfigStore::LightProfile, m_mode, row);
}

void LightPage::Store(const LightRecord& row)
{
    // A failed write leaves the stored row as it was; the task then sends that one.
    m_store.UpdateLightMode(ConfigStore::LightProfile, m_mode, row);
}

// When a send is already waiting, a new call is dropped, including its with_wait.
void LightPage::SendSettings(bool with_wait)
{
    if (!m_host.IsLightSettingsWaiting())
        m_host.QueueLightSettings(with_wait);
}

// The change runs on a copy read from the store; if the current mode has no row, nothing is stored
// or sent.
void LightPage::EditRow(const std::function<void(LightRecord&)>& change, bool with_wait)
{
    LightRecord row;
    if (!ReadCurrentRow(row))
        return;
    change(row);
    Store(row);
    SendSettings(with_wait);
}

void LightPage::OnBrightness(int position)
{
    EditRow([&](LightRecord& row) { row.brightness = position; }, true);
}

void LightPage::OnSpeed(int position)
{
    // The preview speed changes inside the lambda, so only when a row exists.
    EditRow([&](LightRecord& row) {
        row.speed = position;
        m_keyboard.SetLightSpeed(position);
    }, true);
}

void LightPage::OnDirection(bool left_checked)
{
    const int device_type = m_host.CurrentLayout().device_type;
    EditRow([&](LightRecord& row) { row.direction = DirectionValue(device_type, left_checked); }, true);
}

// The index is the position within whichever row was clicked: control 95 gives 2, the same as 86.
void LightPage::OnColourIndexButton(int control)
{
    int index = 0;
    if (Within(control, View::FirstRowButton, View::ColourRowButtons))
        index = control - View::FirstRowButton;
    else if (Within(control, View::SecondRowButton, View::ColourRowButtons))
        index = control - View::SecondRowButton;
    else
        return;
    EditRow([&](LightRecord& row) { row.colorindex = index; }, true);
}

void LightPage::OnMulticolour(bool checked)
{
    LightRecord row;
    if (!ReadCurrentRow(row))
        return;
    // Unchecking multicolour resets the colour to red, while checking it keeps color_value. Either
    // way the change is sent without the wait dialog.
    if (row.colorful == 1 && !checked)
        row.color_value = static_cast<int32_t>(Red);
    row.colorful = checked ? 1 : 0;
    const auto colour = static_cast<uint32_t>(row.color_value);
    m_page.SetSwatchColour(colour);
    ShowColourControls(colour);
    m_keyboard.SetLightModeColor(row.colorful, colour);
    Store(row);
    SendSettings(false);
}

void LightPage::ApplyColour(uint32_t colour, int source_control)
{
    LightRecord row;
    // The boxes this rewrites report their change back; that echo is no new colour.
    if (m_applyingColour || !ReadCurrentRow(row))
        return;
    // From here until return, every box change echoed by ShowColourControls is ignored.
    const ScopedFlag applying(m_applyingColour);
    row.color_value = static_cast<int32_t>(colour);
    // A chosen colour ends the multicolour setting and is kept as it is.
    if (row.colorful == 1) {
        row.colorful = 0;
        m_page.SetCheck(View::MulticolourBox, false);
    }
    m_page.SetSwatchColour(colour);
    ShowColourControls(colour, source_control);
    // Per-key modes store the colour and queue nothing.
    if (Has(row.config_func, LightPerKeyColours)) {
        // In the per-key mode the colour is what a click paints with, not a setting to send.
        m_keyboard.SetCustomColor(colour);
        Store(row);
        return;
    }
    m_keyboard.SetLightModeColor(0, colour);
    Store(row);
    SendSettings(false);
}

void LightPage::OnColourChosen(uint32_t colour)
{
    // The top byte is masked off. Source control 0 matches no control, so every slider and box is
    // rewritten.
    ApplyColour(colour & 0xFFFFFF, 0);
}

void LightPage::OnColourSlider(int control, int position)
{
    if (!Within(control, View::RedSlider, 3))
        return;
    // Example: with 0x00FF8000 shown, the green slider (112) at 300 is clamped to 255, which gives
    // 0x00FFFF00.
    ApplyColour(WithColourByte(m_shownColour, control - View::RedSlider, std::clamp(position, 0, 255)), control);
}

void LightPage::OnColourBoxText(int control, const tarn::CString& text)
{
    if (!Within(control, View::RedBox, 3))
        return;
    bool clamped = false;
    const int value = ColourBoxValue(text, clamped);
    // An out-of-range entry is written back as 255 before the colour is applied.
    if (clamped)
        m_page.SetText(control, tarn::CString::Formatted(L"%d", value));
    ApplyColour(WithColourByte(m_shownColour, control - View::RedBox, value), control);
}

void LightPage::OnAreaButton(int control)
{
    const auto button = AreaButtonOf(control);
    if (!button)
        return;
    // Sent without the wait dialog. All area buttons are redrawn from the edited row, because rows
    // 1 and 6 share one nibble.
    EditRow([&](LightRecord& row) {
        SetAreaValue(row, button->row, button->value);
        ShowAreaRows(row);
    }, false);
}

void LightPage::OnKeyboardClick()
{
    // Saved only in per-key modes, into the slot currently selected.
    if (Has(m_configFunc, LightPerKeyColours))
        m_keyColours.Save(m_slot);
}

void LightPage::OnSlotSelected(int index)
{
    LightRecord row;
    const int device_type = m_host.CurrentLayout().device_type;
    // Ignored unless the index is 0..2, the device has a slot selector and the current mode has a
    // row.
    if (index < 0 || index >= SlotCount || !HasSlotSelector(device_type) || !ReadCurrentRow(row))
        return;
    m_slot = index;
    // The slot command carries the row's settings; afterwards the editor shows that slot's key
    // colours.
    m_light.SendSlotSelector(device_type, m_mode, LightSettingsFrom(row), index);
    m_keyColours.ShowSet(index);
}

// Returns true for every control of the page, whatever the code; the palette acts only on
// ColourChosen, the boxes on EditTextChanged, and the rest on ClickOrChange.
bool LightPage::OnNotify(int control, int code)
{
    if (control == View::ModeList) {
        if (code == ClickOrChange)
            SelectLightMode(true);
        return true;
    }
    if (control == View::KeyboardView) {
        if (code == ClickOrChange)
            OnKeyboardClick();
        return true;
    }
    if (control == View::Palette) {
        if (code == ColourChosen)
            OnColourChosen(m_page.GetPaletteColour());
        return true;
    }
    if (Within(control, View::RedBox, 3)) {
        if (code == EditTextChanged)
            OnColourBoxText(control, m_page.GetText(control));
        return true;
    }
    // This inclusive range also takes in the gap ids between area rows; OnAreaButton drops those.
    const bool area = control >= View::FirstAreaButton && control <= View::LastAreaButton;
    const bool preset = control >= View::FirstPreset && control <= View::LastPreset;
    const bool index_button = Within(control, View::FirstRowButton, View::ColourRowButtons)
                              || Within(control, View::SecondRowButton, View::ColourRowButtons);
    const bool mine = area || preset || index_button || Within(control, View::RedSlider, 3)
                      || control == View::BrightnessSlider || control == View::SpeedSlider
                      || control == View::LeftButton || control == View::RightButton
                      || control == View::SlotSelector || control == View::MulticolourBox;
    if (!mine || code != ClickOrChange)
        return mine;
    if (area)
        OnAreaButton(control);
    else if (preset)
        OnColourChosen(*PresetColour(control));
    else if (index_button)
        OnColourIndexButton(control);
    else if (Within(control, View::RedSlider, 3))
        OnColourSlider(control, m_page.GetSliderPos(control));
    else if (control == View::BrightnessSlider)
        OnBrightness(m_page.GetSliderPos(control));
    else if (control == View::SpeedSlider)
        OnSpeed(m_page.GetSliderPos(control));
    else if (control == View::LeftButton || control == View::RightButton)
        OnDirection(control == View::LeftButton);
    else if (control == View::SlotSelector)
        OnSlotSelected(m_page.GetSlotIndex());
    else
        OnMulticolour(m_page.GetCheck(View::MulticolourBox));
    return true;
}

} // namespace corvane
