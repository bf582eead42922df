/*
 * Runs the process's window half: it picks a shell, builds KeyboardDlg, ties the session link and
 * the window callback to it once the window exists, runs its loop into the context's exit code,
 * then unties the session.
 */
#include "app/ProgramWindowHost.h"

#include "app/KeyboardDlg.h"
#include "app/SessionLink.h"
#include "app/TrayShell.h"
#include "tarnui/core/Manager.h"
#include "tarnui/platform/InstanceWindow.h"

#include <memory>

namespace corvane {

void ProgramWindowHost::ActivateFirstInstance(const tarn::CString& deviceName)
{
    tarn::BringInstanceForward(deviceName.GetString());
}

void ProgramWindowHost::RunMainWindow(ProcessContext& context)
{
    TarnUI::Manager::SetDeviceName(context.deviceName);
    // A tray shell is made and owned here only when no shell was given and the context has both
    // settings and language; otherwise the dialog may get a null shell.
    std::unique_ptr<TrayShell> tray;
    MainWindowShell* shell = m_shell;
    if (!shell && context.settings && context.language) {
        tray = std::make_unique<TrayShell>(*context.settings, *context.language, context.deviceName);
        shell = tray.get();
    }
    KeyboardDlg dialog(context, m_services, shell);
    if (dialog.CreateMainWindow()) {
        if (m_session)
            m_session->Attach(dialog);
        if (m_onWindow)
            m_onWindow(dialog);
    }
    context.exitCode = dialog.Run();
    // Detach comes after Run returns, while the dialog still exists.
    if (m_session)
        m_session->Detach();
}

} // namespace corvane
