/*
 * Maps the four update task codes to calls on Upgrade; the firmware check asks the server and then
 * runs the keyboard read it was given, in that order, on the worker thread.
 */
#include "app/UpgradeTasks.h"
#include "app/TaskCodes.h"

#include "upgrade/Upgrade.h"

namespace corvane {

Worker::TaskHandlers UpgradeTasks::Handlers(std::function<void()> read_keyboard)
{
    return {
        {TaskCode::ProgramVersion, [this] { m_upgrade.CheckProgram(); }},
        {TaskCode::FirmwareVersion,
         [this, read_keyboard = std::move(read_keyboard)] {
             m_upgrade.FetchFirmwareVersion();
             read_keyboard();
         }},
        {TaskCode::ProgramUpdate, [this] { m_upgrade.InstallProgram(); }},
        {TaskCode::FirmwareUpdate, [this] { m_upgrade.StartFirmwareTool(); }},
    };
}

void UpgradeTasks::OnKeyboardFirmwareVersion(int number)
{
    m_upgrade.OnKeyboardFirmwareVersion(number);
}

} // namespace corvane
