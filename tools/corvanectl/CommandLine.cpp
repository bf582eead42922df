/*
 * Builds the corvanectl command line with CLI11 from commands that registered themselves, parses
 * argv and hands the chosen command a filled CommandLine. RegisterCommand objects in the command
 * files append to the registry during static initialisation. RunCommandLine later adds one
 * subcommand per entry, parses, sorts out the leftover words and calls the command's run. Usage
 * errors print one line and answer 2; help goes to out and answers 0.
 */
#include "tools/corvanectl/CommandRegistry.h"

#include "platform/ProgramFolder.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>
#include <string_view>

namespace corvane::ctl {

namespace {

std::vector<CommandDefinition>& Registry()
{
    // A function-local static is built on first use, so RegisterCommand objects in other files can
    // append to it during static initialisation, whatever order those files initialise in.
    static std::vector<CommandDefinition> commands;
    return commands;
}

// A linear search by name; the answer points into the registry itself.
const CommandDefinition* Find(std::string_view name)
{
    for (const CommandDefinition& c : Registry()) {
        if (name == c.name)
            return &c;
    }
    return nullptr;
}

constexpr const char* Footer =
    "With --emulate every keyboard command ends with the emulated keyboard's state as\n"
    "\"state KEY VALUE\" lines. Exit status: 0 done, 1 failed (no keyboard, a database\n"
    "or layout that cannot be used), 2 usage error.";

// Lists each command with the words it takes, and keeps the column of the old usage text.
class Formatter : public CLI::Formatter {
public:
    Formatter()
    {
        column_width(22);
        label("SUBCOMMAND", "COMMAND");
    }

    std::string make_subcommand(const CLI::App* sub) const override
    {
        std::string name = sub->get_name();
        // The usage words are added only when non-empty, so "catalogue" shows alone while
        // "live-frame" shows as "live-frame --colour RRGGBB".
        if (const CommandDefinition* c = Find(name); c && *c->usage)
            name = name + " " + c->usage;
        std::stringstream out;
        CLI::detail::format_help(out, name, sub->get_description(), get_column_width());
        return out.str();
    }
};

int UsageError(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanectl: %s\n", message.c_str());
    return 2;
}

} // namespace

RegisterCommand::RegisterCommand(const CommandDefinition& command)
{
    Registry().push_back(command);
}

std::vector<CommandDefinition> RegisteredCommands()
{
    // Compares the names' text, not their pointers; subcommands are added in this order, so help
    // lists them alphabetically.
    std::vector<CommandDefinition> sorted = Registry();
    std::sort(sorted.begin(), sorted.end(),
              [](const CommandDefinition& a, const CommandDefinition& b) { return std::string_view(a.name) < b.name; });
    return sorted;
}

int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    CLI::App app("Drives the keyboard from a shell, over the same core as the program.", "corvanectl");
    app.formatter(std::make_shared<Formatter>());
    app.footer(Footer);
    // Zero subcommands are allowed so that a bare or unknown command reaches the checks after
    // parsing, which give corvanectl's own messages.
    app.require_subcommand(0, 1);
    // The words a command checks itself arrive as extras; global options may stand after the command.
    app.allow_extras();

    CommandLine cmd;
    std::string programDir = ProgramFolder().string();
    std::string dataDir;
    std::string emulate;
    app.add_option("--program-dir", programDir,
                   "folder with config.xml, layouts and language files\n(default: the folder of this program)")
        ->type_name("DIR");
    CLI::Option* dataDirOption
        = app.add_option("--data-dir", dataDir, "per-user data folder (default: the XDG data folder)")->type_name("DIR");
    app.add_option("--device-type", cmd.deviceType, "layout to load (default 201)")->type_name("N");
    CLI::Option* emulateOption
        = app.add_option("--emulate", emulate,
                         "use the keyboard emulator, e.g. 201:cable,wireless2; fw=HEX sets the\n"
                         "firmware version word it reports, e.g. 201:cable:fw=0105")
              ->type_name("TYPE:LINKS[:fw=HEX]");
    app.add_flag("--transcript", cmd.transcript, "print every report sent or read");
    int language = 0;
    CLI::Option* languageOption = app.add_option("--language", language, "texts and name display of this run (not stored)")
                                      ->type_name("LCID")
                                      ->check(CLI::IsMember({1033, 1055}));

    // Extras seen before the command's name are the global options' own mistakes.
    size_t extrasBeforeCommand = 0;
    for (const CommandDefinition& c : RegisteredCommands()) {
        CLI::App* sub = app.add_subcommand(c.name, c.summary);
        sub->group("Commands");
        // fallthrough hands options the subcommand does not know back to the parent, so global
        // options may follow the command name.
        sub->fallthrough();
        // Runs as the subcommand begins parsing: whatever already sits among the leftovers was
        // given before the command's name, so "--bogus scan" records 1.
        sub->preparse_callback([&](size_t) { extrasBeforeCommand = app.remaining_size(); });
        if (c.define)
            c.define(*sub);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), out);
        return 0;
    } catch (const CLI::ParseError& e) {
        // A parse error whose exit code is 0 is a request for help rather than a failure, so it
        // also prints help and answers 0.
        if (e.get_exit_code() == 0) {
            std::fputs(app.help().c_str(), out);
            return 0;
        }
        return UsageError(err, e.what());
    }

    const std::vector<std::string> extras = app.remaining();
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    if (chosen.empty()) {
        if (extras.empty())
            return UsageError(err, "no command given");
        // A leftover that starts with a dash was an option no one knew; any other leftover was a
        // word naming no command.
        if (extras.front().rfind("-", 0) == 0)
            return UsageError(err, "unknown option " + extras.front());
        return UsageError(err, "unknown command \"" + extras.front() + "\"");
    }
    if (extrasBeforeCommand > 0)
        return UsageError(err, "unknown option " + extras.front());

    // Every subcommand was created from a registry entry, so Find always finds the chosen one
    // here.
    const CommandDefinition& command = *Find(chosen.front()->get_name());
    // A command with define has its options typed by CLI11, so any leftover word is an error;
    // without define the leftovers become cmd.args.
    if (command.define && !extras.empty())
        return UsageError(err, std::string(command.name) + ": unexpected \"" + extras.front() + "\"");
    cmd.programDir = programDir;
    // Optional settings are copied only when given, so an absent option stays empty instead of
    // holding an empty string or 0; --device-type and --transcript are bound to cmd directly and
    // keep their defaults.
    if (dataDirOption->count() > 0)
        cmd.dataDir = dataDir;
    if (emulateOption->count() > 0)
        cmd.emulate = emulate;
    if (languageOption->count() > 0)
        cmd.language = language;
    cmd.command = command.name;
    cmd.args = extras;
    return command.run(cmd, out, err);
}

} // namespace corvane::ctl
