/*
 * Drives ConnectionState against an emulated HID bus and a virtual clock, with Recording standing
 * in for the device list, the main window and the task sink, so each test can compare the exact
 * order of view calls and the queued task codes. The fixture registers three mode records of model
 * type 201, both with the KeyboardDevice and in the list ConnectionState reads, and Plug adds an
 * emulated keyboard with one link per connection mode. The tests cover preferring the cable, the
 * no-keyboard and unmatched-mode states, unplugging, following another model, notification
 * filtering, repeated rescans, and views never being called while the device lock is held.
 */
#include "catalogue/DeviceRecord.h"
#include "device/ConnectionState.h"
#include "device/ConnectionViews.h"
#include "device/KeyboardDevice.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/VirtualClock.h"
#include "platform/hid/DeviceChangeSink.h"
#include "testsupport/Printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

using namespace corvane;
using tarn::CString;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr uint16_t Vid = 0x3A71;

class Recording : public DeviceListView, public ConnectionPageView, public TaskSink {
public:
    std::vector<std::string> calls;
    std::vector<int> tasks;
    // Calls are kept as UTF-8 strings so ElementsAre can compare them with plain literals.
    void Add(const CString& s) { calls.push_back(s.ToUtf8()); }

    void ResetAllState() override { Add(L"list reset"); }
    void SetDeviceState(int type, int state) override { Add(CString::Formatted(L"list %d=%d", type, state)); }
    void ClosePopups() override { Add(L"close popups"); }
    // The main window's texts: 60 connected, 61 not connected; 51 the key page's title.
    void ShowConnectionText(bool connected) override
    {
        Add(CString::Formatted(L"connection text %d", connected ? 60 : 61));
    }
    void RefreshPageSet() override { Add(L"refresh pages"); }
    void SelectTab(int position) override { Add(CString::Formatted(L"tab %d", position)); }
    void ShowTabBar(bool v) override { Add(CString::Formatted(L"tab bar %d", v ? 1 : 0)); }
    void ShowSidebar(bool v) override { Add(CString::Formatted(L"sidebar %d", v ? 1 : 0)); }
    void ShowPageAreas(bool v) override { Add(CString::Formatted(L"page areas %d", v ? 1 : 0)); }
    void ShowKeyPageHeader() override { Add(L"header 51 icon/icon_keyboard.png"); }
    void ClearPageHeader() override { Add(L"header cleared"); }
    void RepaintSidebarAndTabBar() override { Add(L"repaint"); }
    // The worker's task codes.
    void QueueFirmwareCheck() override { tasks.push_back(13); }
    void QueueLoadPages() override { tasks.push_back(5); }
    void QueueArrivalCheck() override { tasks.push_back(2); }
    void QueueRemovalCheck() override { tasks.push_back(3); }
};

// Every mode record built here is model type 201; the pattern is the text that device
// notifications are matched against.
DeviceRecord Mode(int mode, int pid, const wchar_t* product, const wchar_t* pattern)
{
    DeviceRecord r;
    r.name = product;
    r.device_type = 201;
    r.mode = mode;
    r.vid = Vid;
    r.pid = pid;
    r.hid_interface = pattern;
    return r;
}

class ConnectionStateTest : public ::testing::Test {
protected:
    ConnectionStateTest()
    {
        // The mode 1 record has no product name, so the device catalogue accepts any product
        // string on pid 0x0202.
        modes = {Mode(0, 0x0201, L"K201", L"VID_3A71&PID_0201&MI_01"), Mode(1, 0x0202, L"", L"VID_3A71&PID_0202"),
                 Mode(2, 0x0203, L"K201 BT", L"VID&00023A71_PID&0203")};
        for (const DeviceRecord& m : modes)
            device.AddModel(m.vid, m.pid, m.name, m.device_type, m.mode, m.hid_interface);
    }
    EmulatedKeyboard& Plug(std::vector<int> linkModes)
    {
        std::vector<EmulatedKeyboard::Link> links;
        for (int m : linkModes)
            links.push_back({m, Vid, static_cast<uint16_t>(0x0201 + m), m == 2 ? L"K201 BT" : L"K201", true});
        return bus.AddKeyboard(201, links);
    }
    // The interface path the emulator lists for the command collection of a link.
    CString PathOf(int mode)
    {
        // Vendor-page entries on interface 3 are the live-frame collection, so they are skipped to
        // find the command collection's path.
        for (const HidDeviceInfo& info : bus.Enumerate(0, 0))
            if (info.product_id == 0x0201 + mode && info.usage_page == 0xFF01 && info.interface_number != 3)
                return info.interface_path;
        return {};
    }

    VirtualClock clock;
    EmulatedHidBus bus{clock};
    KeyboardDevice device{bus, clock};
    std::vector<DeviceRecord> modes;
    Recording rec;
    // Declared after device, modes and rec, which it holds by reference, so those are built before
    // it and outlive it.
    ConnectionState state{device, modes, rec, rec, rec};
};

