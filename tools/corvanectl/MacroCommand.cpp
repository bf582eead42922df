/*
 * Implements the "macro" command. RunMacro checks the subcommand's words, numbers and options
 * before anything is opened. It then stands up a MacroRun, selects the macro, and copies any delay
 * options into the run's control values. After that it calls the macro page as a user would. A
 * refusal reports the page's last message. A successful change ends with the macro list and the
 * device's Finish output. macroCommand hands the name, usage text, help text and RunMacro to
 * RegisterCommand.
 */
#include "keys/MacroFile.h"
#include "keys/MacroScript.h"
#include "store/ConfigStore.h"
#include "tools/corvanectl/CommandOptions.h"
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/MacroRun.h"

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

namespace corvane::ctl {

namespace {

constexpr int MaxNameLength = 10; // what the list's in-place editor lets the user type
constexpr int MaxFixedDelay = 9999; // the fixed-delay box takes four digits

// Repeats the registered usage text, so the two need to change together when a subcommand changes.
const char* const MacroUsage =
    "macro needs list | show ID | new | copy ID | rename ID NAME | delete ID | set ID [--repeat N]"
    " [--delay-mode 1|2|3] [--fixed-delay MS] | move ID INDEX up|down | remove-event ID INDEX"
    " | export ID FILE | import FILE | record ID --events FILE [--delay-mode M] [--fixed-delay MS]";

int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanectl: %s\n", message.c_str());
    return ExitUsage;
}

// The words each subcommand takes after its name, options left out.
size_t WordCount(const std::string& sub)
{
    if (sub == "list" || sub == "new")
        return 0;
    if (sub == "show" || sub == "copy" || sub == "delete" || sub == "set" || sub == "import" || sub == "record")
        return 1;
    if (sub == "rename" || sub == "export" || sub == "remove-event")
        return 2;
    if (sub == "move")
        return 3;
    // An unknown subcommand, or an empty one, gets SIZE_MAX, which never equals a word count, so
    // RunMacro answers with the usage text.
    return SIZE_MAX;
}

std::initializer_list<std::string_view> OptionsOf(const std::string& sub)
{
    static const std::initializer_list<std::string_view> set{"--repeat", "--delay-mode", "--fixed-delay"};
    static const std::initializer_list<std::string_view> record{"--events", "--delay-mode", "--fixed-delay"};
    static const std::initializer_list<std::string_view> none{};
    // Only set and record get a non-empty option list.
    return sub == "set" ? set : sub == "record" ? record : none;
}

// The delay controls as the command asks, the shown macro's where it does not.
bool ApplyDelayOptions(const CommandOptions& options, MacroRun& run, std::string& error)
{
    std::optional<int> mode, fixed;
    // The delay mode is bounded to 1..3 and the fixed delay to 0..9999. An option that is left out
    // leaves its optional empty, and the run's value stays as it was.
    if (!options.Number("--delay-mode", 1, 3, mode, error) || !options.Number("--fixed-delay", 0, MaxFixedDelay, fixed, error))
        return false;
    if (mode)
        run.delayMode = *mode;
    if (fixed)
        run.fixedDelay = tarn::CString::Formatted(L"%d", *fixed);
    return true;
}

int Record(MacroRun& run, const std::string& path, int32_t macro, std::FILE* out, std::FILE* err)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(err, "corvanectl: cannot read %s\n", path.c_str());
        return ExitFailure;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const MacroScript script = MacroScript::Parse(text.str());
    if (!script.error.empty()) {
        // Parse errors name the file and the line that MacroScript reported.
        std::fprintf(err, "corvanectl: %s:%d: %s\n", path.c_str(), script.error_line, script.error.c_str());
        return ExitFailure;
    }
    MacroPage& page = run.Page();
    // FeedKey reaches the page only through a hook that StartCapture stored, so the keys are fed
    // only after recording has started.
    if (!page.StartRecording())
        return run.Refused(err, "the macro could not be recorded");
    // Each key carries its own at_ms, which MacroRun returns from NowMs while the page handles
    // that key.
    for (const MacroScriptKey& k : script.keys)
        run.FeedKey(k.at_ms, k.key);
    page.StopRecording();
    run.PrintMacro(out, macro);
    return 0;
}

int Import(MacroRun& run, const std::string& path, std::FILE* out, std::FILE* err)
{
    // The path is the answer to the page's file dialog, so it is set before Import asks for it.
    run.file = std::filesystem::path(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(run.file.value(), ec)) {
        std::fprintf(err, "corvanectl: no file %s\n", path.c_str());
        return ExitFailure;
    }
    const int32_t macro = run.Page().Import();
    // A result of 0 or less means no macro was stored.
    if (macro <= 0) {
        std::fprintf(err, "corvanectl: %s is not a macro file that could be stored\n", path.c_str());
        return ExitFailure;
    }
    // Prints only the new macro's line, not the whole list.
    run.PrintMacros(out, macro);
    return 0;
}

