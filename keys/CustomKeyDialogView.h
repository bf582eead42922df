#pragma once

#include "tarnui/platform/CString.h"

#include <optional>
#include <vector>

namespace corvane {

// One entry of the dialog's category or value list: its text and its data.
struct CustomKeyEntry {
    tarn::CString text;
    int data = 0;
};

// The custom key dialog's window: the key cap, the category list, and beside it either a value
// list or a text input (with a browse button for programs).
class CustomKeyDialogView {
public:
    virtual ~CustomKeyDialogView() = default;
    virtual void SetKeyName(const tarn::CString& name) = 0;
    virtual void FillCategories(const std::vector<CustomKeyEntry>& entries, int selected) = 0;
    // Shows the value list with these entries; -1 selects none.
    virtual void ShowValueList(const std::vector<CustomKeyEntry>& entries, int selected) = 0;
    // Shows the text input under `label` holding `text`, with the browse button when asked.
    virtual void ShowValueInput(const tarn::CString& label, const tarn::CString& text, bool browse) = 0;
    // The dialog's own message box with one button.
    virtual void ShowMessage(const tarn::CString& text, const tarn::CString& title) = 0;
    // The open dialog for a program; nothing when cancelled.
    virtual std::optional<tarn::CString> ChooseProgram(const tarn::CString& title) = 0;
    // Ends the modal run with this result.
    virtual void Close(int result) = 0;
};

} // namespace corvane
