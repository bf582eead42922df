#pragma once

#include "tools/corvanectl/CommandLine.h"

#include <cstdio>
#include <vector>

namespace CLI {
class App;
} // namespace CLI

namespace corvane::ctl {

// One subcommand of corvanectl. A command lives in its own *Command.cpp (CMake picks every such
// file up) and registers itself there at namespace scope:
//
//     namespace {
//     const RegisterCommand scan{{"scan", "", "find the keyboard's interfaces and its connection mode", RunScan}};
//     }
//
// Without `define` the words after the command's name reach `run` as `cmd.args`, and the command
// checks them itself. With `define` the command adds typed options and positionals to its CLI11
// subcommand (bound to variables of its own file, read in `run`); then any word the parser does
// not know is a usage error.
struct CommandDefinition {
    const char* name;
    const char* usage;   // the words after the name in --help, e.g. "MSG WPARAM LPARAM"; may be ""
    const char* summary; // what it does, for --help; more lines are indented under the first
    int (*run)(const CommandLine& cmd, std::FILE* out, std::FILE* err);
    void (*define)(CLI::App& command) = nullptr;
};

class RegisterCommand {
public:
    explicit RegisterCommand(const CommandDefinition& command);
};

// Every registered command, sorted by name.
std::vector<CommandDefinition> RegisteredCommands();

// Parses argv, runs the command it names and answers the exit status: a usage error is one line
// on `err` and 2; --help prints the generated help on `out` and answers 0.
int RunCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

} // namespace corvane::ctl