int RunMacro(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    const std::string sub = cmd.args.empty() ? "" : cmd.args.front();
    CommandOptions options;
    std::string error;
    // The subcommand word itself is skipped. With no arguments, sub is "" and WordCount rejects it
    // at the next check.
    if (!options.Parse({cmd.args.begin() + (cmd.args.empty() ? 0 : 1), cmd.args.end()}, OptionsOf(sub), error))
        return Usage(err, "macro " + sub + ": " + error);
    const std::vector<std::string>& words = options.Words();
    if (WordCount(sub) != words.size())
        return Usage(err, MacroUsage);
    int macro = 0;
    // list, new and import take no ID. For every other subcommand the first word must be a macro
    // number of at least 1.
    const bool numbered = sub != "list" && sub != "new" && sub != "import";
    if (numbered && !CommandOptions::ParseNumber(words[0], 1, INT_MAX, macro))
        return Usage(err, "macro " + sub + ": ID needs a macro number, not \"" + words[0] + "\"");
    int index = 0;
    // INDEX is checked here only for being 0 or more. Whether the macro has that event is checked
    // after the store is open.
    if ((sub == "move" || sub == "remove-event") && !CommandOptions::ParseNumber(words[1], 0, INT_MAX, index))
        return Usage(err, "macro " + sub + ": INDEX needs an event index, not \"" + words[1] + "\"");
    if (sub == "move" && words[2] != "up" && words[2] != "down")
        return Usage(err, "macro move: the direction is up or down, not \"" + words[2] + "\"");
    // Counts characters after UTF-8 decoding, so a ten-letter name passes even when it takes more
    // than ten bytes.
    if (sub == "rename" && tarn::CString::FromUtf8(words[1]).GetLength() > MaxNameLength)
        return Usage(err, "macro rename: NAME may have at most 10 characters");
    if (sub == "record" && !options.Has("--events"))
        return Usage(err, "macro record needs --events FILE");
    std::optional<int> repeat;
    // The range is 0 and up. The message names set because set is the subcommand that lists
    // --repeat.
    if (!options.Number("--repeat", 0, INT_MAX, repeat, error))
        return Usage(err, "macro set: " + error);

    MacroRun run(cmd);
    if (const int status = run.Open(err))
        return status;
    MacroPage& page = run.Page();
    // Selection makes this the page's current macro, and every later page call acts on it.
    if (numbered && !page.SelectMacro(macro))
        return Usage(err, "no macro " + std::to_string(macro));
    // For example, a macro with 3 events accepts indexes 0 to 2, and 3 gets the usage error.
    if ((sub == "move" || sub == "remove-event") && index >= static_cast<int>(page.Events().size()))
        return Usage(err, "macro " + std::to_string(macro) + " has no event " + std::to_string(index));
    // Runs after selection, so a given option replaces whatever the controls held at that point.
    if (!ApplyDelayOptions(options, run, error))
        return Usage(err, "macro " + sub + ": " + error);

    // show changes nothing and prints only the one macro with its events, not the list.
    if (sub == "show") {
        run.PrintMacro(out, macro);
        run.Profiles().Device().Finish(out);
        return 0;
    }
    if (sub == "new") {
        if (page.New() <= 0)
            return run.Refused(err, "the macro could not be stored");
    } else if (sub == "copy") {
        if (page.MarkAndCopy() <= 0)
            return run.Refused(err, "the macro could not be copied");
    } else if (sub == "rename") {
        if (!page.FinishRename(tarn::CString::FromUtf8(words[1])))
            return run.Refused(err, "the macro could not be renamed");
    } else if (sub == "delete") {
        if (!page.Delete())
            return run.Refused(err, "the macro could not be deleted");
    } else if (sub == "set") {
        // The repeat text is put into the control before StorePlayback reads the controls.
        if (repeat)
            run.repeat = tarn::CString::Formatted(L"%d", *repeat);
        page.StorePlayback();
    } else if (sub == "move" || sub == "remove-event") {
        page.SelectEvent(index);
        // Only remove-event is refused on failure. A move that returns false still ends with the
        // list and status 0.
        const bool done = sub == "remove-event" ? page.RemoveEvent() : page.MoveEvent(words[2] == "up");
        if (!done && sub == "remove-event")
            return run.Refused(err, "the events could not be stored");
    } else if (sub == "export") {
        // The page writes to the path it gets from its file dialog, and the run answers that
        // dialog with words[1].
        run.file = std::filesystem::path(words[1]);
        if (!page.Export())
            return run.Refused(err, ("cannot write " + words[1]).c_str());
        run.Profiles().Device().Finish(out);
        return 0;
    } else if (sub == "import") {
        const int status = Import(run, words[0], out, err);
        if (status == 0)
            run.Profiles().Device().Finish(out);
        return status;
    } else if (sub == "record") {
        const int status = Record(run, options.Value("--events"), macro, out, err);
        if (status == 0)
            run.Profiles().Device().Finish(out);
        return status;
    }
    // Reached by new, copy, rename, delete, set, move and remove-event. Each ends by listing every
    // macro.
    run.PrintMacros(out);
    run.Profiles().Device().Finish(out);
    return 0;
}

const RegisterCommand macroCommand{
    {"macro",
     "list | show ID | new | copy ID | rename ID NAME | delete ID | set ID [--repeat N] [--delay-mode 1|2|3]\n"
     "  [--fixed-delay MS] | move ID INDEX up|down | remove-event ID INDEX | export ID FILE | import FILE\n"
     "  | record ID --events FILE [--delay-mode M] [--fixed-delay MS]",
     "the macro page's list and events: list prints \"macro ID NAME SHOWN PLAY_TIMES DELAY_TYPE\n"
     "  DELAY_TIME ACTIONS\" per macro, show adds \"event INDEX TYPE VK DELAY DESC\" per event; each\n"
     "  change ends with the list; import prints the new macro's line; record runs the recorder on\n"
     "  FILE's lines \"TIME_MS down|up|sysdown|sysup VK SCAN FLAGS\" (\"#\" starts a comment) and shows\n"
     "  the macro",
     RunMacro}};

} // namespace

} // namespace corvane::ctl
