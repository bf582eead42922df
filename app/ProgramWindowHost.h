#pragma once

#include "app/MainWindowHost.h"

namespace corvane {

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

private:
    ProgramServices& m_services;
    MainWindowShell* m_shell;
};

} // namespace corvane
