#pragma once

#include "app/MainWindowHost.h"

#include <functional>

namespace corvane {

class KeyboardDlg;
class MainWindowShell;
class ProgramServices;

// The window half of the process: brings a running instance forward, or runs KeyboardDlg.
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

private:
    std::function<void(KeyboardDlg&)> m_onWindow;
    ProgramServices& m_services;
    MainWindowShell* m_shell;
};

} // namespace corvane
