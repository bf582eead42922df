#pragma once

#include "tarnui/platform/CString.h"
#include "tarnui/platform/ShellTray.h"

#include <filesystem>

namespace corvane {

class Language;

// The program's icon in the tray, owned by the main window: a left click or a double click
// brings the window back, a right click opens the menu whose items arrive at the window as
// WM_COMMAND CloseBehaviourCommand and ExitCommand.
class TrayIcon {
public:
    static constexpr tarn::UINT Id = 109;
    static constexpr tarn::UINT CloseBehaviourCommand = 200;
    static constexpr tarn::UINT ExitCommand = 100;

    TrayIcon(tarn::HWND owner, const Language& language);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // The picture is the skin's icon file; the tip is cut to the tip field. False when no tray
    // took it: EnsureShown tries again later.
    bool Add(const std::filesystem::path& iconFile, const tarn::CString& tip);
    // Adds it again when the first try found no tray (a tray started after the program).
    bool EnsureShown();
    void Remove();
    bool Shown() const { return m_shown; }
    // Whether hiding the window leaves a way back to it: the icon sits in a running tray.
    bool Docked() const;

    // The tray callback message (WindowMessage::TrayCallback); mouse is its lParam.
    void OnCallback(tarn::LPARAM mouse);
    // Foreground, shown normally, updated and raised: also brings back a minimised window.
    static void Restore(tarn::HWND window);

private:
    void ShowMenu();

    tarn::HWND m_owner;
    const Language& m_language;
    tarn::NOTIFYICONDATAW m_data;
    tarn::HICON m_icon = nullptr;
    bool m_shown = false;
};

} // namespace corvane
