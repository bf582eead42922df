// Runs inside the test virtual machine, as root, with corvane-vhidd already listening. A uinput
// keyboard stands in for the physical one; the program's own pieces (VHidev over hidapi, the
// filter socket and its monitor thread) load a table remapping A to B; then the evdev nodes
// tell what the system would see. Prints "VHIDVM PASS" or the first failed step.
#include "platform/hid/HidApiTransport.h"
#include "vhid/FilterSocket.h"
#include "vhid/HidUsbFilter.h"
#include "vhid/VHidev.h"
#include "driver/vhidcore/VhidProtocol.h"
#include "platform/SystemClock.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

// The uinput keyboard's name; the pass-through clone is later found by this same name on a
// different node.
constexpr const char* TestKeyboardName = "Corvane test keyboard";

// Prints the failed step and returns main's failure status, so each check reads return Fail(...).
int Fail(const std::string& step)
{
    std::printf("VHIDVM FAIL %s\n", step.c_str());
    return 1;
}

// The event nodes whose device names begin with `prefix`, opened non-blocking.
std::vector<int> OpenNodesStarting(const std::string& prefix)
{
    std::vector<int> fds;
    // Retries every 100 ms for up to 50 passes until at least one match appears; nodes that show
    // up after that pass are not collected.
    for (int attempt = 0; attempt < 50 && fds.empty(); ++attempt) {
        if (attempt)
            std::this_thread::sleep_for(100ms);
        DIR* dir = ::opendir("/dev/input");
        while (const dirent* e = dir ? ::readdir(dir) : nullptr) {
            if (std::strncmp(e->d_name, "event", 5) != 0)
                continue;
            // Non-blocking, so that Keys can drain each node without hanging once its queue is
            // empty.
            const int fd = ::open((std::string("/dev/input/") + e->d_name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            char devName[256] = {};
            // Passing one less than the buffer size keeps the zero-filled last byte as the
            // terminator.
            if (fd >= 0 && ::ioctl(fd, EVIOCGNAME(sizeof devName - 1), devName) >= 0
                && std::string(devName).rfind(prefix, 0) == 0)
                fds.push_back(fd);
            else if (fd >= 0)
                ::close(fd);
        }
        if (dir)
            ::closedir(dir);
    }
    return fds;
}

// The event node whose device is named `name` (and is not `except`), opened non-blocking.
int OpenNodeNamed(const std::string& name, const std::string& except = {}, std::string* path = nullptr, int attempts = 50)
{
    // Returns the first match and sleeps after each pass, so attempts = 1 is a single scan plus
    // 100 ms.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        DIR* dir = ::opendir("/dev/input");
        while (const dirent* e = dir ? ::readdir(dir) : nullptr) {
            if (std::strncmp(e->d_name, "event", 5) != 0)
                continue;
            const std::string node = std::string("/dev/input/") + e->d_name;
            // Skipping the original node means the keyboard's name can match only a second device:
            // the clone.
            if (node == except)
                continue;
            const int fd = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            char devName[256] = {};
            if (fd >= 0 && ::ioctl(fd, EVIOCGNAME(sizeof devName - 1), devName) >= 0 && name == devName) {
                ::closedir(dir);
                if (path)
                    *path = node;
                return fd;
            }
            if (fd >= 0)
                ::close(fd);
        }
        if (dir)
            ::closedir(dir);
        std::this_thread::sleep_for(100ms);
    }
    return -1;
}

// The key events (code, value) read from `fds` until `count` came or `wait` passed.
std::vector<std::pair<int, int>> Keys(const std::vector<int>& fds, std::size_t count, std::chrono::milliseconds wait)
{
    std::vector<std::pair<int, int>> keys;
    const auto end = std::chrono::steady_clock::now() + wait;
    // Ends when count events arrived, the deadline passed, or poll reports nothing or an error.
    // Each readable node is drained fully, so more than count may return.
    while (keys.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        std::vector<pollfd> polls;
        for (int fd : fds)
            polls.push_back({fd, POLLIN, 0});
        // The wait is recomputed from the fixed end each pass, so repeated polls never stretch the
        // total.
        if (::poll(polls.data(), polls.size(), static_cast<int>(left.count())) <= 0)
            break;
        for (int fd : fds) {
            input_event ev{};
            // Only EV_KEY events are kept; the scan code and sync that come with each key are
            // dropped.
            while (::read(fd, &ev, sizeof ev) == static_cast<ssize_t>(sizeof ev))
                if (ev.type == EV_KEY)
                    keys.emplace_back(ev.code, ev.value);
        }
    }
    return keys;
}

void Key(libevdev_uinput* keyboard, int code, int usage, int value)
{
    // Each key is sent like a USB keyboard report: the HID keyboard-page usage as the scan code
    // (KEY_A with 4), the key itself, then a sync that publishes them.
    libevdev_uinput_write_event(keyboard, EV_MSC, MSC_SCAN, 0x70000 | usage);
    libevdev_uinput_write_event(keyboard, EV_KEY, static_cast<unsigned>(code), value);
    libevdev_uinput_write_event(keyboard, EV_SYN, SYN_REPORT, 0);
}

void Tap(libevdev_uinput* keyboard, int code, int usage)
{
    Key(keyboard, code, usage, 1);
    Key(keyboard, code, usage, 0);
}

class Remap : public HidUsbFilter::IMonitorProxy {
public:
    explicit Remap(VHidev& device) : m_device(device) {}
    bool OnKeyEvent(uint8_t, uint16_t code, bool pressed) override
    {
        // Only usage 4 (A) is mirrored, as usage 5 on the virtual keyboard, and only while
        // FindVirtualDevice succeeds.
        if (code == 4 && m_device.FindVirtualDevice())
            m_device.SetInput(VHidev::KindKeyboard, 5, pressed);
        return false;
    }

private:
    VHidev& m_device;
};

} // namespace

