#pragma once

#include "app/MainWindowHost.h"

#include <functional>

namespace corvane {

class KeyboardDlg;
class MainWindowShell;
class ProgramServices;
class SessionLink;

// The window half of the process: brings a running instance forward, or runs KeyboardDlg with
// the tray as its shell (unless another shell is given) and the session's requests tied to it.
class ProgramWindowHost : public MainWindowHost {
public:
    explicit ProgramWindowHost(ProgramServices& services, MainWindowShell* shell = nullptr)
        : m_services(services), m_shell(shell)
    {
    }
    void ActivateFirstInstance(const tarn::CString& deviceName) override;
    void RunMainWindow(ProcessContext& context) override;
    // Called once the window exists, before its loop runs (the demo's page tour).
    void SetOnWindow(std::function<void(KeyboardDlg&)> onWindow) { m_onWindow = std::move(onWindow); }
    // Termination signals and resumes from sleep reach the window through it while it runs.
    void SetSession(SessionLink* session) { m_session = session; }

private:
    std::function<void(KeyboardDlg&)> m_onWindow;
    ProgramServices& m_services;
    MainWindowShell* m_shell;
    SessionLink* m_session = nullptr;
};

} // namespace corvane
