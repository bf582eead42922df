/*
 * Controls the macro page. It keeps m_entries in the same order as the view's macro list, with
 * m_selected indexing both, and m_events holding the shown macro's events. OnCommand routes
 * buttons and menu commands to handlers that change ConfigStore first and then update the list and
 * view; changes that affect key playback end with KeyAssignment::ApplyKeyChanges. Recording takes
 * the keyboard through MacroCapture, feeds each hook key to MacroRecorder into m_events and stores
 * them on stop. The key box watches raw keys only between KeyBoxBegin and KeyBoxEnd, and m_capture
 * decides where incoming keys go.
 */
#include "keys/MacroPage.h"

#include "keys/FunctionText.h"
#include "store/FunctionType.h"
#include "keys/KeyAssignment.h"
#include "keys/MacroFile.h"
#include "keys/MacroPageView.h"
#include "keys/UiTexts.h"
#include "keys/VirtualKeyName.h"
#include "store/ConfigStore.h"
#include "tarnui/platform/Numbers.h"

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

// Ids of texts looked up through UiTexts for the page's messages and its menu entry.
constexpr int RefusalTitle = 33;
constexpr int CopyAgainText = 32;
constexpr int EmptyNameText = 330;
constexpr int BlockedNameText = 621;
constexpr int NoSelectionText = 540;
constexpr int NoSelectionCaption = 541;
// Bounds that StorePlayback clamps the typed repeat count into.
constexpr int MinRepeat = 1;
constexpr int MaxRepeat = 99;
// Delay that is stored, and given to the recorder, whenever the delay mode is not the fixed one.
constexpr int32_t DefaultDelay = 10;
// Raw key messages that mark a release when raw keys are appended during recording.
constexpr int KeyUp = 257;
constexpr int SystemKeyUp = 261;

} // namespace

MacroPage::MacroPage(ConfigStore& store, const UiTexts& texts, const KeyNameProvider& names, MacroPageView& view,
                     MacroCapture& capture, KeyAssignment& keys, std::function<bool(const tarn::CString&)> blocked)
    : m_store(store), m_texts(texts), m_names(names), m_view(view), m_captureSide(capture), m_keys(keys),
      m_blocked(std::move(blocked)), m_recorder(names)
{
}

MacroPage::~MacroPage()
{
    // The keyboard must never stay taken after the page is gone.
    if (m_capture == Capture::Recording)
        m_captureSide.StopCapture();
    if (m_rawWatching)
        m_captureSide.StopRawWatch();
}

tarn::CString MacroPage::ShownName(const tarn::CString& name) const
{
    return FunctionDescription(m_texts, FunctionType::Macro, 0, name);
}

// Starts from an empty page with the controls disabled, so an empty store leaves the page that
// way. Otherwise the first stored macro is selected and shown.
void MacroPage::Load()
{
    m_view.ResetMacros();
    m_entries.clear();
    m_selected = -1;
    m_events.clear();
    m_selectedEvent = -1;
    m_marked = 0;
    ShowEvents();
    m_view.EnableControls(false);
    std::vector<MacroRecord> macros;
    m_store.GetMacros(macros);
    for (const MacroRecord& m : macros)
        AddEntry(m.name, m.macro_id);
    if (m_entries.empty())
        return;
    Select(0);
    ShowMacro(m_entries.front().macro);
    m_view.EnableControls(true);
}

// Appends to m_entries and to the view together, so an index into one always names the same macro
// in the other.
void MacroPage::AddEntry(const tarn::CString& name, int32_t macro)
{
    const tarn::CString shown = ShownName(name);
    m_entries.push_back({shown, macro});
    m_view.AddMacro(shown, macro);
}

void MacroPage::Select(int index)
{
    m_selected = index;
    m_view.SetMacroSel(index);
}

