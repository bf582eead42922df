/*
 * Runs the vhid command, which drives the virtual-HID path. "status" reports whether the filter
 * daemon's socket accepts a connection and whether the virtual device is found. "event" loads a
 * profile's key table into the filter, feeds scripted key events to the program's key handler, and
 * plays back any macros they queue. With --emulate, both subcommands work against an
 * EmulatedVHidev and EmulatedFilter attached to the session's emulated bus for the command's
 * lifetime; otherwise they use the real transport and the daemon socket. Results are tab-separated
 * lines on out, and failures are single lines on err.
 */
#include "app/VirtualHidKeyMaps.h"
#include "emulator/EmulatedFilter.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/EmulatedVHidev.h"
#include "tools/corvanectl/CommandOptions.h"
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/DeviceRun.h"
#include "tools/corvanectl/ProfileChoice.h"
#include "vhid/FilterSocket.h"
#include "vhid/KeyEventScript.h"
#include "vhid/VHidev.h"
#include "vhid/VhidTranscript.h"
#include "vhid/VhidctlTool.h"
#include "vhid/VirtualHidControl.h"

#include <chrono>
#include <climits>
#include <deque>
#include <utility>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvane::ctl {

namespace {

// The longest each wait for the emulated filter to go idle may last. It applies only with
// --emulate, since without it settling is immediate.
constexpr std::chrono::seconds HandledTimeout{5};

int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanectl: %s\n", message.c_str());
    return ExitUsage;
}

// The main window's part: a playback queue the worker empties, and the lines to print.
class ToolHost : public VirtualHidHost {
public:
    // err is kept only for the driver-install error line. The other callbacks queue work or text
    // for the command loop to print.
    explicit ToolHost(std::FILE* err) : m_err(err) {}
    // Guarded by the mutex because, per the class comment, a worker takes part in playback. Ids
    // leave in first-in, first-out order through NextMacro.
    void QueueMacro(int32_t id) override
    {
        std::lock_guard guard(m_lock);
        m_macros.push_back(id);
    }
    void PostOtherData(int32_t value) override
    {
        std::lock_guard guard(m_lock);
        // Nothing is posted anywhere. The value only becomes a line printed after the key event
        // that caused it.
        m_lines.push_back("post\t1092\t" + std::to_string(value));
    }
    void ShowInstallDriverError() override { std::fprintf(m_err, "corvanectl: Install Driver: InstallDriver Error!\n"); }

    // Returns nullopt once the queue is empty, which ends the macro loop after each key.
    std::optional<int32_t> NextMacro()
    {
        std::lock_guard guard(m_lock);
        if (m_macros.empty())
            return std::nullopt;
        const int32_t id = m_macros.front();
        m_macros.pop_front();
        return id;
    }
    std::vector<std::string> TakeLines()
    {
        std::lock_guard guard(m_lock);
        // Exchanging with an empty vector hands over every line collected so far and clears the
        // store, so each line is printed once.
        return std::exchange(m_lines, {});
    }

private:
    std::FILE* m_err;
    std::mutex m_lock;
    std::deque<int32_t> m_macros;
    std::vector<std::string> m_lines;
};

// The emulated pair on the session's bus for as long as the command runs.
struct EmulatedPair {
    // filter is given the address of the device member. The members are declared in the order bus,
    // device, filter, so the device exists first. The device is attached here and detached in the
    // destructor, so it is on the bus exactly while the pair lives.
    explicit EmulatedPair(EmulatedHidBus& on) : bus(on), filter(&device) { bus.Attach(device); }
    ~EmulatedPair() { bus.Detach(device); }
    EmulatedHidBus& bus;
    EmulatedVHidev device;
    EmulatedFilter filter;
};

bool DaemonListening()
{
    // A fresh socket per probe, closed whether or not the connect succeeds. The daemon counts as
    // running only if connect returns 0.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // snprintf cuts the path at the size of sun_path and always ends it with a NUL.
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", FilterSocket::DefaultPath);
    const bool up = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return up;
}

int RunStatus(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    Session session;
    if (!session.Open(cmd, err))
        return ExitFailure;
    // The emulated pair is attached only inside this block, so FindVirtualDevice can find it. The
    // daemon is reported as "emulated" without probing any socket.
    if (session.Emulated()) {
        EmulatedPair pair(*session.Emulated());
        VHidev device(session.Transport());
        std::fprintf(out, "daemon\temulated\nvhidev\t%s\n", device.FindVirtualDevice() ? "present" : "absent");
        return 0;
    }
    VHidev device(session.Transport());
    // The real transport is initialised before the device search.
    session.Transport().Init();
    const bool present = device.FindVirtualDevice();
    std::fprintf(out, "daemon\t%s\nvhidev\t%s\n", DaemonListening() ? "running" : "absent", present ? "present" : "absent");
    return 0;
}

