// update compare | check | firmware: the program's and the keyboard's update checks, and with
// --install the download, unpacking and start of the package. The tool starts the installer or
// tool but ends no running program.
#include "catalogue/Catalogue.h"
#include "catalogue/LayoutState.h"
#include "platform/ProcessSpawn.h"
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/DeviceRun.h"
#include "tools/corvanectl/Session.h"
#include "tools/corvanectl/SilentViews.h"
#include "upgrade/CurlHttpClient.h"
#include "upgrade/Upgrade.h"
#include "upgrade/UpgradeHost.h"
#include "upgrade/UpgradeView.h"
#include "upgrade/Versions.h"

#include <optional>
#include <string>

namespace corvane::ctl {

namespace {

namespace fs = std::filesystem;

// A host and view for a program without a window. Queue requests, the status and ending a process
// all do nothing. StartProgram launches the unpacked executable detached, with its path as the
// only argument. Every ShowMessage answers AnswerNo, so any question the upgrade asks is declined
// without waiting for input.
class ToolHost : public UpgradeHost, public UpgradeView {
public:
    void QueueProgramInstall() override {}
    void QueueFirmwareTool() override {}
    bool StartProgram(const fs::path& program) override { return ProcessSpawn::Detached({program.string()}); }
    void EndProcess() override {}
    void SetUpgradeStatus(int, int) override {}
    int ShowMessage(int, int, int) override { return AnswerNo; }
};

// When server is empty, the address comes from the catalogue (check) or from the layout (firmware)
// through value_or. install is set by --install.
struct UpdateOptions {
    std::optional<tarn::CString> server;
    bool install = false;
};

// Prints a one-line usage message and returns ExitUsage, so the command line can tell wrong words
// apart from a failed check.
int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanectl: %s\n", message.c_str());
    return ExitUsage;
}

// The words after the subcommand: --server URL and --install.
bool ParseOptions(const std::vector<std::string>& args, UpdateOptions& out, std::string& error)
{
    // This starts at 1 because args[0] is the subcommand. Each option is accepted at most once,
    // and a repeat falls to the error branch. --server needs a following word: for ["check",
    // "--server"] the message is `update check does not take "--server" here`.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--install" && !out.install) {
            out.install = true;
        } else if (args[i] == "--server" && !out.server && i + 1 < args.size()) {
            // The pre-increment takes the URL as the option's value, so the loop continues after
            // it.
            out.server = tarn::CString::FromUtf8(args[++i]);
        } else {
            error = "update " + args[0] + " does not take \"" + args[i] + "\"" + (args[i] == "--server" ? " here" : "");
            return false;
        }
    }
    return true;
}

// What is left of the update: the executable started, or the reason nothing was.
int Install(const std::optional<fs::path>& started, std::FILE* out, std::FILE* err)
{
    // An empty optional means one of the download, unpack or start steps did not finish. Nothing
    // is printed on out in that case.
    if (!started) {
        std::fprintf(err, "corvanectl: the package was not downloaded, unpacked and started whole\n");
        return ExitFailure;
    }
    std::fprintf(out, "started\t%s\n", started->c_str());
    return 0;
}

int Compare(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    // Exactly three words: "compare", CURRENT and OFFERED. Neither version is checked before the
    // comparison.
    if (cmd.args.size() != 3)
        return Usage(err, "update compare takes CURRENT OFFERED");
    const tarn::CString current = tarn::CString::FromUtf8(cmd.args[1]);
    const tarn::CString offered = tarn::CString::FromUtf8(cmd.args[2]);
    std::fprintf(out, "compare\t%d\n", CompareVersions(current.view(), offered.view()));
    return 0;
}