// Goes through OnListSelect, so while recording nothing changes even though true is answered.
bool MacroPage::SelectMacro(int32_t macro)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].macro == macro) {
            OnListSelect(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void MacroPage::ShowEvents()
{
    m_view.ShowEvents(m_events, m_selectedEvent);
}

// Puts the editor back to its defaults: key input, repeat 1, recorded delays, and a fixed delay of
// 10 that is disabled. It also drops the mark, so the copy-again menu is offered only until
// another macro is shown.
void MacroPage::ClearPage()
{
    m_events.clear();
    m_selectedEvent = -1;
    ShowEvents();
    m_view.ShowEditorInput(RadioKey);
    m_view.SetKeyBoxText(tarn::CString());
    m_view.SetRepeatText(L"1");
    m_view.SetDelayMode(MacroRecorder::RecordedDelays);
    m_view.SetFixedDelayText(L"10");
    m_view.EnableFixedDelay(false);
    m_marked = 0;
}

void MacroPage::ShowMacro(int32_t macro)
{
    ClearPage();
    MacroRecord m;
    if (!m_store.GetMacro(macro, m))
        return;
    m_view.SetRepeatText(tarn::CString::Formatted(L"%d", m.play_times));
    // A stored mode outside 1 to 3 leaves the recorded-delays default that ClearPage set.
    if (m.delay_type >= MacroRecorder::RecordedDelays && m.delay_type <= MacroRecorder::FixedDelay)
        m_view.SetDelayMode(m.delay_type);
    if (m.delay_type == MacroRecorder::FixedDelay) {
        m_view.EnableFixedDelay(true);
        m_view.SetFixedDelayText(tarn::CString::Formatted(L"%d", m.delay_time));
    }
    m_store.GetMacroEvents(macro, m_events);
    ShowEvents();
}

void MacroPage::OnListSelect(int index)
{
    // The shown events are the ones being recorded, so the selection cannot change until recording
    // stops.
    if (m_capture == Capture::Recording)
        return;
    // An index outside the list, such as -1, clears the page and disables the controls.
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        Select(-1);
        ClearPage();
        m_view.EnableControls(false);
        return;
    }
    Select(index);
    ShowMacro(m_entries[static_cast<size_t>(index)].macro);
    m_view.EnableControls(true);
}

void MacroPage::OnListRightClick()
{
    if (m_marked != 0)
        m_view.OfferMenu(m_texts.Text(CopyAgainText), CommandCopyAgain);
}

bool MacroPage::OnCommand(int command)
{
    switch (command) {
    case ButtonNew: case CommandNew: New(); return true;
    case ButtonDelete: case CommandDelete: Delete(); return true;
    case ButtonCopy: case CommandCopy: MarkAndCopy(); return true;
    case CommandCopyAgain: CopyMarked(); return true;
    case ButtonImport: case CommandImport: Import(); return true;
    case ButtonExport: case CommandExport: Export(); return true;
    case ButtonRename: case CommandRename: StartRename(); return true;
    // Choosing the key input also empties the key box; the number input keeps what it shows.
    case RadioKey: case RadioNumber:
        m_view.ShowEditorInput(command);
        if (command == RadioKey)
            m_view.SetKeyBoxText(tarn::CString());
        return true;
    case RadioChoice: m_view.ShowEditorInput(command); return true;
    // Only the buttons change: the mode is stored with the repeat count.
    case ModeButton1: case ModeButton2: m_view.EnableFixedDelay(false); return true;
    case ModeButton3: m_view.EnableFixedDelay(true); return true;
    case ButtonRecord: StartRecording(); return true;
    case ButtonStop: StopRecording(); return true;
    case ButtonUp: MoveEvent(true); return true;
    case ButtonDown: MoveEvent(false); return true;
    case ButtonRemove: RemoveEvent(); return true;
    case ButtonStore: StoreEvents(); return true;
    default: return false;
    }
}

// Tries "base 1", "base 2" and so on, skipping any candidate equal to a listed text: with "X 1"
// and "X 2" listed, base "X" gives "X 3". After MaxNewNumber - 1 taken numbers it answers "base
// 1000" without checking it.
tarn::CString MacroPage::FreeName(const tarn::CString& base) const
{
    for (int n = 1; n < MaxNewNumber; ++n) {
        const tarn::CString name = tarn::CString::Formatted(L"%s %d", base.GetString(), n);
        if (std::none_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.text == name; }))
            return name;
    }
    return tarn::CString::Formatted(L"%s %d", base.GetString(), MaxNewNumber);
}

