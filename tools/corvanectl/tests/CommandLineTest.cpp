/*
 * Tests RunCommandLine against two commands registered only in this test program. probe declares
 * its options through a CLI11 App; words receives its leftover words as they are. Parse sends out
 * and err to temporary files and resets the shared globals before each run. The tests check the
 * exit status, the exact text written, and the CommandLine the command was given.
 */
#include "tools/corvanectl/CommandRegistry.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace corvane::ctl {
namespace {

// Two commands of this test program: one with typed options, one that checks its own words.
int probeAnswer = 0;
// Set by DefineProbe's positional option and printed by RunProbe after the answer.
std::string probeName;
// A copy of the last CommandLine either command received. Parse empties it, so a failed run leaves
// default values here.
CommandLine seen;

int RunProbe(const CommandLine& cmd, std::FILE* out, std::FILE*)
{
    seen = cmd;
    std::fprintf(out, "%d %s", probeAnswer, probeName.c_str());
    return 0;
}

void DefineProbe(CLI::App& command)
{
    // --answer is required, so "probe" on its own is a usage error. name is a single optional
    // positional, so a second word is rejected.
    command.add_option("--answer", probeAnswer)->required();
    command.add_option("name", probeName);
}

int RunWords(const CommandLine& cmd, std::FILE*, std::FILE*)
{
    seen = cmd;
    // A status no parser outcome uses shows that a command's own return value reaches the caller
    // unchanged.
    return 7;
}

const RegisterCommand probeCommand{{"probe", "--answer N [NAME]", "typed options", RunProbe, DefineProbe}};
const RegisterCommand wordsCommand{{"words", "", "words for the command", RunWords}};

struct Outcome {
    int status;
    std::string out, err;
};

std::string ReadAll(std::FILE* f)
{
    std::string text;
    // Writing left the position at the end of the file, so it is rewound before reading. The file
    // is closed after reading, which deletes a tmpfile.
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text;
}

Outcome Parse(std::vector<const char*> args)
{
    // The program name is put in as argv[0].
    args.insert(args.begin(), "corvanectl");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    probeAnswer = 0;
    probeName.clear();
    seen = CommandLine{};
    const int status = RunCommandLine(static_cast<int>(args.size()), args.data(), out, err);
    return {status, ReadAll(out), ReadAll(err)};
}

TEST(CommandLine, TypedOptionsAndGlobalOptionsOnEitherSide)
{
    // Global options placed before the command and after its own options both reach CommandLine,
    // next to probe's typed values.
    const Outcome run = Parse({"--device-type", "100", "probe", "--answer", "42", "deep", "--transcript"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "42 deep");
    EXPECT_EQ(seen.command, "probe");
    EXPECT_EQ(seen.deviceType, 100);
    EXPECT_TRUE(seen.transcript);
    EXPECT_FALSE(seen.emulate.has_value());
}

TEST(CommandLine, WordsReachTheCommandInOrder)
{
    // --profile and its -1 stay in args for the command to read, in their order. --emulate is a
    // global option and is taken out even in the middle of the words.
    const Outcome run = Parse({"words", "show", "--profile", "-1", "--emulate", "201:cable", "x"});
    EXPECT_EQ(run.status, 7);
    EXPECT_EQ(seen.args, (std::vector<std::string>{"show", "--profile", "-1", "x"}));
    EXPECT_EQ(seen.emulate, "201:cable");
}

TEST(CommandLine, UsageErrorsAreOneLineAndTwo)
{
    // Every case must exit 2 with exactly one line on err starting "corvanectl: " and nothing on
    // out. The cases cover no command, an unknown command or option, a missing or non-numeric
    // global value, a missing required option, and an extra word or option.
    const std::vector<std::vector<const char*>> cases = {
        {},
        {"frobnicate"},
        {"--bogus", "words"},
        {"--device-type"},
        {"--device-type", "x", "words"},
        {"probe"},
        {"probe", "--answer", "x"},
        {"probe", "--answer", "1", "name", "more"},
        {"probe", "--answer", "1", "--more"},
    };
    for (const auto& args : cases) {
        const Outcome run = Parse(args);
        const std::string shown = args.empty() ? "(none)" : args.front();
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.err.rfind("corvanectl: ", 0), 0u) << shown << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << ": " << run.err;
        EXPECT_EQ(run.out, "") << shown;
    }
    EXPECT_EQ(Parse({"frobnicate"}).err, "corvanectl: unknown command \"frobnicate\"\n");
    EXPECT_EQ(Parse({"--bogus", "words"}).err, "corvanectl: unknown option --bogus\n");
}

TEST(CommandLine, HelpListsEveryCommandWithItsWords)
{
    const Outcome run = Parse({"--help"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("  probe --answer N [NAME]\n"), std::string::npos) << run.out;
    // Without words, the command's name is padded to a fixed column before its description. The
    // expected string pins that spacing exactly.
    EXPECT_NE(run.out.find("  words               words for the command\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--device-type N"), std::string::npos) << run.out;
    EXPECT_EQ(Parse({"probe", "--help"}).status, 0);
}

} // namespace
} // namespace corvane::ctl