int RunEvents(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    CommandOptions options;
    std::string error;
    std::optional<int> wanted;
    // args[0] is "event" and is skipped. --profile must be a number from 1 to INT_MAX; the
    // remaining words are the key script.
    if (!options.Parse({cmd.args.begin() + 1, cmd.args.end()}, {"--profile"}, error)
        || !options.Number("--profile", 1, INT_MAX, wanted, error))
        return Usage(err, "vhid event: " + error);
    std::vector<ScriptedKey> keys;
    // For example, "A down A up" gives two ScriptedKey entries: a press of A and its release.
    if (!ParseKeyEvents(options.Words(), keys, error))
        return Usage(err, "vhid event " + error);

    DeviceRun run(cmd);
    if (const int status = run.Open(err))
        return status;
    ProfileList list;
    int active = 0;
    int profile = 0;
    // ChooseProfile fills the profile to use, which is printed and loaded below. A nonzero status
    // ends the command.
    if (const int status = ChooseProfile(run, wanted, list, active, profile, err))
        return status;

    Session& session = run.GetSession();
    std::optional<EmulatedPair> pair;
    std::unique_ptr<FilterSocket> socket;
    if (session.Emulated()) {
        pair.emplace(*session.Emulated());
        // With the emulator, the filter socket takes over the client end that the emulated filter
        // hands out. Without it, a new FilterSocket is used, and whether it opened is checked
        // after OpenVirtualHid.
        socket = FilterSocket::Adopt(pair->filter.TakeClientFd());
    } else {
        session.Transport().Init();
        socket = std::make_unique<FilterSocket>();
    }
    // Both the filter wrapper and the bus wrapper write into one transcript, timed by the
    // session's clock, so --transcript shows device writes and filter calls interleaved in order.
    VhidTranscript transcript(session.GetClock());
    RecordingFilter filter(*socket, transcript);
    RecordingHidBus bus(session.Transport(), transcript);
    VHidev device(bus);
    ToolHost host(err);
    VirtualHidControl control(device, filter, run.Store(), session.GetClock(), host, VirtualHidKeyMaps());
    const std::string driverFolder = (cmd.programDir / "driver" / "x64").string();
    VhidctlTool tool(driverFolder);
    // The driver tool is offered only on real hardware. It is looked for under driver/x64 in the
    // program folder.
    if (!pair)
        control.SetDriverTool(&tool, driverFolder);
    if (!control.OpenVirtualHid())
        return ExitFailure;
    if (!filter.IsOpen()) {
        std::fprintf(err, "corvanectl: the filter daemon does not answer at %s\n", FilterSocket::DefaultPath);
        return ExitFailure;
    }
    std::fprintf(out, "profile\t%d\n", profile);
    // The profile's key table is loaded before any key is delivered.
    control.ApplySoftwareKeyTable(profile, 0);
    // Without the emulator this is always true. With it, the wait blocks up to HandledTimeout for
    // the emulated filter to finish.
    auto settle = [&] { return !pair || pair->filter.WaitUntilIdle(HandledTimeout); };
    bool settled = settle();
    for (const ScriptedKey& key : keys) {
        // The real daemon takes no keys from us: there they go straight to the handler.
        if (pair)
            pair->filter.Inject(key.code, key.pressed ? 1 : 0);
        else
            control.OnKeyEvent(7, key.code, key.pressed);
        // One timed-out wait makes settled false for good. The loop still delivers every key and
        // prints everything, and the failure is reported only at the end.
        settled = settle() && settled;
        for (const std::string& line : host.TakeLines())
            std::fprintf(out, "%s\n", line.c_str());
        while (const auto macro = host.NextMacro()) {
            std::fprintf(out, "macro\t%d\n", *macro);
            // Each queued macro is named on out before it is played. The loop runs until the queue
            // is empty, including macros queued while playing.
            control.PlayMacro(*macro);
        }
    }
    // Shutdown comes before the transcript is printed, so any calls it makes are in the transcript
    // too.
    control.Shutdown();
    if (cmd.transcript)
        for (const std::string& line : transcript.Lines())
            std::fprintf(out, "%s\n", line.c_str());
    if (pair) {
        for (const EmulatedFilter::Key& k : pair->filter.Forwarded())
            std::fprintf(out, "passed\t%x\t%s\n", k.usage, k.value == 0 ? "up" : k.value == 1 ? "down" : "repeat");
        std::string held;
        // Each held key adds a tab and its decimal usage, so "held" on its own means no key is
        // still down.
        for (int usage : pair->device.HeldKeys())
            held += "\t" + std::to_string(usage);
        std::fprintf(out, "held%s\n", held.c_str());
    }
    // The timeout is reported after all other output, so a failed run still shows what was
    // handled.
    if (!settled) {
        std::fprintf(err, "corvanectl: the key events were not all handled in time\n");
        return ExitFailure;
    }
    return 0;
}

} // namespace

int RunVhid(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    // With no words, sub is "" and falls through to the usage message.
    const std::string sub = cmd.args.empty() ? "" : cmd.args.front();
    if (sub == "status") {
        if (cmd.args.size() != 1)
            return Usage(err, "vhid status takes no arguments");
        return RunStatus(cmd, out, err);
    }
    if (sub == "event")
        return RunEvents(cmd, out, err);
    return Usage(err, "vhid needs event KEY down|up [KEY down|up ...] [--profile P] or status");
}

namespace {

// Registered at static initialisation with the vhid usage and help shown by --help.
const RegisterCommand vhidCommand{
    {"vhid", "event KEY down|up [KEY down|up ...] [--profile P] | status",
     "event: load the profile's key table into the filter, deliver the key events (KEY: a code,\n"
     "  A..Z or 0..9) to the program's handler and play the macros they queue; --transcript\n"
     "  shows each vhidev write and filter call\n"
     "status: whether the filter daemon and the virtual device are there",
     RunVhid}};

} // namespace

} // namespace corvane::ctl