int32_t MacroPage::New()
{
    const tarn::CString name = FreeName(m_texts.Text(MacroWordText));
    const int32_t macro = m_store.AddMacro(name);
    if (macro <= 0)
        return 0;
    AddEntry(name, macro);
    // The new entry is last in the list, and selecting it shows the new, empty macro.
    OnListSelect(static_cast<int>(m_entries.size()) - 1);
    return macro;
}

int32_t MacroPage::MarkAndCopy()
{
    // With no selection the mark becomes 0 and nothing is copied.
    m_marked = SelectedMacro();
    return CopyMarked();
}

int32_t MacroPage::CopyMarked()
{
    return m_marked != 0 ? CopyOf(m_marked) : 0;
}

int32_t MacroPage::CopyOf(int32_t source)
{
    MacroRecord m;
    if (!m_store.GetMacro(source, m))
        return 0;
    // The copy is named after the source with " -" added, so "Combo" gives "Combo - 1" when that
    // name is free.
    tarn::CString base = m.name;
    base += L" -";
    MacroRecord copy = m;
    copy.name = FreeName(base);
    // The playback settings come along in the copied record; the events follow once the new id is
    // known.
    const int32_t macro = m_store.AddMacroWithSettings(copy);
    if (macro <= 0)
        return 0;
    AddEntry(copy.name, macro);
    std::vector<MacroEventRecord> events;
    m_store.GetMacroEvents(source, events);
    for (MacroEventRecord& e : events) {
        // Each event is reassigned to the copy before it is added.
        e.macro_id = macro;
        m_store.AddMacroEvent(e);
    }
    return macro;
}

bool MacroPage::Delete()
{
    const int index = m_selected;
    const int32_t macro = SelectedMacro();
    // The store deletes first, and the list and view change only when that succeeded.
    if (macro == 0 || !m_store.DeleteMacro(macro))
        return false;
    m_entries.erase(m_entries.begin() + index);
    m_view.DeleteMacro(index);
    // The selection moves to the entry before the deleted one, or to -1 when the first entry was
    // deleted.
    Select(index - 1);
    m_events.clear();
    m_selectedEvent = -1;
    ShowEvents();
    // Keys that played the macro are gone with it.
    m_keys.ShowProfileKeys(m_keys.CurrentProfile());
    m_keys.ApplyKeyChanges();
    if (m_selected >= 0)
        ShowMacro(m_entries[static_cast<size_t>(m_selected)].macro);
    if (m_entries.empty())
        m_view.EnableControls(false);
    return true;
}

void MacroPage::StartRename()
{
    if (m_selected >= 0)
        m_view.EditMacroName(m_selected);
}

bool MacroPage::FinishRename(const tarn::CString& text)
{
    const int32_t macro = SelectedMacro();
    if (macro == 0)
        return false;
    int refusal = 0;
    // A blocked name is refused before the empty check, so the blocked message wins when both
    // could apply.
    if (m_blocked && m_blocked(text))
        refusal = BlockedNameText;
    else if (text.IsEmpty())
        refusal = EmptyNameText;
    Entry& entry = m_entries[static_cast<size_t>(m_selected)];
    if (refusal != 0) {
        m_view.ShowMessage(m_texts.Text(refusal), m_texts.Text(RefusalTitle));
        // On refusal, the entry shows the stored name again in its shown form, replacing the text
        // the editor left.
        MacroRecord stored;
        if (m_store.GetMacro(macro, stored))
            entry.text = ShownName(stored.name);
        m_view.SetMacroText(m_selected, entry.text);
        return false;
    }
    if (!m_store.RenameMacro(macro, text))
        return false;
    entry.text = text;
    m_view.SetMacroText(m_selected, entry.text);
    return true;
}

