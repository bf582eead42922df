#pragma once

#include "tarnui/platform/CString.h"
#include "tarnui/platform/WinTypes.h"

namespace corvane {

class Language;
class SettingsFile;
class TrayIcon;

// What the main window lends to the close behaviour.
class CloseHost {
public:
    virtual ~CloseHost() = default;
    // The program's exit path (ExitNow): ReleaseAll, the filter's table cleared, the tray icon
    // removed, every thread joined, exit status 0. Does not return in the program.
    virtual void EndProgram() = 0;
    // Closes the program's pop-ups (the custom key dialog, open lists) before a dialog of ours.
    virtual void ClosePopups() = 0;
    virtual void SetCloseTooltip(const tarn::CString& text) = 0;
};

// The close button under the remembered close behaviour (exit_mode 0 ask, 1 hide to the tray,
// 2 end the program), the tray icon's clicks and menu commands.
class CloseBehaviour {
public:
    static constexpr unsigned CloseButton = 41;
    enum Mode { Ask = 0, HideToTray = 1, EndProgram = 2 };

    CloseBehaviour(tarn::HWND mainWindow, const SettingsFile& settings, const Language& language, TrayIcon& tray,
                   CloseHost& host);

    // A click on the close button.
    void OnCloseClick();
    // The tray callback and the tray menu's commands; false for any other message.
    bool OnWindowMessage(tarn::UINT msg, tarn::WPARAM wparam, tarn::LPARAM lparam);
    // The tray menu's first item: pop-ups closed, the prompt, the close button's tooltip updated.
    void AskFromTray();
    // The close button's tooltip for the stored behaviour: text 172 when it ends the program, else 171.
    static int CloseTooltipText(const SettingsFile& settings);
    tarn::CString CloseTooltip() const;

private:
    // Shows the prompt modally over the main window.
    void Prompt();

    tarn::HWND m_window;
    const SettingsFile& m_settings;
    const Language& m_language;
    TrayIcon& m_tray;
    CloseHost& m_host;
};

} // namespace corvane
