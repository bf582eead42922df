/*
 * Drives ProcessStart::Run with a recording host inside a temporary home. The tests cover a first
 * start, which runs the window, creates the data folder and saves the language, and a second
 * start, which only activates the instance holding the lock. They also cover how the software name
 * in config.xml chooses the lock, the data folder and the autostart entry, with "TarnUI" used when
 * the name is missing or empty. Run returns 1 when it ran the window and 0 when it only activated
 * another instance. A SingleInstanceLock acquired in a test is what a later start sees as an
 * already running program.
 */
#include "app/ProcessStart.h"
#include "platform/tests/TempHome.h"
#include "testsupport/Printers.h"

#include <gtest/gtest.h>

#include <fstream>

using corvane::ProcessContext;
using corvane::ProcessStart;
using corvane::SingleInstanceLock;
using tarn::CString;

namespace {

// Records what Run asks of the host instead of opening windows. The tests read these fields after
// Run returns.
struct RecordingHost : corvane::MainWindowHost {
    std::vector<CString> activated;
    int windows = 0;
    ProcessContext seen;
    bool dbExisted = false;

    void ActivateFirstInstance(const CString& name) override { activated.push_back(name); }
    void RunMainWindow(ProcessContext& context) override
    {
        ++windows;
        seen = context;
        // Checked at the moment the window would start, so it proves the folder was made before
        // RunMainWindow, not afterwards.
        dbExisted = std::filesystem::is_directory(context.dataFolder / "db");
    }
};

// Every folder lies under the temporary home. The data folder is two levels below Data() that do
// not exist yet, and the language function always returns uiLanguage. The last path is the program
// file that an autostart entry must name.
ProcessStart::Environment EnvironmentIn(const corvane::test::TempHome& home, int uiLanguage = 1033)
{
    return {home.Root() / "program", home.Config(), home.Data() / "deep" / "share", home.Runtime(),
            [uiLanguage] { return uiLanguage; }, {}, home.Root() / "program" / "corvane"};
}

// Writes program/config.xml with a software element carrying name. An empty name writes name="",
// which the empty-name test relies on.
void WriteConfig(const corvane::test::TempHome& home, const char* name)
{
    std::filesystem::create_directories(home.Root() / "program");
    std::ofstream(home.Root() / "program" / "config.xml")
        << "<?xml version=\"1.0\"?><config><software name=\"" << name << "\" version=\"1\"/></config>";
}

} // namespace

TEST(ProcessStart, FirstStartRunsTheWindowWithLanguageAndDataFolder)
{
    corvane::test::TempHome home("start");
    WriteConfig(home, "TestKb");
    RecordingHost host;
    ProcessStart start(EnvironmentIn(home, 1055));

    EXPECT_EQ(start.Run(host), 1);
    EXPECT_EQ(host.windows, 1);
    EXPECT_TRUE(host.activated.empty());
    EXPECT_EQ(host.seen.deviceName, CString(L"TestKb"));
    // The final empty part makes the expected path end in a separator.
    EXPECT_EQ(host.seen.dataFolder, home.Data() / "deep" / "share" / "TestKb Files" / "");
    EXPECT_TRUE(host.dbExisted) << "several missing levels are created";
    ASSERT_NE(host.seen.language, nullptr);
    EXPECT_EQ(host.seen.language->Current(), 1055);
    // The chosen language is also stored as LCID in the settings file kept for the configured
    // name.
    EXPECT_EQ(corvane::SettingsFile(home.Config(), L"TestKb").ReadSetting(L"LCID"), 1055);
}

TEST(ProcessStart, SecondStartActivatesTheFirstAndReturnsZero)
{
    corvane::test::TempHome home("start");
    WriteConfig(home, "TestKb");
    SingleInstanceLock running;
    // The lock is taken under the same name as the config, so the Run below finds a running
    // instance.
    ASSERT_EQ(running.Acquire(L"TestKb", home.Runtime()), SingleInstanceLock::Result::Acquired);
    RecordingHost host;
    ProcessStart start(EnvironmentIn(home));

    EXPECT_EQ(start.Run(host), 0);
    EXPECT_EQ(host.windows, 0);
    ASSERT_EQ(host.activated.size(), 1u);
    EXPECT_EQ(host.activated[0], CString(L"TestKb"));
    // No settings folder for the name appears, so a second start stops after activating and writes
    // nothing.
    EXPECT_FALSE(std::filesystem::exists(home.Config() / "TestKb")) << "nothing else is started";
}

TEST(ProcessStart, TheLockFollowsTheConfiguredName)
{
    corvane::test::TempHome home("start");
    // The config says OtherKb while the held lock is TestKb's, so Run takes its own lock and runs
    // a window.
    WriteConfig(home, "OtherKb");
    SingleInstanceLock running;
    ASSERT_EQ(running.Acquire(L"TestKb", home.Runtime()), SingleInstanceLock::Result::Acquired);
    RecordingHost host;
    ProcessStart start(EnvironmentIn(home));
    EXPECT_EQ(start.Run(host), 1);
    EXPECT_EQ(host.windows, 1);
}

TEST(ProcessStart, MissingConfigUsesTheDefaultName)
{
    corvane::test::TempHome home("start");
    RecordingHost host;
    ProcessStart first(EnvironmentIn(home));
    EXPECT_EQ(first.Run(host), 1);
    EXPECT_EQ(host.seen.deviceName, CString(L"TarnUI"));

    // The first object still holds the lock, as a running program would.
    RecordingHost second;
    // A second ProcessStart in the same process. first is still alive and holds the lock for the
    // default name, so this Run only activates.
    EXPECT_EQ(ProcessStart(EnvironmentIn(home)).Run(second), 0);
    EXPECT_EQ(second.activated.size(), 1u);
}

TEST(ProcessStart, AnEmptyConfiguredNameKeepsTheDefault)
{
    corvane::test::TempHome home("start");
    WriteConfig(home, "");
    RecordingHost host;
    ProcessStart start(EnvironmentIn(home));
    EXPECT_EQ(start.Run(host), 1);
    EXPECT_EQ(host.seen.deviceName, CString(L"TarnUI"));
    EXPECT_NE(host.seen.dataFolder.string().find("/TarnUI Files"), std::string::npos) << host.seen.dataFolder;
}

TEST(ProcessStart, TheDemoKeepsItsOwnAutostartEntry)
{
    corvane::test::TempHome home("start");
    WriteConfig(home, "TestKb");
    RecordingHost host;
    auto environment = EnvironmentIn(home);
    // The suffix is appended to the configured name for the autostart entry, giving "TestKb Demo".
    environment.nameSuffix = L" Demo";
    ProcessStart start(environment);
    ASSERT_EQ(start.Run(host), 1);
    ASSERT_NE(host.seen.autostart, nullptr);
    ASSERT_TRUE(host.seen.autostart->TurnOn());
    EXPECT_TRUE(std::filesystem::exists(home.Config() / "autostart" / "TestKb Demo.desktop"));
    EXPECT_FALSE(std::filesystem::exists(home.Config() / "autostart" / "TestKb.desktop"))
        << "the real program's entry is never touched";
    std::ifstream entry(home.Config() / "autostart" / "TestKb Demo.desktop");
    const std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
    // The entry must point at the program path given last in EnvironmentIn.
    EXPECT_NE(text.find((home.Root() / "program" / "corvane").string()), std::string::npos);
}
