/*
 * Builds the program's non-window objects in the order the header declares them. The worker,
 * declared last, gets one handler table merged from the device tasks, the update tasks and the
 * core's own connection and page tasks. Queued codes run through those handlers on the worker
 * thread, or in WorkerPass when the services have no worker thread. StopThreads halts the
 * services, the worker and virtual input, and the destructor calls it.
 */
#include "app/ProgramCore.h"

#include "app/ProgramServices.h"
#include "app/TaskCodes.h"
#include "app/VirtualHidKeyMaps.h"
#include "keys/KeyCodes.h"
#include "platform/HidTrace.h"

namespace corvane {

ProgramCore::ProgramCore(ProgramServices& services, const std::filesystem::path& programDir,
                         const std::filesystem::path& dataFolder, Views views)
    : m_services(services),
      m_programDir(programDir),
      m_views(views),
      m_trace(HidTraceRequested() ? MakeHidTrace(services.Bus(), services.GetClock(),
                                                 [this](uint16_t vid, uint16_t pid) { return m_catalogue.FirstModeOf(vid, pid); })
                                  : nullptr),
      m_device(m_trace ? *m_trace : services.Bus(), services.GetClock()),
      m_layout(m_catalogue, programDir, m_layoutStore, views.layoutPage, views.keyboards),
      m_connection(m_device, m_catalogue.DeviceModes(), views.deviceList, views.connection, *this),
      m_vhidev(services.Bus()),
      m_vhid(m_vhidev, services.Filter(), m_store, services.GetClock(), views.vhidHost, VirtualHidKeyMaps()),
      m_deviceTasks(m_device, services.GetClock(), m_store, m_layout, views.taskState, views.resetPages, m_upgradeTasks,
                    [](int virtual_key) { return KeyCodeFromVirtualKey(virtual_key); }),
      m_upgrade(services.Http(), views.upgradeView, views.upgradeHost, dataFolder / "temp"),
      m_worker(services.GetClock(), m_tasks, m_playback, views.workerHost, Handlers())
{
    m_store.SetDataFolder(dataFolder);
    m_vhid.SetDriverTool(services.Tool(), services.DriverFolder());
    // Only another model plugged in: the program works with that keyboard, its layout and database.
    m_connection.FollowConnectedModel([this](int device_type) { LoadLayout(device_type); });
}

ProgramCore::~ProgramCore()
{
    StopThreads();
}

Clock& ProgramCore::GetClock()
{
    return m_services.GetClock();
}

void ProgramCore::ReadCatalogue()
{
    CatalogueFeed feed(m_views.homePage, m_device);
    m_catalogue.Read(m_programDir, feed);
    m_upgrade.SetProgramSource(m_catalogue.Upgrade(), m_catalogue.Version());
    LoadLayout(ConnectionState::ProductDeviceType);
}

void ProgramCore::LoadLayout(int deviceType)
{
    m_layout.LoadLayout(deviceType);
    m_upgrade.SetFirmwareAddress(m_layout.Snapshot().firmware_url);
}

Worker::TaskHandlers ProgramCore::Handlers()
{
    Worker::TaskHandlers handlers = m_deviceTasks.Handlers();
    // An update task whose code the device tasks already use replaces that entry.
    for (auto& [code, body] : m_upgradeTasks.Handlers([this] { m_deviceTasks.CheckFirmwareVersion(); }))
        handlers[code] = std::move(body);
    handlers[TaskCode::FirstConnection] = [this] {
        m_connection.FirstConnection({});
        if (m_afterFirstConnection)
            m_afterFirstConnection();
    };
    // Arrival and removal both rescan the connected devices and set them up again.
    handlers[TaskCode::DeviceArrived] = [this] { m_connection.RescanAndSetUp(); };
    handlers[TaskCode::DeviceRemoved] = [this] { m_connection.RescanAndSetUp(); };
    handlers[TaskCode::LoadPages] = [this] {
        // Until the window sets a page loader, LoadPages does nothing.
        if (m_loadPages)
            m_loadPages();
    };
    return handlers;
}

void ProgramCore::QueueLoadPages()
{
    QueueTask(TaskCode::LoadPages);
}

void ProgramCore::QueueArrivalCheck()
{
    QueueTask(TaskCode::DeviceArrived);
}

void ProgramCore::QueueRemovalCheck()
{
    QueueTask(TaskCode::DeviceRemoved);
}

void ProgramCore::StartWorker()
{
    // Without a threaded worker nothing starts, and the caller runs WorkerPass itself.
    if (m_services.ThreadedWorker())
        m_worker.Start();
}

void ProgramCore::StopWorker()
{
    m_worker.Stop();
}

void ProgramCore::StopThreads()
{
    // The flag goes up first, so Stopping reads true while the services, worker and virtual input
    // shut down.
    m_stopping = true;
    m_services.StopServices();
    m_worker.Stop();
    m_vhid.Shutdown();
}

} // namespace corvane
