/*
 * Keeps the owner window's one tray icon: the constructor fills the shell record once, Add loads
 * the picture and tip into it and registers it, EnsureShown registers the same record again, and
 * Remove takes it away. Mouse messages on the icon come back to the owner as the tray callback,
 * which OnCallback turns into a restore or the menu.
 */
#include "app/TrayIcon.h"

#include "app/Language.h"
#include "app/WindowMessages.h"
#include "tarnui/platform/Menu.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>

namespace corvane {

using namespace tarn;

TrayIcon::TrayIcon(HWND owner, const Language& language) : m_owner(owner), m_language(language)
{
    m_data.hWnd = owner;
    m_data.uID = Id;
    m_data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_data.uCallbackMessage = WindowMessage::TrayCallback;
}

TrayIcon::~TrayIcon()
{
    // The icon leaves the tray before its picture handle is destroyed.
    Remove();
    if (m_icon)
        DestroyIcon(m_icon);
}

bool TrayIcon::Add(const std::filesystem::path& iconFile, const CString& tip)
{
    // Already in the tray, so a new tip passed here is not applied.
    if (m_shown)
        return true;
    // The file is read only once, at 48 by 48 pixels; a failed load leaves null, so a later Add
    // made while unshown tries the file again.
    if (!m_icon) {
        m_icon = static_cast<HICON>(
            LoadImageW(nullptr, CString::FromUtf8(iconFile.string()).GetString(), IMAGE_ICON, 48, 48, LR_LOADFROMFILE));
    }
    m_data.hIcon = m_icon;
    const std::wstring_view text(tip.GetString(), static_cast<size_t>(tip.GetLength()));
    // The last slot of the tip field is kept for the terminator; zero-filling first means a
    // shorter tip leaves nothing of an earlier, longer one.
    const size_t n = std::min(text.size(), std::size(m_data.szTip) - 1);
    std::fill(std::begin(m_data.szTip), std::end(m_data.szTip), L'\0');
    std::copy_n(text.begin(), n, m_data.szTip);
    m_shown = Shell_NotifyIconW(NIM_ADD, &m_data) != FALSE;
    return m_shown;
}

bool TrayIcon::EnsureShown()
{
    if (!m_shown && IsWindow(m_owner))
        m_shown = Shell_NotifyIconW(NIM_ADD, &m_data) != FALSE;
    return m_shown;
}

void TrayIcon::Remove()
{
    if (!m_shown)
        return;
    Shell_NotifyIconW(NIM_DELETE, &m_data);
    m_shown = false;
}

bool TrayIcon::Docked() const
{
    return m_shown && Shell_NotifyIconDocked(m_owner, Id);
}

void TrayIcon::OnCallback(LPARAM mouse)
{
    switch (mouse) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Restore(m_owner);
        break;
    case WM_RBUTTONUP:
        ShowMenu();
        break;
    default:
        break;
    }
}

void TrayIcon::Restore(HWND window)
{
    SetForegroundWindow(window);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    BringWindowToTop(window);
}

void TrayIcon::ShowMenu()
{
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    AppendMenuW(menu, MF_STRING, CloseBehaviourCommand, m_language.LoadText(10).GetString());
    AppendMenuW(menu, MF_STRING, ExitCommand, m_language.LoadText(11).GetString());
    POINT at{};
    GetCursorPos(&at);
    // The owner becomes the foreground window before tracking, which the system needs for the menu
    // to close on a click elsewhere; the chosen item is posted to the owner as WM_COMMAND.
    SetForegroundWindow(m_owner);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, m_owner, nullptr);
    DestroyMenu(menu);
}

} // namespace corvane
