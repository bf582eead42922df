#pragma once

#include "keys/CustomKeyDialogView.h"

#include <cstdint>
#include <vector>

namespace corvane {

class ConfigStore;
class UiTexts;

// The custom key dialog's logic. It is opened for a macro (category 3) or a shortcut (7); its
// category list then also offers mouse buttons, programs, web pages, texts and profile
// switches, each with its input. Apply stores one row for the key and closes with 1.
class CustomKeyDialog {
public:
    // New texts of the categories this dialog adds.
    static constexpr int SwitchProfileText = 213;
    static constexpr int BrowseText = 214;
    static constexpr int ProfileWordText = 65;

    CustomKeyDialog(ConfigStore& store, const UiTexts& texts, CustomKeyDialogView& view, int key_code, int32_t profile,
                    int category);

    // Fills the window: key name, categories with the opening one selected, its values.
    void Init();
    // A selection in the category list, by position.
    void SelectCategory(int index);
    // A selection in the value list, by position; -1 for none.
    void SelectValue(int index);
    // Selects the value whose data is `data`; false when the list has none.
    bool SelectValueData(int data);
    // The text input changed (program path, address or text).
    void SetInputText(const tarn::CString& text);
    // The browse button: a chosen program becomes the input.
    void Browse();
    // Stores the chosen function. False, with the dialog still open, when nothing is chosen, the
    // macro has no actions (told by a message), or the store refused it.
    bool Apply();
    void Cancel();

    int Category() const { return m_category; }
    const std::vector<CustomKeyEntry>& Categories() const { return m_categories; }
    const std::vector<CustomKeyEntry>& Values() const { return m_values; }

private:
    void FillValues();
    bool UsesInput() const;
    // The row's value for categories 8 .. 11: the id of a new other-data row, 0 when none.
    int32_t AddOtherData(tarn::CString& desc);

    ConfigStore& m_store;
    const UiTexts& m_texts;
    CustomKeyDialogView& m_view;
    int m_key;
    int32_t m_profile;
    int m_category;
    std::vector<CustomKeyEntry> m_categories;
    std::vector<CustomKeyEntry> m_values;
    int m_value = -1;
    tarn::CString m_input;
};

} // namespace corvane
