/*
 * Runs VirtualHidControl end to end against emulated parts: a bus holding an emulated virtual
 * device that records its reports, an emulated filter reached over a FilterSocket, a virtual clock
 * and a temporary config store. Keys are injected into the filter. The tests compare the device's
 * reports, the filter's calls and forwarded keys, what the host received and the virtual time that
 * passed. They cover loading the table, each assignment category, macro playback, reloading with
 * keys down, shutting down during a pending wait, a vanishing device and installing a missing one.
 */
#include "device/Shortcuts.h"
#include "emulator/EmulatedFilter.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/EmulatedVHidev.h"
#include "emulator/VirtualClock.h"
#include "store/ConfigStore.h"
#include "testsupport/TempStore.h"
#include "vhid/FilterSocket.h"
#include "vhid/VirtualHidControl.h"
#include "driver/vhidcore/VhidProtocol.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>

using namespace corvane;
using namespace std::chrono_literals;
using Report = std::vector<uint8_t>;
using Reports = std::vector<Report>;
using Key = EmulatedFilter::Key;

namespace {

// Guarded by a lock because QueueMacro and PostOtherData arrive on the monitor's thread while the
// test reads the vectors.
class RecordingHost : public VirtualHidHost {
public:
    void QueueMacro(int32_t id) override
    {
        std::lock_guard g(lock);
        macros.push_back(id);
    }
    void PostOtherData(int32_t value) override
    {
        std::lock_guard g(lock);
        posted.push_back(value);
    }
    void ShowInstallDriverError() override { ++installErrors; }