int main()
{
    // The stand-in keyboard, with the ids the daemon's list names.
    libevdev* proto = libevdev_new();
    libevdev_set_name(proto, TestKeyboardName);
    libevdev_set_id_bustype(proto, BUS_USB);
    libevdev_set_id_vendor(proto, 0x3A71);
    libevdev_set_id_product(proto, 0x0201);
    libevdev_enable_event_code(proto, EV_MSC, MSC_SCAN, nullptr);
    for (int code : {KEY_A, KEY_B, KEY_C})
        libevdev_enable_event_code(proto, EV_KEY, static_cast<unsigned>(code), nullptr);
    libevdev_uinput* keyboard = nullptr;
    // The node path is kept so that the clone can be told apart from the original later.
    if (libevdev_uinput_create_from_device(proto, LIBEVDEV_UINPUT_OPEN_MANAGED, &keyboard) != 0)
        return Fail("uinput keyboard");
    const std::string keyboardNode = libevdev_uinput_get_devnode(keyboard);
    // Gives the system time to create and announce the new node before anything looks for it.
    std::this_thread::sleep_for(300ms);

    HidApiTransport bus;
    if (!bus.Init())
        return Fail("hidapi");
    VHidev device(bus);
    if (!device.FindVirtualDevice())
        return Fail("FindVirtualDevice: no vhidev through hidapi");
    FilterSocket filter;
    if (!filter.Open())
        return Fail("filter socket");

    // A key held while the table loads keeps the keyboard ungrabbed until it is released.
    Key(keyboard, KEY_C, 6, 1);
    std::vector<uint8_t> table(1024);
    table[0] = 4; // A
    table[2] = 7;
    table[3] = 2;
    // An all-zero 256-byte table is loaded first, then the real table; then it is applied and
    // pending events are flushed. Each call must return 1.
    if (filter.Control(vhid::Code::LoadTable, std::vector<uint8_t>(256), nullptr) != 1
        || filter.Control(vhid::Code::LoadTable, table, nullptr) != 1
        || filter.Control(vhid::Code::ApplyTable, {}, nullptr) != 1 || filter.Control(vhid::Code::FlushEvents, {}, nullptr) != 1)
        return Fail("table load");
    SystemClock clock;
    HidUsbFilter::Monitor monitor(filter, clock);
    Remap remap(device);
    // The proxy is registered before Start, so the monitor's thread never runs without it.
    monitor.RegisterMonitorProxy(&remap);
    monitor.Start();

    std::this_thread::sleep_for(300ms);
    // A single look for a second node with the keyboard's name: finding one while C is still down
    // means the grab came too early.
    if (OpenNodeNamed(TestKeyboardName, keyboardNode, nullptr, 1) >= 0)
        return Fail("grabbed while a key was down");
    // Releasing C lets the grab go ahead; the clone and the vhidev node are then waited for with
    // the full retries.
    Key(keyboard, KEY_C, 6, 0);
    std::string clonePath;
    const int clone = OpenNodeNamed(TestKeyboardName, keyboardNode, &clonePath);
    const std::vector<int> virtualKeys = OpenNodesStarting("vhidev");
    if (clone < 0)
        return Fail("no pass-through clone");
    if (virtualKeys.empty())
        return Fail("no vhidev input node");
    std::printf("VHIDVM clone %s\n", clonePath.c_str());

    Tap(keyboard, KEY_A, 4);
    Tap(keyboard, KEY_C, 6);
    // Up to 3 s for the remapped press and release. The clone then gets 500 ms and is asked for 4
    // events, so a leaked A would show up beside the two C events.
    const auto fromVirtual = Keys(virtualKeys, 2, 3000ms);
    const auto fromClone = Keys({clone}, 4, 500ms);
    // Value 1 is a press and 0 a release.
    const std::vector<std::pair<int, int>> b = {{KEY_B, 1}, {KEY_B, 0}};
    const std::vector<std::pair<int, int>> c = {{KEY_C, 1}, {KEY_C, 0}};
    if (fromVirtual != b)
        return Fail("A did not come out of vhidev as B (" + std::to_string(fromVirtual.size()) + " key events)");
    if (fromClone != c)
        return Fail("the clone did not pass C alone (" + std::to_string(fromClone.size()) + " key events)");

    // Clearing the table gives the keyboard back: another grab succeeds and the clone goes.
    monitor.Stop();
    if (filter.Control(vhid::Code::LoadTable, std::vector<uint8_t>(1024), nullptr) != 1
        || filter.Control(vhid::Code::ApplyTable, {}, nullptr) != 1)
        return Fail("table clear");
    std::this_thread::sleep_for(200ms);
    // EVIOCGRAB succeeds only when no other reader holds the node, so success shows it was
    // released; the grab is dropped straight after.
    const int own = ::open(keyboardNode.c_str(), O_RDONLY | O_CLOEXEC);
    if (own < 0 || ::ioctl(own, EVIOCGRAB, 1) != 0)
        return Fail("the keyboard is still grabbed after clearing the table");
    ::ioctl(own, EVIOCGRAB, 0);
    // Only the existence of the clone's node path is tested.
    if (::access(clonePath.c_str(), F_OK) == 0)
        return Fail("the clone outlived the grab");
    std::printf("VHIDVM PASS\n");
    return 0;
}
