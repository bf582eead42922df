#pragma once

#include "store/StoreRecords.h"

#include <cstdint>

namespace corvane {

class ConfigStore;
class FunctionPickerView;
class KeyPageDialogs;
class KeyboardKeysView;
class SoftwareKeyTable;
class UiTexts;

// The key page's assignment flow: the keyboard view shows the current profile's functions, the
// user gives a key another one through the picker, the key's menu or the custom key dialog, and
// every change is stored as one row and put into effect through the software key table.
class KeyAssignment {
public:
    // Menu commands of a key's pop-up menu.
    static constexpr int CommandDefault = 606;
    static constexpr int CommandDisable = 607;
    static constexpr int CommandMacro = 608;
    static constexpr int CommandShortcut = 609;
    // Keyboard view notifications that do more than clear the picker's highlight.
    static constexpr int NotifyClick = 2;
    static constexpr int NotifyRightClick = 5;
    static constexpr int PickerCodeStart = 500;

    KeyAssignment(ConfigStore& store, const UiTexts& texts, KeyboardKeysView& keyboard, FunctionPickerView& picker,
                  KeyPageDialogs& dialogs, SoftwareKeyTable& table);

    int32_t CurrentProfile() const { return m_profile; }
    void SetCurrentProfile(int32_t profile) { m_profile = profile; }
    // Always 0: only layer 0 is shown and written.
    int32_t FnLayer() const { return m_fnLayer; }
    int SelectedKey() const { return m_selectedKey; }

    // Loads a profile's assignments into the keyboard view: marks and tips.
    void ShowProfileKeys(int32_t profile);
    // A notification of the keyboard view. True when a click or right-click took a key that may
    // be given another function; false after a refusal or for anything else.
    bool OnKeyboardNotify(int code);
    // Any notification of the function picker: the user chose an entry.
    void OnPickerNotify();
    // A command of the key's pop-up menu.
    void OnMenuCommand(int command);
    // Stores the selected key's new function on the current profile and layer, shows it and puts
    // it into effect. Answers the stored row's id, 0 when the key has its default function.
    int32_t ApplyKeyFunction(KeyMacroRecord record);
    // Reloads the software key table with the current profile's layer.
    void ApplyKeyChanges();
    // The settings page's key reset: after a yes, every key of the current profile goes back to
    // its default. False when the user declined.
    bool RestoreProfileKeys();

private:
    // Takes the view's selected key; false when there is none or it may not be changed.
    bool TakeSelectedKey(bool refuseFn);
    void Refuse();
    void HighlightPickerFor(int key_code);
    void ClearPickerHighlight();

    ConfigStore& m_store;
    const UiTexts& m_texts;
    KeyboardKeysView& m_keyboard;
    FunctionPickerView& m_picker;
    KeyPageDialogs& m_dialogs;
    SoftwareKeyTable& m_table;
    int32_t m_profile = 0;
    int32_t m_fnLayer = 0;
    int m_selectedKey = 0;
};

} // namespace corvane
