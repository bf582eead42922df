#pragma once

#include "app/DeviceTasks.h"
#include "app/LayoutLoader.h"
#include "app/StoreLayoutSwitch.h"
#include "app/TaskCodes.h"
#include "app/TaskQueue.h"
#include "app/UpgradeTasks.h"
#include "app/Worker.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSink.h"
#include "catalogue/Layout.h"
#include "device/ConnectionState.h"
#include "device/ConnectionViews.h"
#include "device/KeyboardDevice.h"
#include "platform/RecordingTransport.h"
#include "platform/hid/DeviceChangeSink.h"
#include "store/ConfigStore.h"
#include "upgrade/Upgrade.h"
#include "vhid/VHidev.h"
#include "vhid/VirtualHidControl.h"

#include <atomic>
#include <filesystem>
#include <memory>

namespace corvane {

class ProgramServices;
class UpgradeHost;
class UpgradeView;
class VirtualHidHost;
class WorkerHost;

// Everything of the running program that is not a window: the catalogue and layout, the device
// link and its connection state, the store, the worker with its two queues and task bodies, the
// update flow and the virtual input path. The main window owns one and implements its views.
class ProgramCore : public TaskSink, public LayoutLoader {
public:
    // The window's parts these objects report to; they must outlive the core.
    struct Views {
        CatalogueSink& homePage;           // the device list and the home page's texts
        DeviceListView& deviceList;
        ConnectionPageView& connection;
        LayoutPageView& layoutPage;
        Layout::Views keyboards;
        DeviceTaskState& taskState;
        ResetPages& resetPages;
        UpgradeView& upgradeView;
        UpgradeHost& upgradeHost;
        VirtualHidHost& vhidHost;
        WorkerHost& workerHost;
    };

    ProgramCore(ProgramServices& services, const std::filesystem::path& programDir,
                const std::filesystem::path& dataFolder, Views views);
    ~ProgramCore() override;

    // Start-up's catalogue step: the device list, the link's modes and the home texts, then the
    // layout of the product's model, which opens its database.
    void ReadCatalogue();
    // A model's layout with its firmware update address; the store follows to its database.
    void LoadLayout(int deviceType) override;
    // The worker runs from here until StopWorker; without a worker thread the caller runs passes.
    void StartWorker();
    void StopWorker();
    void WorkerPass() { m_worker.Run(); }
    bool WorkerRunning() const { return m_worker.IsRunning(); }
    // The worker sleeps while it has nothing to do; live frames becoming wanted must wake it.
    void WakeWorker() { m_worker.Wake(); }
    bool WorkerHasWork() { return m_worker.HasWork(); }

    // Any thread.
    void QueueTask(int code) { m_tasks.QueueTask(code); }
    uint64_t QueueTaskWithWait(int code) { return m_tasks.QueueTaskWithWait(code); }
    void QueueMacro(int32_t macro) { m_playback.QueueTask(macro); }

    // TaskSink: what a connection change queues.
    void QueueFirmwareCheck() override { QueueTask(TaskCode::FirmwareVersion); }
    void QueueLoadPages() override;
    void QueueArrivalCheck() override;
    void QueueRemovalCheck() override;

    // Set by the window: task 5's page loads, which run on the interface thread.
    void SetPageLoader(std::function<void()> load) { m_loadPages = std::move(load); }
    // Set by the window: what task 1 starts once the first connection is set up (the music picture).
    void SetAfterFirstConnection(std::function<void()> start) { m_afterFirstConnection = std::move(start); }

    // Tells every thread of the core to stop and joins them: the worker, the filter monitor, the
    // hot-plug monitor. Safe to call more than once.
    void StopThreads();
    bool Stopping() const { return m_stopping.load(); }

    ProgramServices& Services() { return m_services; }
    Clock& GetClock();
    Catalogue& GetCatalogue() { return m_catalogue; }
    KeyboardDevice& Device() { return m_device; }
    ConfigStore& Store() { return m_store; }
    ResetStore& StoreReset() { return m_layoutStore; }
    Layout& GetLayout() { return m_layout; }
    ConnectionState& Connection() { return m_connection; }
    TaskQueue& Tasks() { return m_tasks; }
    TaskQueue& Playback() { return m_playback; }
    DeviceTasks& Devices() { return m_deviceTasks; }
    Upgrade& Updates() { return m_upgrade; }
    VirtualHidControl& Vhid() { return m_vhid; }
    VHidev& VirtualDevice() { return m_vhidev; }

private:
    // The catalogue's rows go to the home page and the device link.
    class CatalogueFeed : public CatalogueSink {
    public:
        CatalogueFeed(CatalogueSink& home, KeyboardDevice& device) : m_home(home), m_device(device) {}
        void AddDevice(const tarn::CString& name, int image, int state, int device_type, bool known) override
        {
            m_home.AddDevice(name, image, state, device_type, known);
        }
        void AddModel(int vid, int pid, const tarn::CString& product, int type, int mode,
                      const tarn::CString& pattern) override
        {
            m_device.AddModel(vid, pid, product, type, mode, pattern);
        }
        void SetVersionText(const tarn::CString& text) override { m_home.SetVersionText(text); }
        void SetCopyrightText(const tarn::CString& text) override { m_home.SetCopyrightText(text); }

    private:
        CatalogueSink& m_home;
        KeyboardDevice& m_device;
    };

    Worker::TaskHandlers Handlers();

    ProgramServices& m_services;
    const std::filesystem::path m_programDir;
    Views m_views;
    std::atomic<bool> m_stopping{false};
    Catalogue m_catalogue;
    std::unique_ptr<RecordingTransport> m_trace; // CORVANE_TRACE=hid: every report on stderr
    KeyboardDevice m_device;
    ConfigStore m_store;
    StoreLayoutSwitch m_layoutStore{m_store};
    Layout m_layout;
    TaskQueue m_tasks;
    TaskQueue m_playback;
    ConnectionState m_connection;
    VHidev m_vhidev;
    VirtualHidControl m_vhid;
    DeviceTasks m_deviceTasks;
    Upgrade m_upgrade;
    UpgradeTasks m_upgradeTasks{m_upgrade};
    std::function<void()> m_loadPages;
    std::function<void()> m_afterFirstConnection;
    Worker m_worker;
};

} // namespace corvane
