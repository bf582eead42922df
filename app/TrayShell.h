#pragma once

#include "app/CloseBehaviour.h"
#include "app/MainWindowShell.h"
#include "app/TrayIcon.h"

#include <memory>

namespace corvane {

class KeyboardDlg;

// The tray icon and the close behaviour behind the main window's shell calls. Build it before
// the main window and hand it to ProgramWindowHost; the icon comes with the window's start-up.
class TrayShell : public MainWindowShell, public CloseHost {
public:
    TrayShell(const SettingsFile& settings, const Language& language, tarn::CString deviceName);
    ~TrayShell() override;

    void AddTrayIcon(TarnUI::MWindow& window) override;
    void RemoveTrayIcon() override;
    void OnTrayCallback(tarn::LPARAM mouseMessage) override;
    void OnCloseButton() override;
    void AskCloseBehaviour() override;
    int CloseTooltipText() override;

private:
    void EndProgram() override;
    void ClosePopups() override;
    void SetCloseTooltip(const tarn::CString& text) override;

    const SettingsFile& m_settings;
    const Language& m_language;
    tarn::CString m_deviceName;
    KeyboardDlg* m_window = nullptr;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<CloseBehaviour> m_behaviour;
};

} // namespace corvane
