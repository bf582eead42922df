/*
 * Carries out the main window's close button and tray messages according to exit_mode in the
 * settings. In Ask mode it shows CloseWindowTipDlg and then rereads the stored mode. HideToTray
 * puts the window in the tray, or minimises it when no tray is docked. Any other mode ends the
 * program through the host.
 */
#include "app/CloseBehaviour.h"

#include "app/CloseWindowTipDlg.h"
#include "app/Language.h"
#include "app/TrayIcon.h"
#include "app/WindowMessages.h"
#include "platform/SettingsFile.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinUser.h"

namespace corvane {

using namespace tarn;

CloseBehaviour::CloseBehaviour(HWND mainWindow, const SettingsFile& settings, const Language& language, TrayIcon& tray,
                               CloseHost& host)
    : m_window(mainWindow), m_settings(settings), m_language(language), m_tray(tray), m_host(host)
{
}

void CloseBehaviour::OnCloseClick()
{
    int mode = m_settings.ReadSetting(L"exit_mode");
    if (mode == Ask) {
        Prompt();
        // Reread because only the prompt's button writes a new mode; otherwise the value is still
        // Ask.
        mode = m_settings.ReadSetting(L"exit_mode");
    }
    if (mode == HideToTray) {
        // Without a tray a hidden window could not be got back: it goes to the taskbar instead.
        m_tray.EnsureShown();
        ShowWindow(m_window, m_tray.Docked() ? SW_HIDE : SW_MINIMIZE);
        return;
    }
    // Ending the program, also when the prompt was closed without its button.
    m_host.EndProgram();
}

bool CloseBehaviour::OnWindowMessage(UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WindowMessage::TrayCallback) {
        m_tray.OnCallback(lparam);
        return true;
    }
    if (msg != WM_COMMAND)
        return false;
    // wparam is compared whole, so a command whose high word is not zero matches no case and
    // returns false.
    switch (wparam) {
    case TrayIcon::CloseBehaviourCommand:
        AskFromTray();
        return true;
    case TrayIcon::ExitCommand:
        m_host.EndProgram();
        return true;
    default:
        return false;
    }
}

int CloseBehaviour::CloseTooltipText(const SettingsFile& settings)
{
    // Any value other than 2, Ask included, picks the hide text 171.
    return settings.ReadSetting(L"exit_mode") == EndProgram ? 172 : 171;
}

CString CloseBehaviour::CloseTooltip() const { return m_language.LoadText(CloseTooltipText(m_settings)); }

void CloseBehaviour::AskFromTray()
{
    m_host.ClosePopups();
    Prompt();
    // The prompt may have changed exit_mode, so the tooltip is rebuilt after it.
    m_host.SetCloseTooltip(CloseTooltip());
}

void CloseBehaviour::Prompt()
{
    CloseWindowTipDlg prompt(m_settings, m_language);
    prompt.Ask(m_window);
    // Ask returns without a window when Create fails, so only a created window is destroyed.
    if (prompt.GetSafeHwnd())
        prompt.DestroyWindow();
}

} // namespace corvane