void MacroPage::StorePlayback()
{
    const int32_t macro = SelectedMacro();
    if (macro == 0)
        return;
    MacroRecord m;
    m.macro_id = macro;
    // An out-of-range count is clamped and the box rewritten: 150 is stored and shown as 99, and 0
    // as 1.
    const int typed = tarn::ReadDecimal(m_view.RepeatText().view());
    m.play_times = std::clamp(typed, MinRepeat, MaxRepeat);
    if (m.play_times != typed)
        m_view.SetRepeatText(tarn::CString::Formatted(L"%d", m.play_times));
    m.delay_type = m_view.DelayMode();
    // The fixed-delay box is read only in fixed mode; any other mode stores DefaultDelay.
    m.delay_time = m.delay_type == MacroRecorder::FixedDelay ? tarn::ReadDecimal(m_view.FixedDelayText().view())
                                                            : DefaultDelay;
    m_store.UpdateMacroPlayback(m);
    m_keys.ApplyKeyChanges();
}

bool MacroPage::StartRecording()
{
    const int32_t macro = SelectedMacro();
    if (macro == 0 || m_capture == Capture::Recording)
        return false;
    // The capture starts before any state changes, so a failure leaves the page idle with nothing
    // recorded.
    if (!m_captureSide.StartCapture([this](const HookKey& key) { OnHookKey(key); }))
        return false;
    // The target macro is fixed here, and StoreEvents uses it instead of the selection while
    // recording.
    m_recording = macro;
    m_actions = m_store.CountMacroActions(macro);
    const int mode = m_view.DelayMode();
    m_recorder.Start(mode, mode == MacroRecorder::FixedDelay ? tarn::ReadDecimal(m_view.FixedDelayText().view())
                                                             : DefaultDelay);
    m_view.ShowRecording(true);
    m_capture = Capture::Recording;
    return true;
}

void MacroPage::StopRecording()
{
    if (m_capture != Capture::Recording)
        return;
    m_captureSide.StopCapture();
    m_view.ShowRecording(false);
    // Events are stored while m_capture is still Recording, so they go to m_recording; the mode is
    // reset only afterwards.
    StoreEvents();
    m_view.EnableControls(true);
    m_capture = Capture::Idle;
    m_recorder.Stop();
}

void MacroPage::OnHookKey(const HookKey& key)
{
    if (m_capture != Capture::Recording)
        return;
    if (m_recorder.OnHookKey(key, m_captureSide.NowMs(), m_events))
        ShowEvents();
}

void MacroPage::KeyBoxBegin()
{
    m_view.SetKeyBoxText(tarn::CString());
    m_keyBoxEditing = true;
    // A failed start gets one more try.
    for (int attempt = 0; attempt < 2 && !m_rawWatching; ++attempt)
        m_rawWatching = m_captureSide.StartRawWatch([this](const RawKeyEvent& key) { OnRawKey(key); });
    // The mode becomes KeyBox even when both watch attempts failed; KeyBoxEnd stops a watch only
    // if one started.
    m_capture = Capture::KeyBox;
}

void MacroPage::KeyBoxEnd()
{
    m_keyBoxEditing = false;
    m_capture = Capture::Idle;
    // The desktop's keys are watched only while the box edits.
    if (m_rawWatching) {
        m_captureSide.StopRawWatch();
        m_rawWatching = false;
    }
}

