/*
 * End-to-end tests that run the built corvanectl binary through a shell and check its exit status
 * and tab-separated output. Output is checked against the shipped program data or against
 * temporary folders. Stderr is merged into the captured text unless a test redirects it. The tests
 * cover the catalogue listing, usage errors, scans on the emulator, layout loading with its
 * per-model database, post's argument checks, the libraries the binary links, messages for product
 * files that cannot be used, and the hid trace.
 */
#include "testsupport/TempFolder.h"
#include "tools/corvanectl/tests/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out;
};

// `env` is prefixed as environment assignments, e.g. "DISPLAY=".
Outcome Corvanectl(const std::string& args, const std::string& env = "")
{
    Outcome run{-1, {}};
    // The env text comes before the binary, so the shell sets those variables for this process
    // only. 2>&1 puts messages in out along with the results.
    run.status = corvane::test::RunCommand(env + " " + std::string(CORVANECTL) + " " + args + " 2>&1", run.out);
    return run;
}

TEST(Corvanectl, CatalogueOfTheShippedData)
{
    const Outcome run = Corvanectl(std::string("--program-dir ") + CORVANE_PROGRAM_DIR + " catalogue");
    ASSERT_EQ(run.status, 0) << run.out;
    // rfind at position 0 requires the header to be the very first line.
    EXPECT_EQ(run.out.rfind("kind\tname\tdevice_type\tdevice_info\tmode\tvid\tpid\tdesc\thid_interface\n", 0), 0u);
    // The keyboard row has zero vid and pid and empty desc and interface. The mode row below
    // carries the real identifiers of the cable mode.
    EXPECT_NE(run.out.find("keyboard\tCorvane K201\t201\tk201\t0\t0000\t0000\t\t\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("mode\tCorvane K201\t201\tk201\t0\t3a71\t0201\tUSB cable\tVID_3A71&PID_0201&MI_01\n"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("keyboard\tCorvane K100\t100\tk100\t"), std::string::npos);
    EXPECT_NE(run.out.find("\nversion\t1.0.0\n"), std::string::npos);
    EXPECT_NE(run.out.find("\ndevice_name\tCorvane\n"), std::string::npos);
}

TEST(Corvanectl, MissingConfigGivesEmptyTablesAndTheDefaultName)
{
    const corvane::test::TempFolder empty("corvanectl-empty");
    const Outcome run = Corvanectl("--program-dir " + empty.String() + " catalogue");
    ASSERT_EQ(run.status, 0) << run.out;
    // Without config.xml the table has only its header, every info value is empty, and device_name
    // falls back to TarnUI.
    EXPECT_EQ(run.out,
              "kind\tname\tdevice_type\tdevice_info\tmode\tvid\tpid\tdesc\thid_interface\n"
              "version\t\nwebsite\t\nstore\t\nupgrade\t\ncopyright\t\ndevice_name\tTarnUI\n");
}

TEST(Corvanectl, UsageErrorsExitWithTwo)
{
    // The cases are: no command, --program-dir with no value, an unknown option, a non-numeric
    // device type, and catalogue given an extra word.
    for (const char* args : {"", "frobnicate", "--program-dir", "--bogus catalogue", "--device-type x catalogue",
                             "catalogue extra"}) {
        const Outcome run = Corvanectl(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.out.find("corvanectl: "), std::string::npos) << args;
    }
    EXPECT_EQ(Corvanectl("--help").status, 0);
}

} // namespace

namespace {

TEST(Corvanectl, ScanAgainstTheEmulator)
{
    // Expected lines must appear in order. Each one is searched for after the end of the previous
    // match, not just anywhere in the output.
    struct Case {
        const char* args;
        std::vector<std::string> expected;
    };
    const std::string dir = std::string("--program-dir ") + CORVANE_PROGRAM_DIR + " ";
    const Case cases[] = {
        {"--emulate 201:cable,wireless2 scan",
         {"interface\tcmd\t0\t201\t3a71\t0201\tff01\t0001\t1\t\\\\?\\HID#VID_3A71&PID_0201&MI_01#",
          "interface\tcmd\t2\t201\t3a71\t0203\tff01\t0001\t-1\t",
          "interface\tlive\t0\t201\t3a71\t0201\tff01\t0001\t3\t", "present\t1", "connected\t1",
          "connection_mode\t0", "chosen_mode\t0"}},
        {"--emulate 201:wireless1,wireless2 scan",
         {"interface\tcmd\t1\t", "interface\tcmd\t2\t", "present\t1", "connected\t1", "connection_mode\t2",
          "chosen_mode\t1"}},
        {"--emulate 100:cable --device-type 100 scan",
         {"interface\tcmd\t0\t100\t", "interface\tlive\t0\t100\t", "present\t1", "connected\t1",
          "connection_mode\t0", "chosen_mode\t0"}},
    };
    for (const Case& c : cases) {
        const Outcome run = Corvanectl(dir + c.args);
        ASSERT_EQ(run.status, 0) << c.args << "\n" << run.out;
        size_t at = 0;
        for (const std::string& line : c.expected) {
            const size_t found = run.out.find(line, at);
            ASSERT_NE(found, std::string::npos) << c.args << ": no \"" << line << "\" in order in\n" << run.out;
            at = found + line.size();
        }
    }
    // A duplicated mode, an unknown mode name, and a mode the catalogue lacks for model 100 are
    // all usage errors with exit 2.
    EXPECT_EQ(Corvanectl(dir + "--emulate 201:cable,cable scan").status, 2);
    EXPECT_EQ(Corvanectl(dir + "--emulate 201:wired scan").status, 2);
    EXPECT_EQ(Corvanectl(dir + "--emulate 100:wireless1 scan").status, 2) << "the catalogue has no such mode";
}

} // namespace

namespace {

TEST(Corvanectl, LayoutOfTheShippedModelSwitchesItsDatabase)
{
    const corvane::test::TempFolder data("corvanectl-layout");
    const std::string dir = std::string("--program-dir ") + CORVANE_PROGRAM_DIR + " --data-dir " + data.String() + " ";

    // Without --device-type, the output shows model 201. The database is named after the model and
    // created in the db folder under --data-dir.
    const Outcome run = Corvanectl(dir + "layout");
    ASSERT_EQ(run.status, 0) << run.out;
    for (const char* line : {"device_type\t201\n", "model\tCorvane K201\n", "flags\t0x47\n", "size\t6\t21\n",
                             "mode\t809\t9\t512\n", "matrix\t5\te0\te3\te2\t2c\te6\taf\t65\te4\t",
                             "key\taf\tFn\tFn\t"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
    }
    EXPECT_TRUE(std::filesystem::exists(data / "db" / "Corvane K201_data_v1.db"));

    // No model of that type: a failure that names it, and no database without a model name.
    const Outcome none = Corvanectl(dir + "--device-type 555 layout");
    // The exit is 1, not 2: the number itself parses, but the catalogue has no such model.
    EXPECT_EQ(none.status, 1) << none.out;
    EXPECT_EQ(none.out, std::string("corvanectl: no keyboard model of device type 555 in ") + CORVANE_PROGRAM_DIR
                            + "/config.xml\n");
    // A database named with an empty model name would appear here. Its absence shows nothing is
    // created before the model is found.
    EXPECT_FALSE(std::filesystem::exists(data / "db" / "_data_v1.db"));
}

} // namespace

namespace {

TEST(Corvanectl, PostChecksItsNumbersAndNeedsARunningWindow)
{
    const std::string dir = std::string("--program-dir ") + CORVANE_PROGRAM_DIR + " ";
    // Each case is a usage error: missing numbers, a non-number, a first number that is too large,
    // a negative number, a number wider than 32 bits, and an extra word.
    for (const char* args : {"post", "post 1691 610", "post x 610 0", "post 70000 0 0", "post 1691 -1 0",
                             "post 1691 610 0x1ffffffff", "post 1691 610 0 9"}) {
        const Outcome run = Corvanectl(dir + args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.out;
    }
    // No program runs with this name on any display: an empty display string opens nothing.
    const Outcome none = Corvanectl(dir + "post 1691 610 0", "DISPLAY=");
    // The failure is exit 1, not a usage error, because the words themselves are valid.
    EXPECT_EQ(none.status, 1) << none.out;
    EXPECT_NE(none.out.find("no running Corvane window"), std::string::npos) << none.out;
}

} // namespace

namespace {

// The tool runs where no desktop does: the base types without the window layer, and X11 only
// for post.
TEST(Corvanectl, LoadsNoDrawingOrWindowLibrary)
{
    std::string libraries;
    // ldd lists every shared library the binary loads. The forbidden names are the drawing and
    // window libraries.
    ASSERT_EQ(corvane::test::RunCommand(std::string("ldd ") + CORVANECTL, libraries), 0) << libraries;
    EXPECT_NE(libraries.find("libTarnBase.so"), std::string::npos) << libraries;
    for (const char* forbidden : {"libcairo", "libpango", "libTarnUI", "libXrandr", "libXi."})
        EXPECT_EQ(libraries.find(forbidden), std::string::npos) << forbidden << " in\n" << libraries;
}

} // namespace

namespace {

// Product files that are there but cannot be used get one line on stderr naming the file and why.
TEST(Corvanectl, UnreadableProductFilesAreNamed)
{
    const corvane::test::TempFolder program("corvanectl-broken");
    const corvane::test::TempFolder data("corvanectl-broken-data");
    const auto stderrOf = [&](const std::string& args, int& status) {
        std::string err;
        // "2>&1 >/dev/null" is applied in that order: stderr goes to the captured pipe and stdout
        // is thrown away, so only messages are compared.
        status = corvane::test::RunCommand(std::string(CORVANECTL) + " --program-dir " + program.String()
                                               + " --data-dir " + data.String() + " " + args + " 2>&1 >/dev/null",
                                           err);
        return err;
    };
    int status = -1;
    // A config.xml cut off in the middle, so it is not well-formed.
    std::ofstream(program / "config.xml") << "<config><software name=\"Kb\"";
    EXPECT_EQ(stderrOf("catalogue", status),
              "corvanectl: cannot read " + (program / "config.xml").string() + ": not a well-formed XML file\n");
    // The message is printed, but catalogue still exits 0.
    EXPECT_EQ(status, 0) << "catalogue still lists what it could read";

    std::ofstream(program / "config.xml")
        << "<config><device.info><keyboard name=\"Kb\" device_type=\"201\" device_info=\"kb\"/></device.info></config>";
    EXPECT_EQ(stderrOf("layout", status), "corvanectl: cannot read the layout " + (program / "layouts" / "kb.xml").string()
                                              + ": no such file\n");
    EXPECT_EQ(status, 1);
    // A folder at the layout's path gives a different reason than a missing file.
    std::filesystem::create_directories(program / "layouts" / "kb.xml");
    EXPECT_EQ(stderrOf("layout", status), "corvanectl: cannot read the layout " + (program / "layouts" / "kb.xml").string()
                                              + ": a folder, not a file\n");
    EXPECT_EQ(status, 1);
    std::filesystem::remove(program / "layouts" / "kb.xml");
    // Well-formed XML that is not a layout gets a third reason.
    std::ofstream(program / "layouts" / "kb.xml") << "<keyboard/>";
    EXPECT_EQ(stderrOf("layout", status), "corvanectl: cannot read the layout " + (program / "layouts" / "kb.xml").string()
                                              + ": not a layout file\n");
    EXPECT_EQ(status, 1);
}

} // namespace

namespace {

// CORVANE_TRACE=hid writes every report on stderr as it goes, the lines --transcript prints.
TEST(Corvanectl, HidTraceWritesEveryReport)
{
    const corvane::test::TempFolder data("corvanectl-trace");
    // CORVANE_TRACE holds a comma-separated list. hid among other names is enough to turn on the
    // report trace.
    const std::string command = std::string("CORVANE_TRACE=other,hid ") + CORVANECTL + " --program-dir "
                                + CORVANE_PROGRAM_DIR + " --data-dir " + data.String()
                                + " --emulate 201:cable --transcript reset";
    std::string out;
    // Stderr goes to a file for the traced lines, and stdout is captured for the transcript.
    ASSERT_EQ(corvane::test::RunCommand(command + " 2>" + (data / "trace").string(), out), 0) << out;
    std::ifstream in(data / "trace");
    std::string traced;
    for (std::string line; std::getline(in, line);) {
        ASSERT_EQ(line.rfind("corvane: hid: ", 0), 0u) << line;
        // Each traced line must start with the 14-character "corvane: hid: " prefix, which is
        // stripped before comparing.
        traced += line.substr(14) + "\n";
    }
    EXPECT_FALSE(traced.empty());
    // The transcript printed on stdout must begin with exactly the traced lines, in the same
    // order.
    EXPECT_EQ(out.rfind(traced, 0), 0u) << "the transcript starts with the traced lines\n" << traced << "---\n" << out;
}

} // namespace
