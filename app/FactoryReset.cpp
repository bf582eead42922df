/*
 * Returns the program to its first-start state in a fixed order. Settings and language come first,
 * then the texts are applied in that language and autostart is turned off. Only after that are the
 * first model's database, layout and key table rebuilt and the keyboard reset queued.
 */
#include "app/FactoryReset.h"

#include "app/AutostartSwitch.h"
#include "app/Language.h"
#include "app/LayoutLoader.h"
#include "app/ResetStore.h"
#include "app/ResetUi.h"
#include "app/TaskCodes.h"
#include "app/VirtualHidTable.h"
#include "app/WaitTaskQueue.h"
#include "platform/SettingsFile.h"

namespace corvane {

void FactoryReset::Run(const std::vector<DeviceRecord>& models)
{
    // The next close asks for the close behaviour again.
    m_parts.settings.WriteSetting(L"exit_mode", L"0");

    // The language reset answers the locale id that the interface selects before every text is
    // applied again.
    const int lcid = m_parts.language.ResetToFirstStart();
    m_parts.ui.SelectLanguage(lcid);
    m_parts.ui.SelectFirstColourSet();
    m_parts.ui.ApplyAllTexts();

    m_parts.ui.SetAutostartCheck(false);
    m_parts.autostart.TurnOff();

    if (models.empty())
        return;
    const DeviceRecord& model = models.front();
    // Closing first means the database file is not held open when it is deleted; it is then opened
    // again under the same model name.
    if (m_parts.store.IsOpen())
        m_parts.store.Close();
    m_parts.store.DeleteDatabaseFile(model.name);
    m_parts.store.OpenForDevice(model.name);
    m_parts.layouts.LoadLayout(model.device_type);
    m_parts.vhid.RefreshKeyTable();

    // Queued last, once the layout and key table come from the recreated database.
    m_parts.tasks.QueueTaskWithWait(TaskCode::ResetKeyboard);
}

} // namespace corvane
