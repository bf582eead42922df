/*
 * Runs the keys command. show prints the chosen profile's layer-0 assignments from the store.
 * upload puts the chosen profile on the run and has the device tasks write the key map. set is
 * handed to RunKeysSet. show and upload parse the same --profile option and pick the profile
 * through ChooseProfile. Only upload requires a keyboard, so show works from the database alone.
 */
#include "catalogue/LayoutState.h"
#include "store/ConfigStore.h"
#include "tools/corvanectl/CommandOptions.h"
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/DeviceRun.h"
#include "tools/corvanectl/KeysShow.h"
#include "tools/corvanectl/ProfileChoice.h"

#include <climits>

namespace corvane::ctl {

namespace {

int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanectl: %s\n", message.c_str());
    return ExitUsage;
}

} // namespace

void PrintKeysShow(ConfigStore& store, int32_t active, int32_t profile, const tarn::CString& name, std::FILE* out)
{
    // The output is tab-separated: one active_profile line, one profile line, then one key line
    // per stored row, with the key code in hex (code 27 prints as 1b).
    std::fprintf(out, "active_profile\t%d\nprofile\t%d\t%s\n", active, profile, name.ToUtf8().c_str());
    std::vector<KeyMacroRecord> rows;
    // Only layer 0 is read; rows print in the order the store returns them.
    store.GetLayerAssignments(profile, 0, rows);
    for (const KeyMacroRecord& r : rows)
        std::fprintf(out, "key\t%x\t%d\t%d\t%d\t%d\t%s\n", static_cast<unsigned>(r.key_code), r.macro_type,
                     r.macro_value, r.macro_value2, r.macro_value3, r.macro_desc.ToUtf8().c_str());
}

int RunKeys(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    // With no arguments sub is empty and falls through to the usage message below.
    const std::string sub = cmd.args.empty() ? "" : cmd.args.front();
    if (sub == "set")
        return RunKeysSet(cmd, out, err);
    if (sub != "show" && sub != "upload")
        return Usage(err, "keys needs show, upload [--profile P] or set [--profile P] KEY FUNCTION");
    CommandOptions options;
    std::string error;
    std::optional<int> wanted;
    // args holds at least the subcommand here, so skipping its first element stays in range.
    if (!options.Parse({cmd.args.begin() + 1, cmd.args.end()}, {"--profile"}, error)
        || !options.Number("--profile", 1, INT_MAX, wanted, error))
        return Usage(err, "keys " + sub + ": " + error);
    // Any plain word left over is refused, so a stray word is never taken as a profile.
    if (!options.Words().empty())
        return Usage(err, "keys " + sub + " takes --profile P only, not \"" + options.Words().front() + "\"");

    DeviceRun run(cmd);
    if (const int status = run.Open(err))
        return status;
    run.Rescan();
    ProfileList list;
    int active = 0;
    int chosen = 0;
    if (sub == "upload") {
        if (const int status = run.RequireKeyboard(err))
            return status;
        if (const int status = ChooseProfile(run, wanted, list, active, chosen, err))
            return status;
        // Must come before UploadKeyMap: the tasks were given the run as their state, and
        // CurrentProfile answers this value.
        run.SetProfile(chosen);
        run.Tasks().UploadKeyMap();
        run.Finish(out);
        return 0;
    }

    if (const int status = ChooseProfile(run, wanted, list, active, chosen, err))
        return status;
    // Relies on ChooseProfile having returned 0 only for a profile that is in list, since Find is
    // dereferenced unchecked.
    PrintKeysShow(run.Store(), active, chosen, list.Find(chosen)->name, out);
    run.Finish(out);
    return 0;
}

namespace {

// As a namespace-scope constant it is built during static initialisation, before main runs, which
// is what ties the name keys to RunKeys.
const RegisterCommand keysCommand{
    {"keys", "show | upload [--profile P] | set [--profile P] KEY FUNCTION",
     "show: the active profile and the profile's key assignments on layer 0\n"
     "  (key code in hex, type, values, description)\n"
     "upload: write the profile's keys into the keyboard\n"
     "set: give key KEY (hex) a function: default, disable, key:CODE, mouse:V,\n"
     "  macro:ID, shortcut:N, program:PATH, web:ADDRESS, text:TEXT or profile:N",
     RunKeys}};

} // namespace

} // namespace corvane::ctl
