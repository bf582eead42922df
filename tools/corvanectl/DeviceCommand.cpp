// reset and firmware-version: the keyboard's own state rather than a page's settings.
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/DeviceRun.h"

namespace corvane::ctl {

namespace {

// Answers 0 when there are no words, so the caller's if-initialiser falls through; otherwise it
// prints the reason and answers ExitUsage.
int NoArguments(const CommandLine& cmd, const char* name, std::FILE* err)
{
    if (cmd.args.empty())
        return 0;
    std::fprintf(err, "corvanectl: %s takes no arguments\n", name);
    return ExitUsage;
}

} // namespace

int RunReset(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    if (const int status = NoArguments(cmd, "reset", err))
        return status;
    DeviceRun run(cmd);
    if (const int status = run.OpenConnected(err))
        return status;
    // Reached only after OpenConnected answered 0, so the reset always goes to a connected
    // keyboard.
    run.Tasks().ResetKeyboard();
    run.Finish(out);
    return 0;
}

int RunFirmwareVersion(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    if (const int status = NoArguments(cmd, "firmware-version", err))
        return status;
    DeviceRun run(cmd);
    if (const int status = run.OpenConnected(err))
        return status;
    run.Tasks().CheckFirmwareVersion();
    // When the keyboard gave no number, value_or prints -1, as the command's summary says.
    std::fprintf(out, "firmware_version\t%d\n", run.FirmwareNumber().value_or(-1));
    run.Finish(out);
    return 0;
}

namespace {

// Both have empty usage and no define, so any word after the name lands in cmd.args and
// NoArguments refuses it with ExitUsage.
const RegisterCommand resetCommand{
    {"reset", "", "reset the keyboard to its factory settings", RunReset}};
const RegisterCommand firmwareVersionCommand{
    {"firmware-version", "", "the keyboard's firmware version number, -1 when it did not say", RunFirmwareVersion}};

} // namespace

} // namespace corvane::ctl