    std::mutex lock;
    std::vector<int32_t> macros;
    std::vector<int32_t> posted;
    int installErrors = 0;
};

// Records each command line and always reports success. When given a device, an install line makes
// that device present.
class Tool : public DriverTool {
public:
    explicit Tool(EmulatedVHidev* installs) : m_installs(installs) {}
    bool Run(const std::string& arguments) override
    {
        lines.push_back(arguments);
        if (m_installs && arguments.rfind(" install ", 0) == 0)
            m_installs->SetPresent(true);
        return true;
    }
    std::vector<std::string> lines;

private:
    EmulatedVHidev* m_installs;
};

Report KeyboardReport(std::initializer_list<int> usages)
{
    // A 34-byte keyboard report with report id 1 and a bitmap from byte 2. Usage 5 sets bit 5 of
    // byte 2.
    Report r(34);
    r[0] = 1;
    for (int u : usages)
        r[2 + static_cast<std::size_t>(u / 8)] |= static_cast<uint8_t>(1 << (u % 8));
    return r;
}
const Report MouseUp{2, 0, 0, 0, 0};
const Report ConsumerUp{3, 0, 0};
const Report SystemUp{4, 0, 0};
// The four reports that one ReleaseAll produces, in channel order.
const Reports AllReleased{KeyboardReport({}), MouseUp, ConsumerUp, SystemUp};

Reports Concat(std::initializer_list<Reports> parts)
{
    Reports all;
    for (const Reports& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class VirtualHidControlTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the clock exists before the bus, the filter
    // before the socket that adopts its client descriptor, and vhidev before control.
    VirtualHidControlTest()
        : bus(clock), filter(&vdev), socket(FilterSocket::Adopt(filter.TakeClientFd())), vhidev(bus),
          control(vhidev, *socket, store, clock, host, Maps())
    {
        bus.Attach(vdev);
    }
    ~VirtualHidControlTest() override
    {
        // Shutdown runs before Detach, so its ReleaseAll and the table clear still reach the
        // attached device and the filter.
        control.Shutdown();
        bus.Detach(vdev);
    }

    static VirtualHidControl::KeyMaps Maps()
    {
        // Virtual key 65 maps to usage 4 and 174 to 233. Value 233 maps to consumer usage 0xEA.
        // Mouse value 3 maps to bit 1 and value 1 to bit 0.
        return {[](int vk) { return vk == 65 ? 4 : vk == 174 ? 233 : 0; },
                [](int value) { return value == 233 ? 0xEA : 0; },
                [](int value) { return value == 3 ? 1 : value == 1 ? 0 : -1; }};
    }

    // Adds an assignment row to profile 1. The comments at each call name the category that the
    // type number selects.
    void Assign(int code, int type, int value) { ASSERT_GT(temp.AddKey(1, code, type, value, L""), 0); }

    void Start()
    {
        ASSERT_TRUE(control.OpenVirtualHid());
        control.ApplySoftwareKeyTable(1, 0);
        // Waiting for idle lets the restarted monitor's first WaitEvent reach the filter before
        // any key is injected.
        ASSERT_TRUE(filter.WaitUntilIdle(5s));
    }

    // Presses and/or releases through the filter; answers the reports they caused.
    Reports Keys(std::initializer_list<Key> keys)
    {
        // Only reports added after this point are returned.
        const std::size_t before = vdev.Reports().size();
        for (const Key& k : keys)
            filter.Inject(k.usage, k.value);
        EXPECT_TRUE(filter.WaitUntilIdle(5s));
        const Reports all = vdev.Reports();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    test::TempStore temp{L"K201"};
    ConfigStore& store = temp.store;
    VirtualClock clock;
    EmulatedHidBus bus;
    EmulatedVHidev vdev;
    EmulatedFilter filter;
    std::unique_ptr<FilterSocket> socket;
    VHidev vhidev;
    RecordingHost host;
    VirtualHidControl control;
};

} // namespace

TEST_F(VirtualHidControlTest, ApplyReleasesClearsLoadsAppliesFlushesAndRestarts)
{
    Assign(4, 2, 5);
    Assign(9, 3, 12);
    Start();
    const auto calls = filter.Calls();
    // The expected calls are: the 256-byte clear, a 1024-byte load with one 4-byte entry per row
    // (code low byte first), apply, flush, then the restarted monitor's WaitEvent.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].code, vhid::Code::LoadTable);
    EXPECT_EQ(calls[0].in, std::vector<uint8_t>(256));
    EXPECT_EQ(calls[1].code, vhid::Code::LoadTable);
    ASSERT_EQ(calls[1].in.size(), 1024u);
    std::vector<uint8_t> head(calls[1].in.begin(), calls[1].in.begin() + 12);
    EXPECT_EQ(head, (std::vector<uint8_t>{4, 0, 7, 2, 9, 0, 7, 2, 0, 0, 0, 0}));
    EXPECT_EQ(calls[2].code, vhid::Code::ApplyTable);
    EXPECT_EQ(calls[3].code, vhid::Code::FlushEvents);
    EXPECT_EQ(calls[4].code, vhid::Code::WaitEvent);
    EXPECT_TRUE(filter.Grabbed());
    // Once on opening, once before the reload.
    EXPECT_EQ(vdev.Reports(), Concat({AllReleased, AllReleased}));
}

TEST(VirtualHidControlTable, OnlyTheFirst256RowsFit)
{
    // Codes run from 1 to 300, so entry 255 holds code 256 and the last 44 rows are dropped.
    std::vector<KeyMacroRecord> rows(300);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].key_code = static_cast<int32_t>(i + 1);
    const auto table = VirtualHidControl::BuildKeyTable(rows);
    ASSERT_EQ(table.size(), 1024u);
    EXPECT_EQ(table[255 * 4], 0x00);
    EXPECT_EQ(table[255 * 4 + 1], 0x01) << "row 256 holds code 256, low byte first";
}

TEST_F(VirtualHidControlTest, EachCategoryActsAsAssigned)
{
    Assign(4, 2, 5);        // B
    Assign(5, 2, 233);      // volume down
    Assign(6, 5, 3);        // right button
    Assign(7, 1, 1);        // disabled
    Assign(8, 12, 600);     // picker code
    Assign(10, 2, 250);     // beyond the media table
    Assign(11, 3, 42);      // macro
    Assign(12, 9, 77);      // web page
    Assign(13, 7, 1);       // Ctrl + A
    Start();
    const struct {
        const char* what;
        uint16_t key;
        Reports reports;
    } cases[] = {
        {"key", 4, {KeyboardReport({5}), KeyboardReport({})}},
        {"media", 5, {{3, 0xEA, 0}, ConsumerUp}},
        {"mouse", 6, {{2, 2, 0, 0, 0}, MouseUp}},
        {"disabled", 7, {}},
        {"category 12", 8, {}},
        {"value 250", 10, {}},
        {"macro", 11, {}},
        {"web page", 12, {}},
    };
    // Each key is pressed and released. Macros and other-data values are handed over on the press
    // only, so 42 is queued once and 77 is posted once.
    for (const auto& c : cases)
        EXPECT_EQ(Keys({{c.key, 1}, {c.key, 0}}), c.reports) << c.what;
    EXPECT_EQ(host.macros, std::vector<int32_t>{42});
    EXPECT_EQ(host.posted, std::vector<int32_t>{77});
    EXPECT_TRUE(filter.Forwarded().empty()) << "every assigned key is kept from the system";

    const auto start = clock.Now();
    const auto ctrlA = ShortcutUsages(1);
    ASSERT_EQ(ctrlA.size(), 2u);
    // Ctrl is pressed, then A 10 ms later. Both are released in reverse with one 10 ms pause
    // between, after another 10 ms. ReleaseAll follows, so 30 ms pass.
    EXPECT_EQ(Keys({{13, 1}, {13, 0}}),
              Concat({{KeyboardReport({ctrlA[0]}), KeyboardReport({ctrlA[0], ctrlA[1]}), KeyboardReport({ctrlA[0]}),
                       KeyboardReport({})},
                      AllReleased}));
    EXPECT_EQ(clock.Now() - start, 30ms);

    // Key 20 has no row, so it produces no report and both its press and its release are
    // forwarded.
    EXPECT_EQ(Keys({{20, 1}, {20, 0}}), Reports{});
    EXPECT_EQ(filter.Forwarded(), (std::vector<Key>{{20, 1}, {20, 0}}));
}

TEST_F(VirtualHidControlTest, MacroPlaysEachRepetitionAndReleasesAfterIt)
{
    MacroRecord m;
    m.play_times = 3;
    m.name = L"m";
    const int32_t id = store.AddMacroWithSettings(m);
    ASSERT_GT(id, 0);
    // Each round presses and releases virtual key 65 (usage 4) and then 174 (volume down). The
    // delays 0, 20, 7 and 1 become 5, 20, 7 and 5 ms.
    ASSERT_EQ(store.AddMacroEvents({{0, id, 2, 0, L"", 65, 0}, {0, id, 3, 1, L"", 65, 20},
                                    {0, id, 2, 2, L"", 174, 7}, {0, id, 3, 3, L"", 174, 1}}),
              4);
    ASSERT_TRUE(control.OpenVirtualHid());
    const std::size_t before = vdev.Reports().size();
    const auto start = clock.Now();
    control.PlayMacro(id);
    const Reports round = Concat({{KeyboardReport({4}), KeyboardReport({}), {3, 0xEA, 0}, ConsumerUp}, AllReleased});
    const Reports all = vdev.Reports();
    EXPECT_EQ(Reports(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
              Concat({AllReleased, round, round, round}));
    EXPECT_EQ(clock.Now() - start, 3 * (5ms + 20ms + 7ms + 5ms));

    // Stopping between events still lets go of everything.
    int polls = 0;
    const std::size_t mark = vdev.Reports().size();
    // Poll 1 is before the round and poll 2 before the first event, so A is pressed. Poll 3 stops
    // the loop before A's release, and the round's ReleaseAll lets A go.
    control.PlayMacro(id, [&] { return ++polls > 2; });
    const Reports stopped = vdev.Reports();
    EXPECT_EQ(Reports(stopped.begin() + static_cast<std::ptrdiff_t>(mark), stopped.end()),
              Concat({AllReleased, {KeyboardReport({4})}, AllReleased}));
    EXPECT_TRUE(vdev.HeldKeys().empty());
}

TEST_F(VirtualHidControlTest, ReloadWhileKeysAreDownLeavesNoneStuck)
{
    Assign(4, 2, 5);
    Start();
    // Key 4 is taken and plays B. Key 20 is unassigned and passes through.
    EXPECT_EQ(Keys({{4, 1}, {20, 1}}), Reports{KeyboardReport({5})});
    store.DeleteProfileAssignments(1);
    Assign(20, 2, 6);
    control.ApplySoftwareKeyTable(1, 0);
    ASSERT_TRUE(filter.WaitUntilIdle(5s));
    // The reload's ReleaseAll lets go of B even though key 4 is still physically down.
    EXPECT_TRUE(vdev.HeldKeys().empty());
    // 4 was taken at its press, so its release stays with the program (which has no row for it
    // now); 20 was let through at its press, so its release goes the same way.
    EXPECT_EQ(Keys({{4, 0}, {20, 0}}), Reports{});
    EXPECT_EQ(filter.Forwarded(), (std::vector<Key>{{20, 1}, {20, 0}}));
    EXPECT_EQ(Keys({{20, 1}}), Reports{KeyboardReport({6})});
}

TEST_F(VirtualHidControlTest, ShutdownDuringAPendingWaitClearsTheTable)
{
    Assign(4, 2, 5);
    Start();
    // Shutdown runs on another thread while the monitor's WaitEvent is pending. The 5-second limit
    // shows that stopping does not wait for a key.
    auto done = std::async(std::launch::async, [&] { control.Shutdown(); });
    ASSERT_EQ(done.wait_for(5s), std::future_status::ready) << "stopping must not wait for a key";
    const auto calls = filter.Calls();
    EXPECT_EQ(calls.back().code, vhid::Code::LoadTable);
    EXPECT_EQ(calls.back().in, std::vector<uint8_t>(256));
    EXPECT_FALSE(control.GetMonitor().Running());
    EXPECT_EQ(filter.Inject(4, 1), vhid::KeyFilter::Verdict::Forward) << "the physical key is back";
    // The keyboards are let go when the program's connection ends.
    socket->Close();
    ASSERT_TRUE(filter.WaitUntilIdle(5s));
    EXPECT_TRUE(filter.ClientGone());
    EXPECT_FALSE(filter.Grabbed());
    const Reports all = vdev.Reports();
    EXPECT_EQ(Reports(all.end() - 4, all.end()), AllReleased);
}

TEST_F(VirtualHidControlTest, KeysAreDroppedWhileTheDeviceIsGone)
{
    Assign(4, 2, 5);
    Start();
    // While the device is absent, the assigned key produces nothing. When the device returns, it
    // works again without reopening.
    vdev.SetPresent(false);
    EXPECT_EQ(Keys({{4, 1}, {4, 0}}), Reports{});
    vdev.SetPresent(true);
    EXPECT_EQ(Keys({{4, 1}, {4, 0}}), (Reports{KeyboardReport({5}), KeyboardReport({})}));
}

TEST_F(VirtualHidControlTest, OpenInstallsWhenMissingOrGivesUp)
{
    vdev.SetPresent(false);
    // This tool never makes the device present, so opening fails and shows the install error once.
    Tool refusing(nullptr);
    control.SetDriverTool(&refusing, "/opt/corvane/driver/x64");
    EXPECT_FALSE(control.OpenVirtualHid());
    EXPECT_EQ(host.installErrors, 1);

    Tool installing(&vdev);
    control.SetDriverTool(&installing, "/opt/corvane/driver/x64");
    ASSERT_TRUE(control.OpenVirtualHid());
    // There is no vhidflt.inf in that folder, so the install names vhidev.inf. Open and
    // InstallVirtualHid each remove first, which gives the two remove lines.
    EXPECT_EQ(installing.lines, (std::vector<std::string>{
                                    " remove root\\vhidev", " remove root\\vhidev",
                                    " install \"/opt/corvane/driver/x64/vhidev.inf\" root\\vhidev"}));
    EXPECT_EQ(host.installErrors, 1);
    ASSERT_TRUE(control.OpenVirtualHid()) << "a second open registers the receiver once";
    Assign(4, 2, 5);
    control.ApplySoftwareKeyTable(1, 0);
    ASSERT_TRUE(filter.WaitUntilIdle(5s));
    // After the repeated open and a reload, one press gives exactly one report.
    EXPECT_EQ(Keys({{4, 1}}), Reports{KeyboardReport({5})});
}
