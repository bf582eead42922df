// corvanectl update end to end: the tool against an update server on loopback, with the shipped
// config.xml (program version 1.0.0) and the emulated keyboard.
#include "testsupport/TempFolder.h"
#include "tools/corvanectl/tests/RunCommand.h"
#include "upgrade/tests/FileBytes.h"
#include "upgrade/tests/LoopbackServer.h"
#include "upgrade/tests/ZipWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// There is no err field, because Run appends 2>&1 and stderr arrives in out.
struct Outcome {
    int status = -1;
    std::string out;
};

class CorvanectlUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // LoopbackServer reports whether it could bind. If it could not, every test here is
        // skipped rather than failed.
        if (!server.Running())
            GTEST_SKIP() << "no loopback socket can be bound here";
    }

    Outcome Run(const std::string& args) const
    {
        Outcome run;
        // args is appended to the command unquoted, so the shell splits it on spaces.
        run.status = corvane::test::RunCommand(std::string(CORVANECTL) + " --program-dir " + CORVANE_PROGRAM_DIR
                                                   + " --data-dir " + Data().string() + " " + args + " 2>&1",
                                               run.out);
        return run;
    }
    fs::path Data() const { return root / "data"; }

    // A package whose executable leaves a mark beside itself when it runs.
    static std::string Package(const std::string& executable)
    {
        // Builds an archive with one entry: a shell script that writes "ran" to a file named after
        // itself plus ".ran".
        return corvane::test::ZipWriter::Archive({{executable, "#!/bin/sh\necho ran > \"$0.ran\"\n"}});
    }
    static bool Ran(const fs::path& program)
    {
        // Waits up to about five seconds (100 polls of 50 ms) for the mark, then checks its exact
        // contents.
        for (int i = 0; i < 100 && !fs::exists(program.string() + ".ran"); ++i)
            std::this_thread::sleep_for(50ms);
        return corvane::test::FileBytes(program.string() + ".ran") == "ran\n";
    }

    corvane::test::LoopbackServer server;
    corvane::test::TempFolder root;
};

TEST_F(CorvanectlUpdate, CompareAndUsage)
{
    // A two-part second version still compares, giving 2 where 1.0.6 gives 1. Equal versions give
    // 0.
    EXPECT_EQ(Run("update compare 1.0.5 1.0.6").out, "compare\t1\n");
    EXPECT_EQ(Run("update compare 1.0.5 1.1").out, "compare\t2\n");
    EXPECT_EQ(Run("update compare 1.0.5 1.0.5").out, "compare\t0\n");
    // Each of these exits 2, including firmware versions that are not digits or that have five
    // digits.
    for (const char* args : {"update", "update frob", "update compare 1", "update check --bogus",
                             "update check --server", "update firmware --install --install",
                             "--emulate 201:cable:fw=xyz update firmware", "--emulate 201:cable:fw=12345 update firmware"})
        EXPECT_EQ(Run(args).status, 2) << args;
}

TEST_F(CorvanectlUpdate, ProgramCheckAndInstall)
{
    const std::string up = " --server " + server.Url("/up/");
    server.Serve("/up/version", "1.0.0");
    // The server's version equals the shipped 1.0.0, so newer is 0 and nothing is started despite
    // --install.
    Outcome run = Run("update check --install" + up);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "newest\t1.0.0\nnewer\t0\n");

    server.Serve("/up/version", "1.0.6");
    run = Run("update check" + up);
    EXPECT_EQ(run.out, "newest\t1.0.6\nnewer\t1\n");
    EXPECT_EQ(server.RequestedPaths().back(), "/up/version") << "no --install, no download";

    // The package is fetched as Keyboard-Software-<version>.zip from the server folder. Its
    // executable is unpacked into the data folder's temp subfolder and started.
    server.Serve("/up/Keyboard-Software-1.0.6.zip", Package("Keyboard-Software-1.0.6.exe"));
    run = Run("update check --install" + up);
    const fs::path installer = Data() / "temp" / "Keyboard-Software-1.0.6.exe";
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "newest\t1.0.6\nnewer\t1\nstarted\t" + installer.string() + "\n");
    EXPECT_TRUE(Ran(installer));

    // Without the trailing slash, the check fails with status 1 and prints an empty newest line.
    run = Run("update check --server " + server.Url("/up")); // no trailing "/"
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("newest\t\nnewer\t0\n"), std::string::npos) << run.out;
}

TEST_F(CorvanectlUpdate, FirmwareAgainstTheEmulatedKeyboard)
{
    const std::string fw = " --server " + server.Url("/fw/");
    server.Serve("/fw/version", "105");
    // fw=0105 makes the emulated keyboard report 105, which equals the server's version, so newer
    // is 0. The output is cut before the emulator's first "state" line.
    Outcome run = Run("--emulate 201:cable:fw=0105 update firmware --install" + fw);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.substr(0, run.out.find("state")), "keyboard\t105\nnewest\t105\nnewer\t0\n");

    server.Serve("/fw/version", "106");
    server.Serve("/fw/FirmwareUpdateTool-106.zip", Package("FirmwareUpdateTool-106.exe"));
    run = Run("--emulate 201:cable:fw=0105 update firmware --install" + fw);
    const fs::path tool = Data() / "temp" / "FirmwareUpdateTool-106.exe";
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.substr(0, run.out.find("state")),
              "keyboard\t105\nnewest\t106\nnewer\t1\nstarted\t" + tool.string() + "\n");
    EXPECT_TRUE(Ran(tool));

    // Without fw=, the emulator's own 0x0100 shows as 100, which is below the server's 106.
    run = Run("--emulate 201:cable update firmware" + fw); // the emulator's own version, 0x0100
    EXPECT_EQ(run.out.substr(0, run.out.find("state")), "keyboard\t100\nnewest\t106\nnewer\t1\n");
}

} // namespace
