/*
 * Drives the whole upgrade flow against a loopback update server: the version check, download,
 * unpacking, starting the installer and ending the program, plus the firmware check and both
 * buttons. A recording view and host log each call as text, so tests compare what the user saw and
 * what the host was asked to do. The fixture points the program source at "/up/" with current
 * version 1.0.5 and the firmware at "/fw/", and unpacks into root/data/temp beside a sentinel
 * folder that must stay untouched.
 */
#include "platform/Log.h"
#include "testsupport/TempFolder.h"
#include "upgrade/CurlHttpClient.h"
#include "upgrade/Upgrade.h"
#include "upgrade/UpgradeHost.h"
#include "upgrade/UpgradeView.h"
#include "upgrade/tests/FileBytes.h"
#include "upgrade/tests/LoopbackServer.h"
#include "upgrade/tests/ZipWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace corvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Server = test::LoopbackServer;
using Entry = test::ZipWriter::Entry;
using Lines = std::vector<std::string>;

// Logs each status change and message by its numbers and answers every message with `answer`.
class RecordingView : public UpgradeView {
public:
    void SetUpgradeStatus(int control, int status) override
    {
        log.push_back("status " + std::to_string(control) + " " + std::to_string(status));
    }
    int ShowMessage(int text, int title, int type) override
    {
        log.push_back("message " + std::to_string(text) + " " + std::to_string(title) + " " + std::to_string(type));
        return answer;
    }
    Lines log;
    int answer = 1;
};

class RecordingHost : public UpgradeHost {
public:
    // Logged with the worker's task numbers.
    void QueueProgramInstall() override { log.push_back("queue 14"); }
    void QueueFirmwareTool() override { log.push_back("queue 15"); }
    // Records the program to start and returns `start_works`, so a test can make starting fail.
    bool StartProgram(const fs::path& program) override
    {
        log.push_back("start " + program.filename().string());
        started = program;
        return start_works;
    }
    void EndProcess() override { log.push_back("end"); }
    Lines log;
    fs::path started;
    bool start_works = true;
};

// An update server on loopback, the data folder whose "temp" is the update folder, and a folder
// beside it that nothing may touch.
class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.Running())
            GTEST_SKIP() << "no loopback socket can be bound here";
        fs::create_directories(update);
        fs::create_directories(root / "outside");
        std::ofstream(root / "outside" / "sentinel") << "untouched";
        // The ending slash matters: the file name is joined straight onto this address, as
        // AnAddressWithoutTheEndingSlashFindsNothing shows.
        upgrade.SetProgramSource(Address("/up/"), L"1.0.5");
        upgrade.SetFirmwareAddress(Address("/fw/"));
    }

    tarn::CString Address(const std::string& path) const { return tarn::CString::FromUtf8(server.Url(path)); }

    static std::string Zip(std::initializer_list<Entry> entries) { return test::ZipWriter::Archive(entries); }
    // A package holding the installer named from the version, plus one extra file.
    static std::string Installer(const std::string& version)
    {
        return Zip({{"Keyboard-Software-" + version + ".exe", "#!/bin/sh\n"}, {"readme.txt", "notes"}});
    }

    // What exists under the temporary root, leaving out the update folder's insides.
    std::set<std::string> OutsideUpdateFolder() const
    {
        std::set<std::string> names;
        for (auto it = fs::recursive_directory_iterator(root.Path()); it != fs::recursive_directory_iterator(); ++it) {
            // Unlike the unzip tests, the update folder itself is listed while its contents are
            // not, so "data/temp" is in the expected set.
            if (it->path() == update)
                it.disable_recursion_pending();
            names.insert(fs::relative(it->path(), root.Path()).string());
        }
        return names;
    }
    void ExpectNothingStartedNothingLeft(const std::string& what)
    {
        EXPECT_TRUE(host.started.empty()) << what;
        EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "end"), 0) << what;
        EXPECT_FALSE(fs::exists(update / "Keyboard-Software-1.0.6.zip")) << what;
        EXPECT_EQ(OutsideUpdateFolder(), (std::set<std::string>{"outside", "outside/sentinel", "data", "data/temp"}))
            << what;
        EXPECT_EQ(test::FileBytes(root / "outside" / "sentinel"), "untouched") << what;
    }

    // Only the stall limit is shortened, so the stall case ends in about a second; the other
    // limits keep their defaults.
    static CurlHttpClient::Limits QuickLimits()
    {
        CurlHttpClient::Limits limits;
        limits.stall = 1s;
        return limits;
    }

    Server server;
    test::TempFolder root;
    const fs::path update = root / "data" / "temp";
    CurlHttpClient http{QuickLimits()};
    RecordingView view;
    RecordingHost host;
    Upgrade upgrade{http, view, host, update};
};

