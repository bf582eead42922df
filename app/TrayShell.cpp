/*
 * Builds the tray icon and the close behaviour once the main window exists and passes the window's
 * shell calls on to them. Calls made before AddTrayIcon do nothing, except the close button, which
 * then ends the program at once.
 */
#include "app/TrayShell.h"

#include "app/KeyboardDlg.h"
#include "app/MainWindowIds.h"
#include "platform/SettingsFile.h"
#include "tarnui/core/Manager.h"

namespace corvane {

TrayShell::TrayShell(const SettingsFile& settings, const Language& language, tarn::CString deviceName)
    : m_settings(settings), m_language(language), m_deviceName(std::move(deviceName))
{
}

TrayShell::~TrayShell() = default;

void TrayShell::AddTrayIcon(TarnUI::MWindow& window)
{
    // Null when the window is not a KeyboardDlg; ending, closing popups and setting the tooltip
    // then do nothing.
    m_window = dynamic_cast<KeyboardDlg*>(&window);
    m_tray = std::make_unique<TrayIcon>(window.GetSafeHwnd(), m_language);
    // Made after the icon because it keeps a reference to it; declared after m_tray, it is also
    // destroyed first.
    m_behaviour = std::make_unique<CloseBehaviour>(window.GetSafeHwnd(), m_settings, m_language, *m_tray, *this);
    const std::filesystem::path skin(TarnUI::Manager::GetSkinFolder().ToUtf8());
    // A failed add leaves the icon unshown.
    m_tray->Add(skin / "Corvane.ico", m_deviceName);
}

void TrayShell::RemoveTrayIcon()
{
    if (m_tray)
        m_tray->Remove();
}

void TrayShell::OnTrayCallback(tarn::LPARAM mouseMessage)
{
    if (m_tray)
        m_tray->OnCallback(mouseMessage);
}

void TrayShell::OnCloseButton()
{
    if (m_behaviour)
        m_behaviour->OnCloseClick();
    else
        EndProgram();
}

void TrayShell::AskCloseBehaviour()
{
    if (m_behaviour)
        m_behaviour->AskFromTray();
}

int TrayShell::CloseTooltipText()
{
    return CloseBehaviour::CloseTooltipText(m_settings);
}

void TrayShell::EndProgram()
{
    if (m_window)
        m_window->ExitNow();
}

void TrayShell::ClosePopups()
{
    if (m_window)
        m_window->ClosePopups();
}

void TrayShell::SetCloseTooltip(const tarn::CString& text)
{
    if (!m_window)
        return;
    if (TarnUI::MControl* close = m_window->GetControl(MainId::CloseButton))
        close->SetTooltip(text.GetString());
}

} // namespace corvane
