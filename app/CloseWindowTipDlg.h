#pragma once

#include "tarnui/windows/MDialog.h"

namespace corvane {

class Language;
class SettingsFile;

// Asks what the close button does from now on: hide to the tray (exit_mode 1) or end the
// program (2). Only its button stores the choice; any other way of closing stores nothing.
class CloseWindowTipDlg : public TarnUI::MDialog {
public:
    static constexpr const wchar_t* Caption = L"CloseWindowTipDlg";
    static constexpr int Width = 360;
    static constexpr int Height = 200;
    enum Control : unsigned { Title = 30, HideToTray = 31, EndProgram = 32, Apply = 33 };

    CloseWindowTipDlg(const SettingsFile& settings, const Language& language);

    // Centred over the owner; answers ShowModal's result (kDoOK after the button).
    unsigned Ask(tarn::HWND owner);

    int OnInitDialog() override;
    void InitUI(tarn::CRect client) override;
    tarn::LRESULT OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam) override;

private:
    const SettingsFile& m_settings;
    const Language& m_language;
};

} // namespace corvane
