#pragma once

#include "keys/CustomKeyDialog.h"
#include "keys/CustomKeyDialogView.h"
#include "tarnui/windows/MDialog.h"

#include <functional>

namespace corvane {

class ConfigStore;
class UiTexts;

// The custom key dialog's window over its logic: the key cap, the category list and beside it
// the value list or, for programs, web pages and texts, an input (programs with a browse button).
class CustomKeyDlg : public TarnUI::MDialog, public CustomKeyDialogView {
public:
    static constexpr const wchar_t* Caption = L"CustomKeyDlg";
    static constexpr int Width = 660;
    static constexpr int Height = 360;
    enum Control : unsigned {
        Title = 30,
        CloseButton = 31,
        KeyCapArea = 32,
        KeyCap = 33,
        CategoryLabel = 34,
        Categories = 35,
        Values = 36,
        InputLabel = 37,
        Input = 38,
        Browse = 39,
        Apply = 40,
    };
    static constexpr int TitleText = 204;
    static constexpr int ApplyText = 22;

    CustomKeyDlg(ConfigStore& store, const UiTexts& texts, int key_code, int32_t profile, int category);

    // Modal over `owner`, centred on it; 1 when a function was stored.
    int Run(tarn::HWND owner);
    CustomKeyDialog& Logic() { return m_logic; }

    // MDialog
    int OnInitDialog() override;
    void InitUI(TarnUI::CRect client) override;
    tarn::LRESULT OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam) override;

    // CustomKeyDialogView
    void SetKeyName(const tarn::CString& name) override;
    void FillCategories(const std::vector<CustomKeyEntry>& entries, int selected) override;
    void ShowValueList(const std::vector<CustomKeyEntry>& entries, int selected) override;
    void ShowValueInput(const tarn::CString& label, const tarn::CString& text, bool browse) override;
    void ShowMessage(const tarn::CString& text, const tarn::CString& title) override;
    std::optional<tarn::CString> ChooseProgram(const tarn::CString& title) override;
    void Close(int result) override;

private:
    void FillCombo(unsigned id, const std::vector<CustomKeyEntry>& entries, int selected);
    void SetVisible(unsigned id, bool visible);
    void SetText(unsigned id, const tarn::CString& text);

    const UiTexts& m_texts;
    CustomKeyDialog m_logic;
    bool m_stored = false;
};

} // namespace corvane
