/*
 * Headless checks of how the main window starts and the ways it ends. Start builds the window over
 * the fixture's demo services, with the given links plugged, and queues the first tasks without
 * running them. Passes lets queued work run, and RunWith runs the message loop with one step
 * inside it and returns the loop's result. Tests that loop over cases reset the dialog after each
 * one, so every Start builds a new window.
 */
#include "app/MainWindowIds.h"
#include "app/TaskCodes.h"
#include "app/WindowMessages.h"
#include "programs/tests/MainWindowFixture.h"

#include <cstdlib>
#include <thread>

namespace corvane::test {
namespace {

using TarnUI::CRect;

class StartAndEnd : public MainWindowFixture {};

TEST_F(StartAndEnd, StartsAt1280x720WithTheFirstTasksQueued)
{
    Start();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(dialog->GetClientRect(), CRect(0, 0, 1280, 720));
    tarn::CString caption;
    dialog->GetWindowTextW(caption);
    EXPECT_EQ(caption, tarn::CString(L"Corvane Test"));
    // The update check first, then the first connection check.
    auto& tasks = dialog->Core().Tasks();
    // Still two after Start: nothing has run them yet.
    ASSERT_EQ(tasks.Size(), 2u);
    EXPECT_EQ(tasks.Front()->code, TaskCode::ProgramVersion);
    EXPECT_TRUE(dialog->Core().Store().IsOpen()) << "the product model's database opens at start";
    EXPECT_EQ(TitleOf(MainId::Version), tarn::CString(L"Ver: ") + dialog->Core().GetCatalogue().Version());
}

TEST_F(StartAndEnd, ConnectionStateFollowsTheKeyboard)
{
    struct Case {
        const char* links;
        bool present;
        int page;
        int text;
    };
    // With the "201:cable" link the keyboard is present on page 1 with the connected text; with no
    // links it stays on page 0.
    for (const Case& c : {Case{"201:cable", true, 1, TextNumber::Connected}, Case{"", false, 0, TextNumber::NotConnected}}) {
        SCOPED_TRACE(c.links);
        Start(c.links);
        Passes();
        EXPECT_EQ(dialog->KeyboardPresent(), c.present);
        EXPECT_EQ(dialog->CurrentPage(), c.page);
        EXPECT_EQ(TitleOf(MainId::ConnectionText), dialog->Text(c.text));
        dialog.reset();
    }
}

TEST_F(StartAndEnd, MissingVirtualDeviceShowsTheInstallBoxAndEndsWithZero)
{
    // The fixture's services are dropped and the window is built by hand, with the virtual device
    // absent before the window exists.
    services = nullptr;
    // Scheduled first: it closes the message box the missing device brings up, which nothing else
    // would answer.
    host.Schedule(10, [this] {
        const tarn::HWND box = tarn::FindWindowW(L"TarnClient", L"MessageBox");
        ASSERT_NE(box, nullptr);
        tarn::PostMessageW(box, tarn::WM_CLOSE, 0, 0);
    });
    // Start() with the device gone before the window exists.
    services = std::make_unique<DemoServices>(&host.GetClock());
    services->SetThreadedWorker(false);
    services->VirtualDevice().SetPresent(false);
    auto keep = std::move(services);
    settings = std::make_unique<SettingsFile>(home.Config(), L"Corvane Test");
    language = std::make_unique<Language>(CORVANE_PROGRAM_DIR, *settings, [] { return 1033; });
    context = {L"Corvane Test", CORVANE_PROGRAM_DIR, home.Data() / "x" / "", language.get()};
    dialog = std::make_unique<KeyboardDlg>(context, *keep);
    // No window is made; Run still answers 0 and no task was queued.
    EXPECT_EQ(dialog->CreateMainWindow(), nullptr);
    EXPECT_EQ(dialog->Run(), 0);
    EXPECT_TRUE(dialog->Core().Tasks().IsEmpty()) << "nothing started";
    dialog.reset();
}

TEST_F(StartAndEnd, ExitMessageEndsWithZeroOnlyFor610)
{
    Start();
    Passes();
    const int code = RunWith([this] {
        // Any wParam but ExitRequestCode, here 611, leaves the window up.
        dialog->PostMessageW(WindowMessage::ExitRequest, 611, 0);
        host.PumpUntilIdle();
        EXPECT_NE(dialog->GetSafeHwnd(), nullptr) << "another wParam is ignored";
        // Only this code destroys the window and ends the loop with 0.
        dialog->PostMessageW(WindowMessage::ExitRequest, WindowMessage::ExitRequestCode, 0);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dialog->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(services->EmulatedDriverFilter().ClientGone() || !services->EmulatedDriverFilter().Grabbed());
}

TEST_F(StartAndEnd, TrayExitCommandAndSystemCloseEndTheLoop)
{
    Start();
    Passes();
    // Command 100 ends the loop with 0, unlike the desktop close below, which leaves 1.
    EXPECT_EQ(RunWith([this] { dialog->PostMessageW(tarn::WM_COMMAND, 100, 0); }), 0);

    dialog.reset();
    Start();
    Passes();
    // A close from the desktop ends the loop; the teardown runs and the exit code stays 1.
    EXPECT_EQ(RunWith([this] { host.CloseRequest(hwnd); }), 1);
    EXPECT_EQ(dialog->GetSafeHwnd(), nullptr);
}

TEST_F(StartAndEnd, WaitDialogClosesWhenItsTaskIsDoneOrDropped)
{
    // With a keyboard the task is done, and with no links it is dropped; either way the wait
    // dialog must close.
    for (const char* links : {"201:cable", ""}) {
        SCOPED_TRACE(links);
        Start(links);
        Passes();
        bool seen = false;
        // The step is checked after QueueTaskWithWait returns, so it runs from the wait's own
        // loop: it sees the wait dialog up, then performs the task.
        host.Schedule(10, [&] {
            seen = tarn::FindWindowW(L"TarnClient", L"WaitDlg") != nullptr;
            dialog->WorkerPass();
        });
        dialog->QueueTaskWithWait(TaskCode::ApplyLight);
        EXPECT_TRUE(seen);
        EXPECT_EQ(tarn::FindWindowW(L"TarnClient", L"WaitDlg"), nullptr);
        EXPECT_FALSE(host.Stalled());
        dialog.reset();
    }
}

TEST_F(StartAndEnd, WaitDialogClosesWhenTheWorkerThreadFinishedFirst)
{
    Start();
    Passes();
    // The worker's own thread does the task before the dialog's loop looks at its messages.
    std::thread worker([this] {
        while (dialog->Core().Tasks().IsEmpty())
            std::this_thread::yield();
        dialog->WorkerPass();
    });
    dialog->QueueTaskWithWait(TaskCode::ApplyLight);
    worker.join();
    // Delivers what the worker's pass posted before the wait dialog is looked for.
    host.PumpUntilIdle();
    EXPECT_EQ(tarn::FindWindowW(L"TarnClient", L"WaitDlg"), nullptr);
    EXPECT_FALSE(host.Stalled());
}

// CORVANE_TRACE=hid makes the program itself write every report it sends, as corvanectl does.
TEST_F(StartAndEnd, HidTraceWritesTheProgramsReports)
{
    ::setenv("CORVANE_TRACE", "hid", 1);
    ::testing::internal::CaptureStderr();
    Start("201:cable");
    Passes();
    // Queued straight on the task list so the second pass sends reports to trace.
    dialog->Core().Tasks().QueueTask(TaskCode::UploadKeys);
    Passes();
    dialog.reset();
    const std::string trace = ::testing::internal::GetCapturedStderr();
    ::unsetenv("CORVANE_TRACE");
    EXPECT_NE(trace.find("corvane: hid: cmd0 "), std::string::npos) << trace;
}

} // namespace
} // namespace corvane::test
