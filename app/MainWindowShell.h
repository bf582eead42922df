#pragma once

#include "tarnui/platform/WinTypes.h"

namespace TarnUI {
class MWindow;
}

namespace corvane {

// The tray icon and the close behaviour, which the main window calls on but does not own.
class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;
    // Start-up's tray step, once the window exists.
    virtual void AddTrayIcon(TarnUI::MWindow& window) = 0;
    virtual void RemoveTrayIcon() = 0;
    // Message 1690: lParam is the mouse message on the icon.
    virtual void OnTrayCallback(tarn::LPARAM mouseMessage) = 0;
    // The close button: hide to the tray, ask, or end the program.
    virtual void OnCloseButton() = 0;
    // WM_COMMAND 200: the close-behaviour dialog.
    virtual void AskCloseBehaviour() = 0;
    // The close button's tooltip text: 171 when closing hides the window, 172 when it exits.
    virtual int CloseTooltipText() = 0;
};

} // namespace corvane
