/*
 * Connects the key page's keyboard view, function picker and dialogs to the stored key rows. It
 * keeps the current profile, the Fn layer (left at 0) and the selected key. A keyboard
 * notification takes the selected key, and later picker choices or menu commands apply to that key
 * through ApplyKeyFunction. ApplyKeyFunction saves the row, updates the key's mark, tip and picker
 * highlight, and reloads the software key table. ShowProfileKeys rebuilds the whole view from the
 * store after the custom key dialog and the key reset.
 */
#include "keys/KeyAssignment.h"

#include "keys/FunctionPickerView.h"
#include "keys/FunctionText.h"
#include "store/FunctionType.h"
#include "keys/KeyCodes.h"
#include "keys/KeyPageDialogs.h"
#include "keys/KeyboardKeysView.h"
#include "keys/SoftwareKeyTable.h"
#include "keys/UiTexts.h"
#include "store/ConfigStore.h"

#include <vector>

namespace corvane {

namespace {

constexpr int RefusalTitleText = 366;
constexpr int RefusalText = 365;
constexpr int DefaultFunctionText = 201;
constexpr int DisabledText = 202;
constexpr int MacroText = 206;
constexpr int ShortcutText = 209;
constexpr int ResetKeysTitleText = 166;
constexpr int ResetKeysQuestionText = 165;

} // namespace

KeyAssignment::KeyAssignment(ConfigStore& store, const UiTexts& texts, KeyboardKeysView& keyboard,
                             FunctionPickerView& picker, KeyPageDialogs& dialogs, SoftwareKeyTable& table)
    : m_store(store), m_texts(texts), m_keyboard(keyboard), m_picker(picker), m_dialogs(dialogs), m_table(table)
{
}

// The highlight, every mark and every tip are cleared before the profile's rows for the current
// layer are drawn, so keys without a row show as default.
void KeyAssignment::ShowProfileKeys(int32_t profile)
{
    ClearPickerHighlight();
    m_keyboard.ResetAllItemCheck(0);
    m_keyboard.ResetTipKey();
    std::vector<KeyMacroRecord> rows;
    m_store.GetLayerAssignments(profile, m_fnLayer, rows);
    for (const KeyMacroRecord& row : rows) {
        m_keyboard.SetKeyCheck(row.key_code, 1);
        // A row whose type has no caption still gets its mark but no tip.
        if (const std::optional<int> caption = FunctionCaption(row.macro_type))
            m_keyboard.SetTipKey(row.key_code, m_texts.Text(*caption),
                                 FunctionDescription(m_texts, row.macro_type, row.macro_value, row.macro_desc));
    }
    m_keyboard.Redraw();
}

bool KeyAssignment::OnKeyboardNotify(int code)
{
    // Every notification clears the picker highlight, even one that is then ignored.
    ClearPickerHighlight();
    if (code != NotifyClick && code != NotifyRightClick)
        return false;
    if (!TakeSelectedKey(code == NotifyRightClick))
        return false;
    HighlightPickerFor(m_selectedKey);
    // Only a right-click opens the menu, and its choice arrives later through OnMenuCommand.
    if (code == NotifyRightClick)
        m_dialogs.OpenKeyMenu({{m_texts.Text(DefaultFunctionText), CommandDefault},
                               {m_texts.Text(MacroText), CommandMacro},
                               {m_texts.Text(ShortcutText), CommandShortcut},
                               {m_texts.Text(DisabledText), CommandDisable}});
    return true;
}

bool KeyAssignment::TakeSelectedKey(bool refuseFn)
{
    // The member keeps the view's key even when it is refused: a Fixed key stays selected so that
    // OnPickerNotify refuses it again, and a key of 0 or less makes later picker and menu events
    // do nothing.
    m_selectedKey = m_keyboard.GetSelectedKey();
    if (m_selectedKey <= 0)
        return false;
    // Key 255 may not be changed at all, so its menu is refused as well as the Fn key's.
    if (m_selectedKey == KeyCode::Fixed || (refuseFn && m_selectedKey == KeyCode::Fn)) {
        m_keyboard.ClearSelection();
        Refuse();
        return false;
    }
    return true;
}

void KeyAssignment::Refuse()
{
    m_dialogs.ShowMessage(m_texts.Text(RefusalText), m_texts.Text(RefusalTitleText), KeyPageDialogs::OneButton);
}

void KeyAssignment::HighlightPickerFor(int key_code)
{
    KeyMacroRecord row;
    // Only a Remap row highlights an entry, matched on its three values.
    if (m_store.GetKeyAssignment(m_profile, m_fnLayer, key_code, row) && row.macro_type == FunctionType::Remap)
        m_picker.SetItemCheckByItemData(row.macro_value, row.macro_value2, row.macro_value3);
}

void KeyAssignment::ClearPickerHighlight()
{
    m_picker.SetItemCheckByItemData(0, 0, 0);
}

void KeyAssignment::OnPickerNotify()
{
    // A picker choice on the fixed key only shows the refusal.
    if (m_selectedKey == KeyCode::Fixed) {
        Refuse();
        return;
    }
    PickerEntry entry;
    if (m_selectedKey <= 0 || !m_picker.GetCurItemData(entry))
        return;
    KeyMacroRecord record;
    // Entry codes below PickerCodeStart are plain remaps, e.g. data 42 gives Remap and data 512
    // gives PickerCode.
    record.macro_type = entry.data < PickerCodeStart ? FunctionType::Remap : FunctionType::PickerCode;
    record.macro_value = entry.data;
    record.macro_value2 = entry.key;
    record.macro_value3 = entry.key2;
    record.macro_desc = entry.name;
    ApplyKeyFunction(record);
}

void KeyAssignment::OnMenuCommand(int command)
{
    if (m_selectedKey <= 0)
        return;
    switch (command) {
    case CommandDefault:
        // An empty record restores the default function; the store then answers below 1, so
        // ApplyKeyFunction removes the key's mark and tip.
        ApplyKeyFunction({});
        ClearPickerHighlight();
        break;
    case CommandDisable: {
        KeyMacroRecord record;
        record.macro_type = FunctionType::Disabled;
        // Disabled rows store value 1 and the disabled text, but their tip shows only the caption.
        record.macro_value = 1;
        record.macro_desc = m_texts.Text(DisabledText);
        ApplyKeyFunction(record);
        ClearPickerHighlight();
        break;
    }
    case CommandMacro:
    case CommandShortcut: {
        const int category = command == CommandMacro ? FunctionType::Macro : FunctionType::Shortcut;
        // The dialog writes its own row, so on result 1 the view is reloaded from the store and
        // the table reapplied; any other result changes nothing.
        if (m_dialogs.RunCustomKeyDialog(m_selectedKey, m_profile, category) == 1) {
            ShowProfileKeys(m_profile);
            ApplyKeyChanges();
        }
        break;
    }
    default:
        break;
    }
}

int32_t KeyAssignment::ApplyKeyFunction(KeyMacroRecord record)
{
    // Profile, key and layer always come from the current state, whatever the caller set.
    record.profile = m_profile;
    record.key_code = m_selectedKey;
    record.fn_layer = m_fnLayer;
    const int32_t stored = m_store.SaveKeyAssignment(record);
    // A result below 1 means no row: the key loses its mark, tip, selection and picker highlight.
    if (stored < 1) {
        m_keyboard.SetTipKey(m_selectedKey, {}, {});
        m_keyboard.SetKeyCheck(m_selectedKey, 0);
        m_keyboard.ClearSelection();
        m_keyboard.Redraw();
        ClearPickerHighlight();
    } else {
        m_keyboard.SetKeyCheck(m_selectedKey, 1);
        m_keyboard.Redraw();
        if (const std::optional<int> caption = FunctionCaption(record.macro_type)) {
            const bool disabled = record.macro_type == FunctionType::Disabled;
            m_keyboard.SetTipKey(m_selectedKey, m_texts.Text(*caption), disabled ? tarn::CString() : record.macro_desc);
        }
        if (record.macro_type == FunctionType::Remap || record.macro_type == FunctionType::PickerCode)
            m_picker.SetItemCheckByItemData(record.macro_value, record.macro_value2, record.macro_value3);
    }
    // The software key table is reloaded after every attempt, whether or not a row was stored.
    ApplyKeyChanges();
    return stored;
}

void KeyAssignment::ApplyKeyChanges()
{
    m_table.ApplySoftwareKeyTable(m_profile, m_fnLayer);
}

bool KeyAssignment::RestoreProfileKeys()
{
    // Answer 2 (No, or any other close) keeps every assignment.
    if (m_dialogs.ShowMessage(m_texts.Text(ResetKeysQuestionText), m_texts.Text(ResetKeysTitleText),
                              KeyPageDialogs::YesNo)
        == 2)
        return false;
    // Every row of the profile is deleted, and then the view and key table are rebuilt from the
    // empty set.
    m_store.DeleteProfileAssignments(m_profile);
    ShowProfileKeys(m_profile);
    ApplyKeyChanges();
    return true;
}

} // namespace corvane
