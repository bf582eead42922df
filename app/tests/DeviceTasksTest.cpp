/*
 * Runs DeviceTasks against the shipped K201 layout and an emulated keyboard on virtual time, then
 * checks what reaches the keyboard's tables and the main window's log. Surroundings fakes every
 * window-side interface and records calls as text in log. Tasks run either directly or through a
 * Worker fed from a TaskQueue, which brackets each task with disable and enable. The last test
 * chains in the update check: an Upgrade over a text-only HTTP fake supplies the server's firmware
 * version, and its handlers are merged into the device task handlers, so a newer version queues
 * the firmware tool.
 */
#include "app/DeviceTasks.h"
#include "app/TaskCodes.h"
#include "app/UpgradeTasks.h"
#include "app/WorkerHost.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSink.h"
#include "catalogue/Layout.h"
#include "catalogue/LayoutViews.h"
#include "device/KeyboardDevice.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/VirtualClock.h"
#include "store/ConfigStore.h"
#include "testsupport/TempFolder.h"
#include "upgrade/HttpClient.h"
#include "upgrade/Upgrade.h"
#include "upgrade/UpgradeHost.h"
#include "upgrade/UpgradeView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <unistd.h>

using namespace corvane;
using ::testing::ElementsAre;

namespace {

// Everything around the tasks, recorded or fixed: the main window's state, the pages, the
// firmware check, the worker's host and the layout's views.
class Surroundings : public DeviceTaskState, public ResetPages, public FirmwareVersionSink, public WorkerHost,
                     public LayoutPageView, public CatalogueSink {
public:
    // These are the values the tasks read as the window's current state; tests change lightMode
    // and slot to pick other store rows.
    int connection = 0;
    int lightMode = 3;
    int slot = 0;
    // Each reload, firmware report, window enable and finished task appends one entry, in call
    // order.
    std::vector<std::string> log;

    int ConnectionMode() override { return connection; }
    int CurrentProfile() override { return 1; }
    int CurrentFnLayer() override { return 0; }
    int CurrentLightMode() override { return lightMode; }
    int ColourSlot() override { return slot; }
    tarn::CString ServerFirmwareVersion() override { return L"1.0.6"; }
    void ReloadMacroList() override { log.push_back("reload macros"); }
    void ReloadProfileList() override { log.push_back("reload profiles"); }
    void ReloadLightPage() override { log.push_back("reload lighting"); }
    void OnKeyboardFirmwareVersion(int number) override { log.push_back("firmware " + std::to_string(number)); }
    bool KeyboardPresent() override { return true; }
    bool KeyboardConnected() override { return true; }
    void EnableMainWindow(bool on) override { log.push_back(on ? "enable" : "disable"); }
    void PostTaskDone(uint64_t token) override { log.push_back("done " + std::to_string(token)); }
    void IdlePass() override {}
    void PlayMacro(int) override {}
    void SetTabItemVisible(int, bool) override {}
    void SetSliderMaximum(int, int) override {}
    void ShowFirmwareButton(bool) override {}
    void AddDevice(const tarn::CString&, int, int, int, bool) override {}
    void AddModel(int, int, const tarn::CString&, int, int, const tarn::CString&) override {}
    void SetVersionText(const tarn::CString&) override {}
    void SetCopyrightText(const tarn::CString&) override {}
};

// This layout store reports itself closed and accepts any device, so Layout can load without a
// per-device store of its own.
class StoreSwitch : public LayoutStore {
public:
    bool IsOpen() override { return false; }
    void Close() override {}
    bool OpenForDevice(const tarn::CString&) override { return true; }
    void SetDeviceType(int) override {}
};

// The shipped K201 on an emulated cable, its layout loaded and a store of its own.
class DeviceTasksTest : public ::testing::Test {
protected:
    DeviceTasksTest()
    {
        // The store needs its db folder before it can open for K201.
        std::filesystem::create_directories(folder / "db");
        EXPECT_TRUE(store.OpenForDevice(folder, L"K201"));
        catalogue.Read(CORVANE_PROGRAM_DIR, around);
        // Every device mode the catalogue lists is registered with the device. The rescan below
        // runs only after these and the emulated keyboard exist.
        for (const DeviceRecord& m : catalogue.DeviceModes())
            device.AddModel(m.vid, m.pid, m.name, m.device_type, m.mode, m.hid_interface);
        EXPECT_TRUE(layout.LoadLayout(201));
        keyboard = &bus.AddKeyboard(201, {{0, 0x3A71, 0x0201, L"Corvane K201", true}});
        // CheckFirmwareVersion later reports this 0x0105 as firmware 105.
        keyboard->SetFirmwareVersion(0x0105);
        device.Rescan(201);
    }
    ~DeviceTasksTest() override
    {
        store.Close();
    }

