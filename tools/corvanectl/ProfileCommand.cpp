/*
 * Runs the `profile` command. It first checks the word count for each subcommand, the profile
 * number and the name length, and only then opens the database. It then opens a ProfileRun,
 * selects the numbered profile in its ProfileList and changes the list through the same list and
 * file code the custom key page uses. Failures reported through the run's message hooks reach
 * stderr via Refused. Each successful change ends with the profile lines and the device run's
 * Finish.
 */
#include "profiles/ProfileFile.h"
#include "store/ConfigStore.h"
#include "tools/corvanectl/CommandOptions.h"
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/ProfileRun.h"

#include <climits>
#include <string>

namespace corvane::ctl {

namespace {

// A text number passed to ProfileRun::Text, printed when an imported file is rejected.
constexpr int NotAProfileText = 297;
constexpr int MaxNameLength = 10; // what the list's in-place editor lets the user type

int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanectl: %s\n", message.c_str());
    return ExitUsage;
}

const char* const ProfileUsage =
    "profile needs list | add | rename N NAME | delete N | switch N | export N FILE | import FILE";

// The words each subcommand takes after its name.
size_t WordCount(const std::string& sub)
{
    if (sub == "list" || sub == "add")
        return 0;
    if (sub == "delete" || sub == "switch" || sub == "import")
        return 1;
    if (sub == "rename" || sub == "export")
        return 2;
    // An unknown or empty subcommand answers SIZE_MAX, which can never equal a word count, so
    // RunProfile prints the usage line.
    return SIZE_MAX;
}

int Export(ProfileRun& page, const std::string& file, std::FILE* out, std::FILE* err)
{
    // ChooseFile answers this path and ConfirmOverwrite answers yes, so ProfileFile writes here
    // without a dialog and replaces an existing file.
    page.file = std::filesystem::path(file);
    ProfileFile files(page.Device().Store(), page.Device().Texts(), page);
    if (!files.Export(page.List()))
        return page.Refused(err, ("cannot write " + file).c_str());
    page.Device().Finish(out);
    return 0;
}

int Import(ProfileRun& page, const std::string& file, std::FILE* out, std::FILE* err)
{
    page.file = std::filesystem::path(file);
    ProfileFile files(page.Device().Store(), page.Device().Texts(), page);
    const ProfileFile::ImportResult result = files.Import(page.List());
    switch (result.status) {
    case ProfileFile::ImportStatus::Imported:
        break;
    case ProfileFile::ImportStatus::NotAProfile:
        std::fprintf(err, "corvanectl: %s\n", page.Text(NotAProfileText).ToUtf8().c_str());
        return ExitFailure;
    case ProfileFile::ImportStatus::NotStored:
        std::fprintf(err, "corvanectl: the profile could not be stored\n");
        return ExitFailure;
    // Any other status is reported as a missing file.
    default:
        std::fprintf(err, "corvanectl: no file %s\n", file.c_str());
        return ExitFailure;
    }
    // Each pair maps a macro id in the file to the id it was stored under. For example, a file
    // macro 3 stored as 12 prints "macro 3 12".
    for (const auto& [fileId, newId] : result.macros)
        std::fprintf(out, "macro\t%d\t%d\n", fileId, newId);
    // Only the imported profile's line is printed, not the whole list.
    page.PrintProfiles(out, result.profile);
    page.Device().Finish(out);
    return 0;
}

} // namespace

int RunProfile(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    const std::string sub = cmd.args.empty() ? "" : cmd.args.front();
    // With no arguments, `sub` is "" and `words` is empty, which WordCount rejects.
    const std::vector<std::string> words(cmd.args.begin() + (cmd.args.empty() ? 0 : 1), cmd.args.end());
    if (WordCount(sub) != words.size())
        return Usage(err, ProfileUsage);
    int number = 0;
    const bool numbered = sub == "rename" || sub == "delete" || sub == "switch" || sub == "export";
    // Every numbered subcommand takes N as its first word. The range 1..INT_MAX rejects "0" and
    // negative numbers before the database is opened.
    if (numbered && !CommandOptions::ParseNumber(words[0], 1, INT_MAX, number))
        return Usage(err, "profile " + sub + ": N needs a profile number, not \"" + words[0] + "\"");
    // The length is counted in decoded characters, not UTF-8 bytes. A ten-letter name with
    // accented letters passes even though it takes more than ten bytes.
    if (sub == "rename" && tarn::CString::FromUtf8(words[1]).GetLength() > MaxNameLength)
        return Usage(err, "profile rename: NAME may have at most 10 characters");

    ProfileRun page(cmd);
    if (const int status = page.Open(err))
        return status;
    ProfileList& list = page.List();
    // An unknown number stops the command before anything changes. Switch reads the selected
    // profile back through Selected().
    if (numbered && !list.SelectProfile(number))
        return Usage(err, "no profile " + std::to_string(number));

    if (sub == "add") {
        // Add answers the new profile's number; 0 or less means the profile was not stored.
        if (list.Add() <= 0)
            return page.Refused(err, "the profile could not be stored");
    } else if (sub == "rename") {
        if (!list.FinishRename(tarn::CString::FromUtf8(words[1])))
            return page.Refused(err, "the profile could not be renamed");
    } else if (sub == "delete") {
        if (!list.Delete())
            return page.Refused(err, list.Entries().size() <= 1 ? "the last profile cannot be deleted"
                                                                : "the profile could not be deleted");
    } else if (sub == "switch") {
        list.Switch(list.Selected());
    } else if (sub == "export") {
        // Export and import print their own results, so they return here instead of reaching the
        // full list below.
        return Export(page, words[1], out, err);
    } else if (sub == "import") {
        return Import(page, words[0], out, err);
    }
    page.PrintProfiles(out);
    page.Device().Finish(out);
    return 0;
}

namespace {

const RegisterCommand profileCommand{
    {"profile", "list | add | rename N NAME | delete N | switch N | export N FILE | import FILE",
     "the profile list as the custom key page keeps it: each change ends with one\n"
     "  \"profile NUMBER ACTIVE NAME SHOWN\" line per profile; delete writes the new current\n"
     "  profile's keys into the keyboard when one is there; import prints\n"
     "  \"macro FILE_ID NEW_ID\" per macro made and the new profile's line",
     RunProfile}};

} // namespace

} // namespace corvane::ctl