int CheckProgram(const CommandLine& cmd, const UpdateOptions& options, std::FILE* out, std::FILE* err)
{
    // The program check reads its own catalogue and opens no Session, so no HID bus or keyboard is
    // touched. SilentViews swallows what the catalogue reports while it reads.
    Catalogue catalogue;
    SilentViews views;
    catalogue.Read(cmd.programDir, views);
    CurlHttpClient http;
    ToolHost host;
    // Downloads and unpacked packages go to "temp" below the per-user data folder, which honours
    // --data-dir.
    Upgrade upgrade(http, host, host, Session::DataFolderOf(cmd) / "temp");
    // --server replaces config.xml's update address. The catalogue's version is the current
    // version that the fetched one is compared against.
    upgrade.SetProgramSource(options.server.value_or(catalogue.Upgrade()), catalogue.Version());
    const bool newer = upgrade.FetchProgramVersion();
    // Both lines are printed before any check. So even a failed fetch shows "newest" with empty
    // text and "newer 0" on out before the error on err.
    std::fprintf(out, "newest\t%s\nnewer\t%d\n", upgrade.NewestProgramVersion().ToUtf8().c_str(), newer ? 1 : 0);
    if (upgrade.NewestProgramVersion().IsEmpty()) {
        std::fprintf(err, "corvanectl: no usable version text from the update server\n");
        return ExitFailure;
    }
    // Installation needs --install and a strictly newer version. Otherwise a successful check ends
    // with 0.
    if (!options.install || !newer)
        return 0;
    return Install(upgrade.InstallProgram(), out, err);
}

int CheckFirmware(const CommandLine& cmd, const UpdateOptions& options, std::FILE* out, std::FILE* err)
{
    // The firmware check needs a connected keyboard. Any nonzero status from OpenConnected has
    // already been reported and is returned as it is.
    DeviceRun run(cmd);
    if (const int status = run.OpenConnected(err))
        return status;
    CurlHttpClient http;
    ToolHost host;
    Upgrade upgrade(http, host, host, Session::DataFolderOf(cmd) / "temp");
    upgrade.SetFirmwareAddress(options.server.value_or(run.LayoutSnapshot().firmware_url));
    upgrade.FetchFirmwareVersion();
    // The server's version goes to the run before the device task's firmware check runs. The
    // keyboard's own number is read only after that check.
    run.SetServerFirmwareVersion(upgrade.NewestFirmwareVersion());
    run.Tasks().CheckFirmwareVersion();
    // -1 stands for "no number reported". It is still printed, and it makes the command fail
    // below.
    const int keyboard = run.FirmwareNumber().value_or(-1);
    upgrade.OnKeyboardFirmwareVersion(keyboard);
    std::fprintf(out, "keyboard\t%d\nnewest\t%s\nnewer\t%d\n", keyboard,
                 upgrade.NewestFirmwareVersion().ToUtf8().c_str(), upgrade.FirmwareMarked() ? 1 : 0);
    int status = 0;
    // An empty server version is checked before a missing keyboard version. Installation is tried
    // only when both are present, --install was given, and the upgrade marked the firmware as
    // newer.
    if (upgrade.NewestFirmwareVersion().IsEmpty()) {
        std::fprintf(err, "corvanectl: no usable version text from the update server\n");
        status = ExitFailure;
    } else if (keyboard < 0) {
        std::fprintf(err, "corvanectl: the keyboard did not report its firmware version\n");
        status = ExitFailure;
    } else if (options.install && upgrade.FirmwareMarked()) {
        status = Install(upgrade.StartFirmwareTool(), out, err);
    }
    // Finish runs on every path past the connection, including both failures, before the status is
    // returned.
    run.Finish(out);
    return status;
}

} // namespace

int RunUpdate(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    // compare is sent off before option parsing, because its words are version texts, not --server
    // or --install.
    if (cmd.args.empty())
        return Usage(err, "update needs compare, check or firmware");
    const std::string& what = cmd.args[0];
    if (what == "compare")
        return Compare(cmd, out, err);
    if (what != "check" && what != "firmware")
        return Usage(err, "unknown update command \"" + what + "\" (use compare, check or firmware)");
    UpdateOptions options;
    std::string error;
    if (!ParseOptions(cmd.args, options, error))
        return Usage(err, error);
    return what == "check" ? CheckProgram(cmd, options, out, err) : CheckFirmware(cmd, options, out, err);
}

namespace {

// Registered at static initialisation. The help text gives compare's result codes and each
// subcommand's options.
const RegisterCommand updateCommand{
    {"update", "compare CURRENT OFFERED | check [--server URL] [--install] | firmware [--server URL] [--install]",
     "compare: -1 when CURRENT is newer, 0 equal, 1 OFFERED newer, 2 different part counts\n"
     "  (counted as newer)\n"
     "check: the program's newest version on config.xml's update server (or URL, which ends\n"
     "  with \"/\"); with --install a newer one is downloaded, unpacked and its installer started\n"
     "firmware: the keyboard's firmware version against its layout's update server; with\n"
     "  --install a newer firmware's update tool is downloaded, unpacked and started",
     RunUpdate}};

} // namespace

} // namespace corvane::ctl