    test::TempFolder temp{"tasks"};
    std::filesystem::path folder = temp.Path();
    ConfigStore store;
    Surroundings around;
    StoreSwitch storeSwitch;
    Catalogue catalogue;
    Layout layout{catalogue, CORVANE_PROGRAM_DIR, storeSwitch, around, {}};
    VirtualClock clock;
    EmulatedHidBus bus{clock};
    KeyboardDevice device{bus, clock};
    EmulatedKeyboard* keyboard = nullptr;
    // The key translator maps virtual key 65 to 4 and every other key to 0.
    DeviceTasks tasks{device, clock, store, layout, around, around, around, [](int vk) { return vk == 65 ? 4 : 0; }};
};

TEST_F(DeviceTasksTest, LightTaskThroughTheWorker)
{
    LightRecord row;
    row.profile = 1;
    row.name = L"803";
    row.mode = 3;
    row.brightness = 4;
    row.speed = 2;
    row.direction = 2;
    ASSERT_GT(store.AddLightMode(row), 0);

    TaskQueue queue, playback;
    // The worker gets its own task and playback queues plus the tasks' handler table, and Run
    // works through what was queued.
    Worker worker(clock, queue, playback, around, tasks.Handlers());
    const uint64_t token = queue.QueueTaskWithWait(corvane::TaskCode::ApplyLight);
    worker.Run();
    EXPECT_THAT(around.log, ElementsAre("disable", "done " + std::to_string(token), "enable"));
    const auto light = keyboard->Light();
    EXPECT_EQ(light.mode, 2) << "light mode 3 travels as 2";
    // The stored brightness 4 arrives as 3, while direction 2 arrives unchanged.
    EXPECT_EQ(light.brightness, 3);
    EXPECT_EQ(light.direction, 2);

    around.lightMode = 9;
    // The transcript is cleared so that only traffic from the next call counts.
    bus.GetTranscript().Clear();
    tasks.ApplyLightMode();
    EXPECT_TRUE(bus.GetTranscript().Entries().empty()) << "no row for the mode: nothing is sent";
}

TEST_F(DeviceTasksTest, KeyColourAndResetTasksUseTheLayoutAndTheStore)
{
    // This stores one light for key code 0x29 (Esc) with colour 0x00332211. Its bytes reach the
    // table low byte first, followed by 0xFF.
    ASSERT_EQ(store.ReplaceKeyLights({{0, 1, 128, 0x29, 0x00332211}}), 1);
    tasks.UploadKeyColours();
    const auto colours = keyboard->GetTables().colours_a;
    EXPECT_THAT(std::vector<int>(colours.begin(), colours.begin() + 4), ElementsAre(0x11, 0x22, 0x33, 0xFF))
        << "Esc has key index 0 in the shipped layout";
    // Colour slot 2 has a set of its own.
    around.slot = 1;
    // Colour slot index 1 reads the set stored under 129, not the one under 128.
    ASSERT_EQ(store.ReplaceKeyLights(129, {{0, 1, 129, 0x29, 0x00665544}}), 1);
    tasks.UploadKeyColours();
    EXPECT_EQ(keyboard->GetTables().colours_a[0], 0x44);
    around.slot = 0;

    KeyMacroRecord key;
    key.profile = 1;
    key.key_code = 0x29;
    key.macro_type = 2;
    key.macro_value = 0x04;
    // A type-2 assignment of Esc to value 0x04 shows up in the second remap slot as the pair
    // (0x29, 0x04).
    ASSERT_GT(store.SaveKeyAssignment(key), 0);
    tasks.UploadKeyMap();
    EXPECT_EQ(keyboard->GetTables().remap_slots_b.at(1), std::pair(0x29, 0x04));

    // The reset reloads macros, profiles and lighting, in that order. The firmware check then
    // reports the keyboard's 0x0105 as 105.
    tasks.ResetKeyboard();
    tasks.CheckFirmwareVersion();
    EXPECT_EQ(keyboard->Light().resets, 1);
    EXPECT_THAT(around.log, ElementsAre("reload macros", "reload profiles", "reload lighting", "firmware 105"));
}

} // namespace

