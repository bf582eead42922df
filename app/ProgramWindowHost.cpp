#include "app/ProgramWindowHost.h"

#include "app/KeyboardDlg.h"
#include "tarnui/core/Manager.h"
#include "tarnui/platform/InstanceWindow.h"

namespace corvane {

void ProgramWindowHost::ActivateFirstInstance(const tarn::CString& deviceName)
{
    tarn::BringInstanceForward(deviceName.GetString());
}

void ProgramWindowHost::RunMainWindow(ProcessContext& context)
{
    TarnUI::Manager::SetDeviceName(context.deviceName);
    KeyboardDlg dialog(context, m_services, m_shell);
    if (dialog.CreateMainWindow() && m_onWindow)
        m_onWindow(dialog);
    context.exitCode = dialog.Run();
}

} // namespace corvane
