#include "app/UpgradeTasks.h"

#include "upgrade/Upgrade.h"

namespace corvane {

Worker::TaskHandlers UpgradeTasks::Handlers(std::function<void()> read_keyboard)
{
    return {
        {Upgrade::ProgramCheckTask, [this] { m_upgrade.CheckProgram(); }},
        {Upgrade::FirmwareCheckTask,
         [this, read_keyboard = std::move(read_keyboard)] {
             m_upgrade.FetchFirmwareVersion();
             read_keyboard();
         }},
        {Upgrade::ProgramInstallTask, [this] { m_upgrade.InstallProgram(); }},
        {Upgrade::FirmwareToolTask, [this] { m_upgrade.StartFirmwareTool(); }},
    };
}

void UpgradeTasks::OnKeyboardFirmwareVersion(int number)
{
    m_upgrade.OnKeyboardFirmwareVersion(number);
}

} // namespace corvane
