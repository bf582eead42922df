/*
 * Runs `scan`. It opens a session and lets ConnectionState rescan and set up the keyboard device
 * from the catalogue's modes, with silent views. It then prints the command interfaces listed
 * under device type 0, the live interface and a summary for the requested device type. After that
 * come the session's transcript and emulator state. On a real bus with no keyboard present, it
 * also explains any HID nodes of catalogue models this user cannot open.
 */
#include "catalogue/DeviceRecord.h"
#include "device/ConnectionState.h"
#include "device/KeyboardDevice.h"
#include "platform/hid/ClosedHidNodes.h"
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/Session.h"
#include "tools/corvanectl/SilentViews.h"

namespace corvane::ctl {

namespace {

void PrintInterface(std::FILE* out, const char* role, const KeyboardDevice::Interface& i)
{
    // Fields are tab-separated, with the four ids as four-digit hex.
    std::fprintf(out, "interface\t%s\t%d\t%d\t%04x\t%04x\t%04x\t%04x\t%d\t%s\n", role, i.mode, i.device_type, i.vid, i.pid,
                 i.usage_page, i.usage, i.interface_number, i.interface_path.ToUtf8().c_str());
}

// A keyboard that is plugged in but closed to this user looks absent; say why.
void ExplainClosedNodes(const std::vector<DeviceRecord>& modes, std::FILE* err)
{
    std::vector<std::pair<uint16_t, uint16_t>> ids;
    for (const DeviceRecord& m : modes)
        ids.emplace_back(static_cast<uint16_t>(m.vid), static_cast<uint16_t>(m.pid));
    for (const ClosedHidNode& node : ClosedHidNodes().Find(ids))
        std::fprintf(err, "corvanectl: %s\n", ClosedHidNodes::Explain(node).c_str());
}

} // namespace

int RunScan(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    if (!cmd.args.empty()) {
        std::fprintf(err, "corvanectl: scan takes no arguments\n");
        return 2;
    }
    Session session;
    if (!session.Open(cmd, err))
        return 2;
    SilentViews views;
    KeyboardDevice& device = session.Device();
    ConnectionState state(device, session.GetCatalogue().DeviceModes(), views, views, views, cmd.deviceType);
    state.RescanAndSetUp();

    // Interfaces are listed under device type 0. The requested type is restored before
    // ChooseInterface, so chosen_mode reflects cmd.deviceType.
    device.SelectDeviceType(0);
    std::vector<KeyboardDevice::Interface> list;
    device.ListInterfaces(list);
    for (const auto& i : list)
        PrintInterface(out, "cmd", i);
    if (const auto live = device.LiveInterface())
        PrintInterface(out, "live", *live);
    device.SelectDeviceType(cmd.deviceType);
    const KeyboardDevice::Interface* chosen = device.ChooseInterface();
    // -1 marks a missing value: no connection mode when the keyboard is absent, or no chosen
    // interface.
    std::fprintf(out, "present\t%d\nconnected\t%d\nconnection_mode\t%d\nchosen_mode\t%d\n", state.Present() ? 1 : 0,
                 state.Connected() ? 1 : 0, state.Present() ? state.ConnectionMode() : -1, chosen ? chosen->mode : -1);
    session.PrintAfterCommand(cmd, out);
    // Only real buses are checked; emulated keyboards have no device nodes on the machine.
    if (!cmd.emulate && !state.Present())
        ExplainClosedNodes(session.GetCatalogue().DeviceModes(), err);
    return 0;
}

namespace {

const RegisterCommand scanCommand{
    {"scan", "", "find the keyboard's interfaces and its connection mode", RunScan}};

} // namespace

} // namespace corvane::ctl