TEST_F(UpgradeTest, ANewerProgramIsFetchedUnpackedStartedAndThenTheProgramEnds)
{
    server.Serve("/up/version", "1.0.6");
    server.Serve("/up/Keyboard-Software-1.0.6.zip", Installer("1.0.6"));
    upgrade.CheckProgram();

    // The package request arrives as "/up///Keyboard-Software-1.0.6.zip", which the server's slash
    // collapsing matches to the route served above.
    EXPECT_EQ(server.RequestedPaths(), (Lines{"/up/version", "/up///Keyboard-Software-1.0.6.zip"}));
    EXPECT_EQ(host.log, (Lines{"start Keyboard-Software-1.0.6.exe", "end"}));
    EXPECT_EQ(host.started, update / "Keyboard-Software-1.0.6.exe");
    EXPECT_NE(fs::status(host.started).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(test::FileBytes(update / "readme.txt"), "notes");
    EXPECT_FALSE(fs::exists(update / "Keyboard-Software-1.0.6.zip")) << "the package goes once unpacked";
    // A single status change reaches the view, and no message.
    EXPECT_EQ(view.log, (Lines{"status 241 1"}));
    EXPECT_EQ(upgrade.NewestProgramVersion(), L"1.0.6");
}

TEST_F(UpgradeTest, ADifferentNumberOfPartsCountsAsNewer)
{
    // 1.1 against 1.0.5 has two parts against three, which counts as newer whatever the numbers.
    server.Serve("/up/version", "1.1");
    server.Serve("/up/Keyboard-Software-1.1.zip", Installer("1.1"));
    upgrade.CheckProgram();
    EXPECT_EQ(host.log, (Lines{"start Keyboard-Software-1.1.exe", "end"}));
}

TEST_F(UpgradeTest, NoUsableNewerVersionDoesNothingAndTheButtonSaysSo)
{
    // Equal, older and unusable replies: a space, a slash, "..", a double dot, a trailing newline,
    // 11 characters and nothing at all; none may lead to a package request.
    const std::string replies[] = {"1.0.5", "1.0.4", "1.0 6", "1/0.6", "..", "1..0", "1.0.6\n", "12345678901", ""};
    for (const std::string& reply : replies) {
        server.Serve("/up/version", reply);
        upgrade.CheckProgram();
        EXPECT_EQ(server.RequestedPaths().back(), "/up/version") << "no package asked for after \"" << reply << "\"";
    }
    EXPECT_TRUE(host.log.empty());
    EXPECT_FALSE(upgrade.ProgramMarked());
    // With no newer version marked, the program button only shows a message and queues nothing.
    upgrade.OnProgramButton();
    EXPECT_EQ(view.log, (Lines{"message 175 156 0"}));
    EXPECT_TRUE(host.log.empty());
    ExpectNothingStartedNothingLeft("no update");
}

TEST_F(UpgradeTest, AnAddressWithoutTheEndingSlashFindsNothing)
{
    server.Serve("/up/version", "1.0.6");
    upgrade.SetProgramSource(Address("/up"), L"1.0.5");
    upgrade.CheckProgram();
    // Without the slash the file name is joined straight on, so "/upversion" is asked for, gets
    // the 404 answer and no version is set.
    EXPECT_EQ(server.RequestedPaths(), (Lines{"/upversion"}));
    EXPECT_TRUE(upgrade.NewestProgramVersion().IsEmpty());
    EXPECT_TRUE(host.log.empty());
}

TEST_F(UpgradeTest, NothingStartsUnlessDownloadAndUnpackingBothSucceeded)
{
    const std::string exe = "Keyboard-Software-1.0.6.exe";
    const std::string good = Installer("1.0.6");
    // Each case fails at a different step: the transfer, the archive format, a missing installer,
    // an entry leaving the folder, or the installer itself being a link.
    const std::pair<std::string, Server::Response> packages[] = {
        {"short body", {200, good, Server::Behaviour::Short}},
        {"stall", {200, good, Server::Behaviour::Stall}},
        {"600 MiB announced", {200, good, Server::Behaviour::Announce, 600ull * 1024 * 1024}},
        {"missing", {404, "Not Found"}},
        {"no zip", {200, "this is no zip archive"}},
        {"no executable", {200, Zip({{"readme.txt", "notes"}})}},
        {"../ entry", {200, Zip({{exe, "x"}, {"../../outside/evil", "x"}})}},
        {"absolute name", {200, Zip({{exe, "x"}, {"/tmp/corvane-upgrade-evil", "x"}})}},
        {"drive prefix", {200, Zip({{exe, "x"}, {"C:\\outside\\evil", "x"}})}},
        {"symlink entry", {200, Zip({{exe, "x"}, {"evil", "../../outside/sentinel", 0120777}})}},
        {"executable as a symlink", {200, Zip({{exe, "/bin/sh", 0120777}})}},
    };
    server.Serve("/up/version", "1.0.6");
    for (const auto& [what, response] : packages) {
        server.Serve("/up/Keyboard-Software-1.0.6.zip", response);
        fs::create_directories(update);
        // A stale installer from an earlier run sits at the target path, so a failed update must
        // not start it.
        std::ofstream(update / exe) << "left by an earlier run";
        upgrade.CheckProgram();
        ExpectNothingStartedNothingLeft(what);
        // Failure keeps the update marked, so the user can try again from the button.
        EXPECT_TRUE(upgrade.ProgramMarked()) << "the button still offers the update: " << what;
    }
    EXPECT_FALSE(fs::exists("/tmp/corvane-upgrade-evil"));
}

// The user sees no message for a failed update, so the log is where the reason goes.
TEST_F(UpgradeTest, AFailedUpdateSaysWhyInTheLog)
{
    const std::string exe = "Keyboard-Software-1.0.6.exe";
    const std::pair<Server::Response, std::string> cases[] = {
        {{404, "Not Found"}, "HTTP status 404"},
        {{200, Zip({{exe, "x"}, {"../../outside/evil", "x"}})}, "could not be unpacked safely"},
        {{200, Zip({{"readme.txt", "notes"}})}, "the package holds no " + exe},
    };
    server.Serve("/up/version", "1.0.6");
    for (const auto& [response, reason] : cases) {
        // Each case writes the log to its own temporary file at warning level and reads back up to
        // 4096 bytes, which must begin with the warning prefix and hold the reason.
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        corvane::Log::SetOutput(out);
        corvane::Log::SetThreshold(LogLevel::Warning);
        server.Serve("/up/Keyboard-Software-1.0.6.zip", response);
        upgrade.CheckProgram();
        corvane::Log::SetOutput(nullptr);
        std::rewind(out);
        std::string written(4096, '\0');
        written.resize(std::fread(written.data(), 1, written.size(), out));
        std::fclose(out);
        EXPECT_NE(written.find(reason), std::string::npos) << written;
        EXPECT_EQ(written.rfind("corvane: warning: upgrade: ", 0), 0u) << written;
    }
}

TEST_F(UpgradeTest, ACorruptEntryStartsNothing)
{
    const std::string content(4000, 'A');
    std::string zip = Zip({{"Keyboard-Software-1.0.6.exe", content, 0, true}});
    // Changing one byte inside the stored content corrupts the data of the only entry.
    zip[zip.find(content) + 10] = 'B';
    server.Serve("/up/version", "1.0.6");
    server.Serve("/up/Keyboard-Software-1.0.6.zip", zip);
    upgrade.CheckProgram();
    ExpectNothingStartedNothingLeft("corrupt entry");
}

TEST_F(UpgradeTest, AProgramThatCannotStartDoesNotEndTheProgram)
{
    server.Serve("/up/version", "1.0.6");
    server.Serve("/up/Keyboard-Software-1.0.6.zip", Installer("1.0.6"));
    // Starting fails, so the host is never asked to end the program.
    host.start_works = false;
    upgrade.CheckProgram();
    EXPECT_EQ(host.log, (Lines{"start Keyboard-Software-1.0.6.exe"}));
}

TEST_F(UpgradeTest, FirmwareVersionsCompareAsDecimalNumbers)
{
    server.Serve("/fw/version", "106");
    upgrade.FetchFirmwareVersion();
    EXPECT_EQ(upgrade.NewestFirmwareVersion(), L"106");
    // 106 equals the server's 106, and -1 means the keyboard did not answer; neither queues
    // anything.
    upgrade.OnKeyboardFirmwareVersion(106);
    upgrade.OnKeyboardFirmwareVersion(-1);
    EXPECT_TRUE(host.log.empty());
    upgrade.OnKeyboardFirmwareVersion(105); // the keyboard's 0x0105
    EXPECT_EQ(view.log, (Lines{"status 242 1"}));
    EXPECT_EQ(host.log, (Lines{"queue 15"}));

    // The tool package is named from the fetched version; its executable is started and then the
    // program ends.
    server.Serve("/fw/FirmwareUpdateTool-106.zip", Zip({{"FirmwareUpdateTool-106.exe", "tool"}}));
    EXPECT_EQ(upgrade.StartFirmwareTool(), update / "FirmwareUpdateTool-106.exe");
    EXPECT_EQ(host.log, (Lines{"queue 15", "start FirmwareUpdateTool-106.exe", "end"}));
}

TEST_F(UpgradeTest, EachFirmwareCheckStartsFromNoVersion)
{
    server.Serve("/fw/version", "106");
    // The failed second fetch clears the version from the first, so 105 is compared with nothing,
    // nothing is queued, and no tool package is asked for: only the two version requests reach the
    // server.
    upgrade.FetchFirmwareVersion();
    server.Serve("/fw/version", Server::Response{500, "106"});
    upgrade.FetchFirmwareVersion();
    EXPECT_TRUE(upgrade.NewestFirmwareVersion().IsEmpty());
    upgrade.OnKeyboardFirmwareVersion(105);
    EXPECT_TRUE(host.log.empty());
    EXPECT_FALSE(upgrade.StartFirmwareTool()) << "no version, no package to ask for";
    EXPECT_EQ(server.RequestedPaths().size(), 2u);
}

TEST_F(UpgradeTest, ButtonsQueueTheDownloadsOrAsk)
{
    // Not marked: each press asks, and only the first, answered with 1, queues the tool.
    upgrade.OnFirmwareButton(); // not marked: asks whether to install anyway
    view.answer = UpgradeView::AnswerNo;
    upgrade.OnFirmwareButton();
    EXPECT_EQ(view.log, (Lines{"message 177 157 4", "message 177 157 4"}));
    EXPECT_EQ(host.log, (Lines{"queue 15"}));

    server.Serve("/up/version", "1.0.6"); // marked, with a package that does not arrive
    server.Serve("/fw/version", "106");
    upgrade.CheckProgram();
    upgrade.FetchFirmwareVersion();
    upgrade.OnKeyboardFirmwareVersion(105);
    view.log.clear();
    host.log.clear();
    view.answer = 1;
    // Both marked: between them the buttons show one message and queue both downloads, program
    // first.
    upgrade.OnProgramButton();
    upgrade.OnFirmwareButton();
    EXPECT_EQ(view.log, (Lines{"message 176 157 4"}));
    EXPECT_EQ(host.log, (Lines{"queue 14", "queue 15"}));
}

} // namespace
} // namespace corvane
