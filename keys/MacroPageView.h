#pragma once

#include "store/StoreRecords.h"
#include "tarnui/platform/CString.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace corvane {

// The macro page's controls as its controller drives them: the macro list (198), the event list,
// the event editor, the playback controls and the buttons, with the page's message boxes and
// file dialogs.
class MacroPageView {
public:
    virtual ~MacroPageView() = default;

    // Macro list: entries carry the macro id as data.
    virtual void ResetMacros() = 0;
    virtual void AddMacro(const tarn::CString& text, int32_t macro) = 0;
    virtual void DeleteMacro(int index) = 0;
    virtual void SetMacroText(int index, const tarn::CString& text) = 0;
    virtual void SetMacroSel(int index) = 0; // -1 for none
    // Opens the list's in-place editor on an entry.
    virtual void EditMacroName(int index) = 0;
    // The right-click pop-up menu at the mouse with one entry.
    virtual void OfferMenu(const tarn::CString& text, int command) = 0;

    // Event list: the items in order and the selected one (-1 for none).
    virtual void ShowEvents(const std::vector<MacroEventRecord>& items, int selected) = 0;

    // Event editor: input 201 key box, 202 choice list (first entry), 203 number box; the
    // others hidden. The key box's text is what it shows.
    virtual void ShowEditorInput(int button) = 0;
    virtual void SetKeyBoxText(const tarn::CString& text) = 0;

    // Playback controls.
    virtual tarn::CString RepeatText() = 0;
    virtual void SetRepeatText(const tarn::CString& text) = 0;
    virtual int DelayMode() = 0; // the checked button's mode, 1 .. 3
    virtual void SetDelayMode(int mode) = 0;
    virtual tarn::CString FixedDelayText() = 0;
    virtual void SetFixedDelayText(const tarn::CString& text) = 0;
    virtual void EnableFixedDelay(bool enable) = 0;

    // The page's controls as a whole, and the start button swapped for the stop button (the
    // other controls disabled) while recording.
    virtual void EnableControls(bool enable) = 0;
    virtual void ShowRecording(bool recording) = 0;

    // The message box with an OK button.
    virtual void ShowMessage(const tarn::CString& text, const tarn::CString& title) = 0;
    // A save or open dialog with one filter; nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseFile(bool save, const tarn::CString& filterName,
                                                            const tarn::CString& pattern) = 0;
    // Asked before an export replaces an existing file; a dialog that already asked answers true.
    virtual bool ConfirmOverwrite(const std::filesystem::path& path) = 0;
};

} // namespace corvane