TEST_F(ConnectionStateTest, CableAndWirelessTogetherUseTheCable)
{
    Plug({0, 1});
    int started = 0;
    // The second FirstConnection call must not run the callback again.
    state.FirstConnection([&] { ++started; });
    state.FirstConnection([&] { ++started; });
    EXPECT_EQ(started, 1) << "the first connection runs once";
    EXPECT_TRUE(state.Present());
    EXPECT_TRUE(state.Connected());
    EXPECT_EQ(state.ConnectionMode(), 0);
    // The mode 1 link's product K201 is accepted through the unnamed mode 1 record; no mode 2 link
    // is plugged.
    EXPECT_EQ(modes[0].connected, 1);
    EXPECT_EQ(modes[1].connected, 1);
    EXPECT_EQ(modes[2].connected, 0);
    EXPECT_THAT(rec.calls, ElementsAre("list reset", "list 201=1", "list 201=1", "close popups", "connection text 60",
                                       "refresh pages", "tab bar 1", "sidebar 1", "page areas 1",
                                       "header 51 icon/icon_keyboard.png", "tab 1", "repaint"));
    // 13 is the firmware check and 5 the page load, queued in that order.
    EXPECT_THAT(rec.tasks, ElementsAre(13, 5));
    EXPECT_EQ(device.ChooseInterface()->mode, 0);
}

TEST_F(ConnectionStateTest, NothingPresentShowsTheNoKeyboardState)
{
    // With nothing plugged, no task is queued and the window gets the not-connected text with the
    // bars hidden.
    state.RescanAndSetUp();
    EXPECT_FALSE(state.Present());
    EXPECT_THAT(rec.calls, ElementsAre("list reset", "close popups", "connection text 61", "tab 0", "sidebar 0",
                                       "tab bar 0", "header cleared"));
    EXPECT_THAT(rec.tasks, IsEmpty());
}

TEST_F(ConnectionStateTest, AWirelessInterfaceNoModeMatchedIsNoKeyboard)
{
    // The device link opens the link through a model without a product check, but the only mode
    // record with these ids names a product the interface does not have.
    modes = {Mode(1, 0x0202, L"K201 Receiver", L"PID_0202")};
    Plug({1});
    // The fixture's device models still include the unnamed mode 1 record, so the link opens; the
    // window first shows the connected text, then falls back to not connected.
    state.RescanAndSetUp();
    EXPECT_TRUE(state.Present());
    EXPECT_FALSE(state.Connected());
    EXPECT_EQ(state.ConnectionMode(), 1);
    EXPECT_THAT(rec.calls, ElementsAre("list reset", "close popups", "connection text 60", "refresh pages",
                                       "connection text 61", "tab 0", "tab bar 0", "sidebar 0", "header cleared"));
    EXPECT_THAT(rec.tasks, IsEmpty());
}

TEST_F(ConnectionStateTest, UnpluggingTheCableSwitchesToWireless)
{
    EmulatedKeyboard& keyboard = Plug({0, 2});
    state.RescanAndSetUp();
    ASSERT_EQ(state.ConnectionMode(), 0);
    // Taken before unplugging, while the emulator still lists the cable link.
    const CString cable = PathOf(0);
    keyboard.SetPlugged(0, false);
    rec.tasks.clear();
    // The removal queues only task 3 and clears the cable record's connected flag at once; the
    // switch to wireless waits for the next rescan.
    state.OnDeviceChange(DeviceChangeSink::RemoveComplete, cable);
    EXPECT_THAT(rec.tasks, ElementsAre(3));
    EXPECT_EQ(modes[0].connected, 0);
    state.RescanAndSetUp();
    EXPECT_EQ(state.ConnectionMode(), 2);
    EXPECT_EQ(device.ChooseInterface()->mode, 2);
}

// Another catalogue model alone on the bus takes the commands once the program follows models;
// the switch runs before the page set-up, and back when the product's own keyboard is all there is.
TEST_F(ConnectionStateTest, FollowingTheConnectedModelSwitchesBeforeThePages)
{
    DeviceRecord k100 = Mode(0, 0x0100, L"K100", L"VID_3A71&PID_0100&MI_01");
    k100.device_type = 100;
    modes.push_back(k100);
    // Added to both the device catalogue and the mode list, so the K100 keyboard can be opened and
    // matched.
    device.AddModel(k100.vid, k100.pid, k100.name, 100, 0, k100.hid_interface);
    EmulatedKeyboard& other = bus.AddKeyboard(100, {{0, Vid, 0x0100, L"K100", true}});

    state.RescanAndSetUp();
    EXPECT_EQ(state.CommandType(), 201) << "not following: the product's model whatever is plugged in";
    // Without following, commands stay on type 201, which is not plugged, so no interface is
    // chosen.
    EXPECT_EQ(device.ChooseInterface(), nullptr);

    std::vector<int> switches;
    state.FollowConnectedModel([&](int type) {
        switches.push_back(type);
        rec.Add(CString::Formatted(L"switch %d", type));
    });
    rec.calls.clear();
    state.RescanAndSetUp();
    EXPECT_THAT(switches, ElementsAre(100));
    EXPECT_EQ(state.CommandType(), 100);
    ASSERT_NE(device.ChooseInterface(), nullptr);
    // The switch callback writes into the same call list, which shows it ran before any list or
    // page call.
    EXPECT_EQ(rec.calls.front(), "switch 100") << "before the device list and the pages";

    Plug({0});
    state.RescanAndSetUp();
    EXPECT_THAT(switches, ElementsAre(100)) << "the model in use is still there";
    // Unplugging the K100 leaves only the product's own model, so the next rescan switches back to
    // 201.
    other.SetPlugged(0, false);
    state.RescanAndSetUp();
    EXPECT_THAT(switches, ElementsAre(100, 201));
    EXPECT_EQ(state.CommandType(), 201);
}