namespace {

// An update server that knows version texts and holds no packages.
class TextServer : public HttpClient {
public:
    // Maps a URL to its reply text; any URL not in the map fails.
    std::map<std::wstring, std::wstring> texts;
    // Every URL requested, whether text or download, in order.
    std::vector<std::wstring> asked;

    int HttpGetText(const tarn::CString& url, tarn::CString& text) override
    {
        asked.emplace_back(url.view());
        const auto found = texts.find(std::wstring(url.view()));
        text = found == texts.end() ? tarn::CString() : tarn::CString(found->second);
        return found == texts.end() ? Failed : Done;
    }
    // Downloads always fail, so the firmware tool step ends once it has asked for its package.
    int HttpDownloadFile(const tarn::CString& url, const std::filesystem::path&) override
    {
        asked.emplace_back(url.view());
        return Failed;
    }
};

// Turns install and firmware-tool requests into tasks on the shared queue, so the worker runs them
// on a later Run. ShowMessage always answers 1, and starting a program always fails.
class QueueingHost : public UpgradeHost, public UpgradeView {
public:
    explicit QueueingHost(TaskQueue& queue) : m_queue(queue) {}
    void QueueProgramInstall() override { m_queue.QueueTask(TaskCode::ProgramUpdate); }
    void QueueFirmwareTool() override { m_queue.QueueTask(TaskCode::FirmwareUpdate); }
    bool StartProgram(const std::filesystem::path&) override { return false; }
    void EndProcess() override {}
    void SetUpgradeStatus(int, int) override {}
    int ShowMessage(int, int, int) override { return 1; }

private:
    TaskQueue& m_queue;
};

// The main window's state, with the firmware version the update check fetched.
class UpgradeState : public Surroundings {
public:
    // Keeps a reference, so the Upgrade must outlive this state.
    explicit UpgradeState(const Upgrade& upgrade) : m_upgrade(upgrade) {}
    tarn::CString ServerFirmwareVersion() override { return m_upgrade.NewestFirmwareVersion(); }

private:
    const Upgrade& m_upgrade;
};

} // namespace

TEST_F(DeviceTasksTest, FirmwareCheckAsksTheServerThenTheKeyboardAndQueuesTheTool)
{
    TaskQueue queue, playback;
    TextServer server;
    QueueingHost host(queue);
    Upgrade upgrade(server, host, host, folder / "temp");
    upgrade.SetFirmwareAddress(L"http://fw/");
    UpgradeState state(upgrade);
    UpgradeTasks upgradeTasks(upgrade);
    // This second DeviceTasks reads the server version from the Upgrade through state; the
    // fixture's tasks still supply every other handler.
    DeviceTasks checked(device, clock, store, layout, state, around, upgradeTasks, [](int) { return 0; });
    Worker::TaskHandlers handlers = tasks.Handlers();
    // Update handlers replace any existing entry with the same code, and their callback runs the
    // firmware check on checked.
    for (auto& [code, body] : upgradeTasks.Handlers([&] { checked.CheckFirmwareVersion(); }))
        handlers[code] = body;
    Worker worker(clock, queue, playback, around, handlers);

    server.texts[L"http://fw/version"] = L"105"; // the keyboard's 0x0105 is current
    queue.QueueTask(TaskCode::FirmwareVersion);
    worker.Run();
    // Equal versions queue nothing.
    EXPECT_TRUE(queue.IsEmpty());

    server.texts[L"http://fw/version"] = L"106";
    queue.QueueTask(TaskCode::FirmwareVersion);
    worker.Run();
    // A newer version leaves the firmware tool task waiting. The next Run processes it: it asks
    // for the package and gets nothing.
    EXPECT_EQ(queue.Front()->code, TaskCode::FirmwareUpdate);
    worker.Run();
    EXPECT_THAT(server.asked, ElementsAre(L"http://fw/version", L"http://fw/version", L"http://fw///FirmwareUpdateTool-106.zip"));
    EXPECT_TRUE(queue.IsEmpty());
}
