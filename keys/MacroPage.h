#pragma once

#include "keys/MacroCapture.h"
#include "keys/MacroRecorder.h"
#include "store/StoreRecords.h"
#include "tarnui/platform/CString.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace corvane {

class ConfigStore;
class KeyAssignment;
class KeyNameProvider;
class MacroPageView;
class UiTexts;

// The macro page: the macro list with new, copy, delete, rename, import and export, the shown
// macro's events with their editing and recording, and its playback settings.
class MacroPage {
public:
    // Buttons and the menu commands (message 1827) that do the same.
    static constexpr int ButtonNew = 208, CommandNew = 600;
    static constexpr int ButtonDelete = 209, CommandDelete = 605;
    static constexpr int ButtonCopy = 210, CommandCopy = 606;
    static constexpr int ButtonImport = 211, CommandImport = 607;
    static constexpr int ButtonExport = 212, CommandExport = 608;
    static constexpr int ButtonRename = 213, CommandRename = 609;
    static constexpr int CommandCopyAgain = 610;
    static constexpr int RadioKey = 201, RadioChoice = 202, RadioNumber = 203;
    static constexpr int ModeButton1 = 216, ModeButton2 = 217, ModeButton3 = 218;
    static constexpr int ButtonRecord = 221, ButtonStop = 222;
    static constexpr int ButtonUp = 226, ButtonDown = 227, ButtonRemove = 228, ButtonStore = 234;

    static constexpr int MacroWordText = 331;
    static constexpr int MaxNewNumber = 1000;

    enum class Capture { Idle = 0, Recording = 1, KeyBox = 2 };

    struct Entry {
        tarn::CString text; // as the list shows it
        int32_t macro = 0;
    };

    // `blocked` tells whether a lower-cased name holds a word names may not contain.
    MacroPage(ConfigStore& store, const UiTexts& texts, const KeyNameProvider& names, MacroPageView& view,
              MacroCapture& capture, KeyAssignment& keys, std::function<bool(const tarn::CString&)> blocked);
    ~MacroPage();
    MacroPage(const MacroPage&) = delete;
    MacroPage& operator=(const MacroPage&) = delete;

    // Empties and fills the list from the store and shows the first macro.
    void Load();
    // A button or menu command of the page; false for one the page does not know.
    bool OnCommand(int command);
    // The list's selection changed (-1 for none).
    void OnListSelect(int index);
    // A right click on the list: while a macro is marked, the offer to copy it again.
    void OnListRightClick();

    // New macro; answers its id, 0 when none was stored.
    int32_t New();
    // Marks the selected macro and copies it; answers the copy's id, 0 for none.
    int32_t MarkAndCopy();
    // Copies the marked macro again.
    int32_t CopyMarked();
    // Deletes the selected macro without asking. False when nothing was deleted.
    bool Delete();
    void StartRename();
    // The in-place editor ended with `text`. False when the name was refused or not stored.
    bool FinishRename(const tarn::CString& text);
    // The repeat-count box's editing ended: the playback settings are stored.
    void StorePlayback();

    // Recording. False when the keyboard could not be taken or no macro is shown.
    bool StartRecording();
    void StopRecording();
    // A key of the hook while recording; the hook takes every key whatever it answers.
    void OnHookKey(const HookKey& key);

    // The key box's editing begins and ends; raw keys arrive between the two.
    void KeyBoxBegin();
    void KeyBoxEnd();
    void OnRawKey(const RawKeyEvent& key);

    // Event editing; each stores the list at once.
    void SelectEvent(int index) { m_selectedEvent = index; }
    bool MoveEvent(bool up);
    bool RemoveEvent();
    // The delay box of the selected item ended its editing.
    void SetEventDelay(int32_t delay);
    // Writes the event list to the store as a whole.
    bool StoreEvents();

    // Macro files through the page's dialogs. Export: false when nothing was written.
    bool Export();
    // Import: the new macro's id, 0 when none was made.
    int32_t Import();

    const std::vector<Entry>& Entries() const { return m_entries; }
    int Selected() const { return m_selected; }
    int32_t SelectedMacro() const { return m_selected >= 0 ? m_entries[static_cast<size_t>(m_selected)].macro : 0; }
    // Selects the entry of `macro`, showing it. False when the list has no such macro.
    bool SelectMacro(int32_t macro);
    const std::vector<MacroEventRecord>& Events() const { return m_events; }
    int SelectedEvent() const { return m_selectedEvent; }
    Capture CaptureMode() const { return m_capture; }
    int32_t Marked() const { return m_marked; }
    int KeyBoxKey() const { return m_keyBoxKey; }
    // The shown name of a stored name.
    tarn::CString ShownName(const tarn::CString& name) const;

private:
    void ShowMacro(int32_t macro);
    void ClearPage();
    void Select(int index);
    tarn::CString FreeName(const tarn::CString& base) const;
    int32_t CopyOf(int32_t macro);
    void AddEntry(const tarn::CString& name, int32_t macro);
    void ShowEvents();

    ConfigStore& m_store;
    const UiTexts& m_texts;
    const KeyNameProvider& m_names;
    MacroPageView& m_view;
    MacroCapture& m_captureSide;
    KeyAssignment& m_keys;
    std::function<bool(const tarn::CString&)> m_blocked;
    MacroRecorder m_recorder;

    std::vector<Entry> m_entries;
    int m_selected = -1;
    std::vector<MacroEventRecord> m_events;
    int m_selectedEvent = -1;
    Capture m_capture = Capture::Idle;
    int m_actions = 0;
    bool m_keyBoxEditing = false;
    bool m_rawWatching = false;
    int m_keyBoxKey = 0;
    int32_t m_marked = 0;
    int32_t m_recording = 0; // the macro being recorded
};

} // namespace corvane