TEST_F(ConnectionStateTest, NotificationsMatchPatternsAndSkipBluetoothLowEnergy)
{
    struct Case {
        unsigned event;
        const wchar_t* path;
        std::vector<int> tasks;
    };
    // 0x8000 and 0x8004 are the Windows arrival and remove-complete events; the 0x8001 case must
    // queue nothing.
    const Case cases[] = {
        {0x8000, L"\\\\?\\hid#vid_3a71&pid_0201&mi_01#8&1&0&0000#{x}", {2}},  // matched after upper-casing
        {0x8000, L"\\\\?\\HID#VID_1234&PID_0001#1", {}},                      // another product
        {0x8000, L"\\\\?\\HID#{00001812-0000-1000-8000-00805f9b34fb}_DEV_VID&023A71_PID&0202#", {}},
        {0x8004, L"\\\\?\\HID#VID_3A71&PID_0202#1", {}},                      // not marked connected
        {0x8001, L"\\\\?\\HID#VID_3A71&PID_0201&MI_01#", {}},                 // neither arrival nor removal
    };
    for (const Case& c : cases) {
        rec.tasks.clear();
        state.OnDeviceChange(c.event, c.path);
        EXPECT_EQ(rec.tasks, c.tasks) << CString(c.path).ToUtf8();
    }
    // A mode without a pattern matches every arrival.
    modes.push_back(Mode(2, 0x0203, L"", L""));
    rec.tasks.clear();
    // Once the empty-pattern mode is added, even another product's arrival queues the arrival
    // check.
    state.OnDeviceChange(0x8000, L"\\\\?\\HID#VID_1234&PID_0001#1");
    EXPECT_THAT(rec.tasks, ElementsAre(2));
}

TEST_F(ConnectionStateTest, ASecondRescanIsIdempotentButQueuesAgain)
{
    Plug({1});
    state.RescanAndSetUp();
    state.RescanAndSetUp();
    EXPECT_EQ(state.ConnectionMode(), 1);
    // Each rescan queues the firmware check and the page load again.
    EXPECT_THAT(rec.tasks, ElementsAre(13, 5, 13, 5));
    std::vector<KeyboardDevice::Interface> list;
    // Type 0 lists every record; a single entry shows the second rescan left no duplicate records.
    device.SelectDeviceType(0);
    ASSERT_TRUE(device.ListInterfaces(list));
    EXPECT_EQ(list.size(), 1u);
}

} // namespace

namespace {

// A view that waits for another thread using the device, as a window may wait for the UI
// thread while that thread sends a colour-slot report.
class WaitingView : public Recording {
public:
    KeyboardDevice* device = nullptr;
    bool waitedOk = true;
    // Both overrides block in Wait, so any such view call made while the device lock is held would
    // stall the helper thread.
    void SetDeviceState(int, int) override { Wait(); }
    void ShowConnectionText(bool) override { Wait(); }

private:
    void Wait()
    {
        // Detached, so a failure is a failed wait, not a hung test.
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        // The thread owns a copy of the shared promise, so a set_value that comes after a
        // timed-out wait still has a live promise.
        std::thread([device = device, done] {
            const std::array<uint8_t, 8> report{7, 0xFF};
            device->SendFeatureNow(report);
            done->set_value();
        }).detach();
        // Real time, not the virtual clock: five seconds without the helper finishing marks the
        // wait as failed, and one failure sticks.
        waitedOk = waitedOk && finished.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    }
};

TEST_F(ConnectionStateTest, ViewsAreNeverCalledWithTheDeviceHeld)
{
    Plug({0});
    WaitingView view;
    view.device = &device;
    // A separate ConnectionState built on the waiting view, sharing the fixture's device and mode
    // list.
    ConnectionState waiting(device, modes, view, view, view);
    waiting.RescanAndSetUp();
    EXPECT_TRUE(view.waitedOk) << "another thread could not reach the device while a view ran";
    EXPECT_EQ(waiting.ConnectionMode(), 0);
}

} // namespace
