/*
 * Drives the custom key dialog's window through CustomKeyDialogView and stores the chosen function
 * through ConfigStore. Init builds the category list once, and FillValues rebuilds the right-hand
 * side on every category change: either a value list (m_values, with m_value as the selected
 * position) or a text input (m_input). Selections and input edits only update this state. Apply
 * reads that state, writes one key row on layer 0 and closes the view with 1, while Cancel closes
 * it with 0.
 */
#include "keys/CustomKeyDialog.h"

#include "device/Shortcuts.h"
#include "keys/FunctionTables.h"
#include "keys/FunctionText.h"
#include "store/FunctionType.h"
#include "keys/KeyCodes.h"
#include "keys/UiTexts.h"
#include "store/ConfigStore.h"
#include "store/ProfileDisplayName.h"

#include <filesystem>

namespace corvane {

namespace {

constexpr int NoActionsText = 293;

// Text id for a category's caption: the switch-profile category has its own text, every other
// category uses its function caption, and a category without a caption gives 0.
int CategoryText(int category)
{
    if (category == FunctionType::SwitchProfile)
        return CustomKeyDialog::SwitchProfileText;
    return FunctionCaption(category).value_or(0);
}

} // namespace

// Any opening category other than Macro is treated as Shortcut.
CustomKeyDialog::CustomKeyDialog(ConfigStore& store, const UiTexts& texts, CustomKeyDialogView& view, int key_code,
                                 int32_t profile, int category)
    : m_store(store), m_texts(texts), m_view(view), m_key(key_code), m_profile(profile),
      m_category(category == FunctionType::Macro ? FunctionType::Macro : FunctionType::Shortcut)
{
}

void CustomKeyDialog::Init()
{
    m_view.SetKeyName(KeyCodeName(m_key));
    m_categories.clear();
    // The opening category comes first, which is why FillCategories selects position 0; each
    // entry's data holds the category number that SelectCategory reads back.
    for (int category : {m_category, FunctionType::Mouse, FunctionType::Program, FunctionType::WebPage,
                         FunctionType::PasteText, FunctionType::SwitchProfile})
        m_categories.push_back({m_texts.Text(CategoryText(category)), category});
    m_view.FillCategories(m_categories, 0);
    FillValues();
}

void CustomKeyDialog::SelectCategory(int index)
{
    // Out-of-range positions, including -1 for no selection, leave the category and its values
    // unchanged.
    if (index < 0 || static_cast<size_t>(index) >= m_categories.size())
        return;
    m_category = m_categories[static_cast<size_t>(index)].data;
    FillValues();
}

bool CustomKeyDialog::UsesInput() const
{
    return m_category == FunctionType::Program || m_category == FunctionType::WebPage
           || m_category == FunctionType::PasteText;
}

void CustomKeyDialog::FillValues()
{
    // Every category change starts from an empty list and empty input, so text typed for one
    // category never carries over to another.
    m_values.clear();
    m_input = tarn::CString();
    // Input categories show the text input under the category's caption and keep m_value at -1;
    // only the program category gets the browse button.
    if (UsesInput()) {
        m_value = -1;
        m_view.ShowValueInput(m_texts.Text(CategoryText(m_category)), m_input, m_category == FunctionType::Program);
        return;
    }
    switch (m_category) {
    case FunctionType::Macro: {
        std::vector<MacroRecord> macros;
        m_store.GetMacros(macros);
        for (const MacroRecord& m : macros)
            m_values.push_back({FunctionDescription(m_texts, FunctionType::Macro, m.macro_id, m.name), m.macro_id});
        break;
    }
    case FunctionType::Shortcut:
        // Shortcut entries carry their number as data, e.g. n = 3 gives data 3 with the text of
        // ShortcutCaption(3).
        for (int n = 1; n <= ShortcutCount; ++n)
            m_values.push_back({m_texts.Text(ShortcutCaption(n)), n});
        break;
    case FunctionType::Mouse:
        for (const MouseFunction& mouse : FunctionTables::Mouse())
            m_values.push_back({m_texts.Text(mouse.caption_text), mouse.value});
        break;
    case FunctionType::SwitchProfile: {
        std::vector<ProfileRecord> profiles;
        m_store.GetProfiles(profiles);
        const tarn::CString word = m_texts.Text(ProfileWordText);
        // Profile entries carry the profile number as data, under a name built from the stored
        // name, the language and the profile word.
        for (const ProfileRecord& p : profiles)
            m_values.push_back({ProfileDisplayName(p.name, m_texts.Language(), word), p.profile});
        break;
    }
    default:
        break;
    }
    // The first value is preselected when there is one; an empty list, such as one with no stored
    // macros, leaves nothing selected, so Apply refuses.
    m_value = m_values.empty() ? -1 : 0;
    m_view.ShowValueList(m_values, m_value);
}

void CustomKeyDialog::SelectValue(int index)
{
    m_value = index >= 0 && static_cast<size_t>(index) < m_values.size() ? index : -1;
}

bool CustomKeyDialog::SelectValueData(int data)
{
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (m_values[i].data == data) {
            m_value = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void CustomKeyDialog::SetInputText(const tarn::CString& text)
{
    m_input = text;
}

void CustomKeyDialog::Browse()
{
    // Only the program category offers browsing, and a cancelled choice keeps the current input.
    if (m_category != FunctionType::Program)
        return;
    if (const std::optional<tarn::CString> path = m_view.ChooseProgram(m_texts.Text(CategoryText(m_category)))) {
        m_input = *path;
        m_view.ShowValueInput(m_texts.Text(CategoryText(m_category)), m_input, true);
    }
}

int32_t CustomKeyDialog::AddOtherData(tarn::CString& desc)
{
    tarn::CString param;
    switch (m_category) {
    case FunctionType::Program:
        param = m_input;
        // A program's description is its file name, e.g. dir/tool gives tool; a path with no file
        // name part falls back to the full input.
        desc = tarn::CString::FromUtf8(std::filesystem::path(m_input.ToUtf8()).filename().string());
        if (desc.IsEmpty())
            desc = m_input;
        break;
    case FunctionType::WebPage:
    case FunctionType::PasteText:
        desc = m_input;
        break;
    case FunctionType::SwitchProfile: {
        // The selected profile's number becomes the parameter as decimal text, and its stored name
        // becomes the description.
        const int32_t number = m_values[static_cast<size_t>(m_value)].data;
        m_store.GetProfileName(number, desc);
        param = tarn::CString::Formatted(L"%d", number);
        break;
    }
    default:
        // Other categories add no row and answer 0, which Apply treats as a failure.
        return 0;
    }
    return m_store.AddOtherData(desc, param, m_category);
}

bool CustomKeyDialog::Apply()
{
    // Input categories need non-empty text, and list categories need a selected value.
    if (UsesInput() ? m_input.IsEmpty() : m_value < 0)
        return false;
    KeyMacroRecord record;
    record.profile = m_profile;
    record.fn_layer = 0;
    record.key_code = m_key;
    record.macro_type = m_category;
    // These categories store the id of a new other-data row as the key's value; an id of 0 or less
    // aborts before the key row is written.
    if (FunctionType::UsesOtherData(m_category)) {
        record.macro_value = AddOtherData(record.macro_desc);
        if (record.macro_value <= 0)
            return false;
    } else {
        const CustomKeyEntry& value = m_values[static_cast<size_t>(m_value)];
        record.macro_value = value.data;
        record.macro_desc = value.text;
        if (m_category == FunctionType::Macro && m_store.CountMacroActions(value.data) <= 0) {
            m_view.ShowMessage(m_texts.Text(NoActionsText), m_texts.Text(CategoryText(FunctionType::Macro)));
            return false;
        }
    }
    // A refused save keeps the dialog open; only a stored row closes it with 1.
    if (m_store.SaveKeyAssignment(record) <= 0)
        return false;
    m_view.Close(1);
    return true;
}

void CustomKeyDialog::Cancel()
{
    m_view.Close(0);
}

} // namespace corvane