void MacroPage::OnRawKey(const RawKeyEvent& key)
{
    if (!m_keyBoxEditing)
        return;
    // Modifiers are made sided before naming, and a fixed name for the key replaces the system's
    // name. A key with no name at all is dropped.
    const int vk = SidedModifier(static_cast<int>(key.virtual_key));
    tarn::CString name = SystemKeyName(m_names, static_cast<int>(key.virtual_key));
    if (const wchar_t* fixed = FixedKeyName(vk))
        name = fixed;
    if (name.IsEmpty())
        return;
    // During recording the raw key goes to the recorder, with only its delay rule applied. In the
    // key box it becomes the shown name and KeyBoxKey.
    if (m_capture == Capture::Recording) {
        const bool released = key.message == KeyUp || key.message == SystemKeyUp;
        m_recorder.Append(name, vk, released, m_captureSide.NowMs(), m_events);
        ShowEvents();
    } else if (m_capture == Capture::KeyBox) {
        m_view.SetKeyBoxText(name);
        m_keyBoxKey = vk;
    }
}

// Swaps the selected event with its neighbour and keeps it selected: index 2 moved up swaps items
// 1 and 2 and selects 1. A move past either end is refused.
bool MacroPage::MoveEvent(bool up)
{
    const int i = m_selectedEvent;
    const int other = up ? i - 1 : i + 1;
    if (i < 0 || other < 0 || other >= static_cast<int>(m_events.size()) || i >= static_cast<int>(m_events.size()))
        return false;
    std::swap(m_events[static_cast<size_t>(i)], m_events[static_cast<size_t>(other)]);
    m_selectedEvent = other;
    ShowEvents();
    return StoreEvents();
}

bool MacroPage::RemoveEvent()
{
    const int i = m_selectedEvent;
    if (i < 0 || i >= static_cast<int>(m_events.size()))
        return false;
    m_events.erase(m_events.begin() + i);
    // The selection stays at the same index, stepping back at the end: removing index 2 of 3
    // selects 1, and removing the only event leaves -1.
    m_selectedEvent = std::min(i, static_cast<int>(m_events.size()) - 1);
    ShowEvents();
    return StoreEvents();
}

void MacroPage::SetEventDelay(int32_t delay)
{
    if (m_selectedEvent < 0 || m_selectedEvent >= static_cast<int>(m_events.size()))
        return;
    m_events[static_cast<size_t>(m_selectedEvent)].delay_time = delay;
    StoreEvents();
}

bool MacroPage::StoreEvents()
{
    // While recording, the events belong to the macro that recording started with, not the
    // selected one.
    const int32_t macro = m_capture == Capture::Recording ? m_recording : SelectedMacro();
    if (macro == 0)
        return false;
    std::vector<MacroEventRecord> records = m_events;
    // Each record takes the macro id and its position as record_index, so the stored order is the
    // list's order.
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].macro_id = macro;
        records[i].record_index = static_cast<int32_t>(i);
    }
    // True only when the store reports one written row per event; key changes are applied either
    // way.
    const bool stored = m_store.ReplaceMacroEvents(macro, records) == static_cast<int>(records.size());
    m_keys.ApplyKeyChanges();
    return stored;
}

bool MacroPage::Export()
{
    const int32_t macro = SelectedMacro();
    if (macro == 0) {
        m_view.ShowMessage(m_texts.Text(NoSelectionText), m_texts.Text(NoSelectionCaption));
        return false;
    }
    const std::optional<std::filesystem::path> path = m_view.ChooseFile(true, L"Macro (*.xml)", L"*.xml");
    if (!path)
        return false;
    std::error_code ec;
    // An error while checking whether the file exists counts as no file, so no confirmation is
    // asked.
    if (std::filesystem::exists(*path, ec) && !m_view.ConfirmOverwrite(*path))
        return false;
    return MacroFile::Write(m_store, macro, *path);
}

int32_t MacroPage::Import()
{
    const std::optional<std::filesystem::path> path = m_view.ChooseFile(false, L"Macros (*.xml)", L"*.xml");
    if (!path)
        return 0;
    const MacroFile::ImportResult result = MacroFile::Read(m_store, *path);
    if (result.status != MacroFile::Status::Imported)
        return 0;
    // The imported macro is listed at the end but not selected.
    AddEntry(result.name, result.macro);
    return result.macro;
}

} // namespace corvane
