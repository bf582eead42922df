#pragma once

#include "keys/FunctionPickerView.h"

namespace TarnUI {
class KeyFuncControl;
}

namespace corvane {

class UiTexts;

// The key page's function picker as key assignment sees it.
class FunctionPickerAdapter : public FunctionPickerView {
public:
    explicit FunctionPickerAdapter(TarnUI::KeyFuncControl& picker) : m_picker(picker) {}

    // Fills the picker and names its media buttons in the current language (their tooltips);
    // called again after a language change.
    void Fill(const UiTexts& texts);

    void SetItemCheckByItemData(int data, int key, int key2) override;
    bool GetCurItemData(PickerEntry& entry) override;

private:
    TarnUI::KeyFuncControl& m_picker;
};

} // namespace corvane
