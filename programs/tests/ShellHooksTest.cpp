// The main window's ties to the desktop, headless: the tray as its shell, session signals and
// resumes, the autostart check and the notice of a keyboard closed to the user.
#include "app/DesktopAutostart.h"
#include "app/MainWindowIds.h"
#include "app/ProgramWindowHost.h"
#include "app/SessionLink.h"
#include "app/TaskCodes.h"
#include "app/WindowMessages.h"
#include "programs/tests/MainWindowFixture.h"
#include "tarnui/controls/CCheckButton.h"
#include "tarnui/windows/MAirBladder.h"
#include "testsupport/TempFolder.h"

#include <cerrno>
#include <fstream>

namespace corvane::test {
namespace {

using TarnUI::CRect;

class ShellHooks : public MainWindowFixture {
protected:
    // A session whose sleep watch finds no bus, so no test listens on the machine's own.
    SessionLink session{"unix:path=" + (home.Root() / "no-bus").string()};
};

// The callback gets the window once it exists; its steps are scheduled on the host so they run
// from inside the loop RunMainWindow enters.
TEST_F(ShellHooks, TheTrayShellHidesOnCloseAndTheIconBringsTheWindowBack)
{
    Start();
    // Drops the dialog Start made; the window under test is the one RunMainWindow creates from
    // context.
    dialog.reset();
    // Written before RunMainWindow, and context points at these settings, so the window made there
    // reads exit_mode 1.
    ASSERT_TRUE(settings->WriteSetting(L"exit_mode", L"1"));
    context.settings = settings.get();
    ProgramWindowHost window(*services);
    window.SetSession(&session);
    bool hidden = false;
    bool restored = false;
    window.SetOnWindow([&](KeyboardDlg& shown) {
        host.Schedule(10, [&] {
            shown.OnMessage(MainId::CloseButton, 2, 0, 0);
            // A null handle would also read as not visible, so a destroyed window does not count
            // as hidden.
            hidden = !tarn::IsWindowVisible(shown.GetSafeHwnd()) && shown.GetSafeHwnd() != nullptr;
            shown.PostMessageW(WindowMessage::TrayCallback, 0, tarn::WM_LBUTTONDOWN);
            host.PumpUntilIdle();
            restored = tarn::IsWindowVisible(shown.GetSafeHwnd()) != 0;
            // Ends the loop, so RunMainWindow returns and the checks below run.
            session.RequestExit(); // SIGTERM's way out
        });
    });
    window.RunMainWindow(context);
    EXPECT_TRUE(hidden) << "exit_mode 1 hides the window to the tray";
    EXPECT_TRUE(restored) << "a left click on the icon shows it again";
    EXPECT_EQ(context.exitCode, 0) << "a termination signal ends through the exit path with 0";
    // Either the emulated filter saw its client leave or it never held a grab.
    EXPECT_TRUE(services->EmulatedDriverFilter().ClientGone() || !services->EmulatedDriverFilter().Grabbed());
}

TEST_F(ShellHooks, ASignalBeforeTheWindowExistsEndsItAtOnceAndAResumeRescans)
{
    // Requested before any window exists; the Run at the end still ends at once with 0.
    session.RequestExit();
    Start();
    Passes();
    session.OnResume();
    EXPECT_TRUE(dialog->Core().Tasks().IsEmpty()) << "no window attached yet: nothing to rescan";
    // Only an attached session has a window to queue the rescan on.
    session.Attach(*dialog);
    session.OnResume();
    ASSERT_FALSE(dialog->Core().Tasks().IsEmpty());
    EXPECT_EQ(dialog->Core().Tasks().Front()->code, TaskCode::DeviceArrived);
    EXPECT_EQ(dialog->Run(), 0);
    session.Detach();
}

TEST_F(ShellHooks, TheAutostartCheckFollowsTheEntryAndShowsAFailedWrite)
{
    // The entry is kept under the test home's config folder, and TurnOn before Start decides the
    // check's first state.
    DesktopAutostart autostart(AutostartEntry(home.Config(), L"Corvane Test Demo"), "/opt/corvane/corvane-demo");
    ASSERT_TRUE(autostart.TurnOn());
    context.autostart = &autostart;
    Start();
    auto* check = Control<TarnUI::CCheckButton>(MainId::AutostartCheck);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetCheck(), 1) << "the entry exists at start";

    check->SetCheck(0);
    // SetCheck only moves the box; the click the dialog acts on comes through OnMessage.
    dialog->OnMessage(MainId::AutostartCheck, 2, 0, 0);
    EXPECT_FALSE(autostart.IsOn());
    check->SetCheck(1);
    dialog->OnMessage(MainId::AutostartCheck, 2, 0, 0);
    EXPECT_TRUE(autostart.IsOn());

    // An autostart folder that cannot be made: the check goes back off instead of lying.
    ASSERT_TRUE(autostart.TurnOff());
    // A plain file where the autostart folder should be makes writing the entry fail.
    std::filesystem::remove_all(home.Config() / "autostart");
    std::ofstream(home.Config() / "autostart") << "a file in the folder's place";
    check->SetCheck(1);
    dialog->OnMessage(MainId::AutostartCheck, 2, 0, 0);
    EXPECT_EQ(check->GetCheck(), 0);
}

TEST_F(ShellHooks, AKeyboardClosedToTheUserIsShownOnceOverTheConnectionText)
{
    TempFolder sys("sysfs");
    // A fake sysfs whose hidraw3 device reports, in its uevent, the vid and pid of the first
    // catalogued model.
    const auto device = sys.Path() / "class/hidraw/hidraw3/device";
    std::filesystem::create_directories(device);
    Start("");
    const DeviceRecord& mode = dialog->Core().GetCatalogue().DeviceModes().front();
    char uevent[64];
    // Each id goes out as eight hex digits: a vid of 0x1234 is written 00001234.
    std::snprintf(uevent, sizeof uevent, "HID_ID=0003:%08X:%08X\n", static_cast<unsigned>(mode.vid),
                  static_cast<unsigned>(mode.pid));
    std::ofstream(device / "uevent") << uevent;
    // Every node open answers EACCES: the keyboard is seen but closed to this user.
    services->SetHidNodes(ClosedHidNodes(sys.Path(), "/dev", [](const std::string&) { return EACCES; }));
    Passes();
    TarnUI::MAirBladder* balloon = dialog->GetAirBladder();
    ASSERT_NE(balloon, nullptr) << "no balloon after a scan that found the keyboard closed";
    EXPECT_TRUE(tarn::IsWindowVisible(balloon->GetSafeHwnd()));
    CRect text = Control<TarnUI::MControl>(MainId::ConnectionText)->GetRect();
    // The control's rect is client-relative; ClientToScreen puts it in the screen space
    // GetWindowRect gives for the balloon.
    dialog->ClientToScreen(text);
    CRect shown;
    tarn::GetWindowRect(balloon->GetSafeHwnd(), &shown);
    EXPECT_LE(shown.bottom, text.top) << "above the connection text";

    // Hidden by hand, then a second scan: the balloon staying hidden shows the notice is raised
    // only once.
    balloon->ShowWindow(tarn::SW_HIDE);
    dialog->QueueTask(TaskCode::DeviceArrived);
    Passes();
    EXPECT_FALSE(tarn::IsWindowVisible(balloon->GetSafeHwnd())) << "shown once per run";
}

} // namespace
} // namespace corvane::test
