#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::ctl {

// The global options every command shares, and the words left for the command itself.
struct CommandLine {
    std::filesystem::path programDir;
    std::optional<std::filesystem::path> dataDir;
    int deviceType = 201;
    std::optional<std::string> emulate;
    bool transcript = false;
    std::optional<int> language; // --language: the texts and display rules of this run only
    std::string command;
    std::vector<std::string> args;
};

} // namespace corvane::ctl
