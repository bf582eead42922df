/*
 * Drives MDialog through a headless host: the shared window class and caption lookup, answers
 * without a window, the codes that end a modal loop, quitting during one, overlay placement,
 * centring, style changes, window dragging, background loading, and notifications from
 * factory-made controls. TestDialog records InitUI's client rect, counts position changes and
 * counts final teardown calls.
 */
#include "tarnui/core/Manager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/windows/MDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace TarnUI {
namespace {

using namespace tarn;

// Style for the owner and the dialogs; OpenDialog clears WS_VISIBLE from it, so dialogs start
// hidden.
constexpr DWORD kDialogStyle = 0x96000000;

// A dialog that counts what the library calls on it.
class TestDialog : public MDialog {
public:
    void InitUI(CRect client) override { initClient = client; }
    LRESULT OnWindowPosChanging(WINDOWPOS* pos) override
    {
        ++posChanging;
        return MDialog::OnWindowPosChanging(pos);
    }
    // Counts the call and returns without calling MDialog's version.
    LRESULT PostNcDestroy() override
    {
        ++ncDestroyed;
        return 0;
    }
    CRect initClient;
    int posChanging = 0;
    int ncDestroyed = 0;
};

class DialogTest : public ::testing::Test {
protected:
    // A plain owner window the dialogs run over.
    HWND OpenOwner(CRect rect = CRect(100, 100, 700, 500))
    {
        return owner.Create(nullptr, L"Owner", kDialogStyle, 0, rect);
    }
    HWND OpenDialog(const wchar_t* title, CRect rect = CRect(0, 0, 600, 400), HWND parent = nullptr)
    {
        return dialog.Create(parent, title, kDialogStyle & ~WS_VISIBLE, 0, rect);
    }
    CRect ScreenRect(HWND hwnd) const
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        return CRect(r);
    }

    HeadlessHost host;
    TestDialog owner;
    TestDialog dialog;
};

TEST_F(DialogTest, WindowsShareTheClassAndAreFoundByCaption)
{
    HWND hwnd = OpenDialog(L"MessageBox");
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(FindWindowW(L"TarnClient", L"MessageBox"), hwnd);
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 32);
    EXPECT_STREQ(cls, L"TarnClient");
    CString title;
    dialog.GetWindowTextW(title);
    EXPECT_EQ(title, CString(L"MessageBox"));

    // Creating again keeps the live window; the frame went at creation; InitUI saw the client.
    EXPECT_EQ(OpenDialog(L"Other"), hwnd);
    EXPECT_EQ(dialog.GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
    EXPECT_EQ(dialog.initClient, CRect(0, 0, 600, 400));
    auto listed = Manager::GetWindows();
    EXPECT_NE(std::find(listed.begin(), listed.end(), &dialog), listed.end());

    dialog.DestroyWindow();
    // Destruction clears the handle, reaches PostNcDestroy once, and removes the dialog from the
    // manager's list.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dialog.ncDestroyed, 1);
    listed = Manager::GetWindows();
    EXPECT_EQ(std::find(listed.begin(), listed.end(), &dialog), listed.end());
}

TEST_F(DialogTest, CallsWithoutAWindowAnswerNothing)
{
    // With no window, ShowModal gives -1 as unsigned, the text length -1, ModifyStyle 0 and the
    // style 0.
    EXPECT_EQ(dialog.ShowModal(), static_cast<unsigned>(-1));
    EXPECT_EQ(dialog.GetWindowTextLengthW(), -1);
    EXPECT_EQ(dialog.ModifyStyle(0, WS_VISIBLE), 0);
    EXPECT_EQ(dialog.GetStyle(), 0u);
}

struct ModalCase {
    const char* name;
    std::function<void(TestDialog&, HeadlessHost&)> end;
    unsigned result;
};

TEST_F(DialogTest, ShowModalReturnsTheClosingCode)
{
    const ModalCase cases[] = {
        {"ok", [](TestDialog& d, HeadlessHost&) { d.DoOK(); }, 1},
        {"cancel", [](TestDialog& d, HeadlessHost&) { d.DoCancel(); }, 2},
        {"yes", [](TestDialog& d, HeadlessHost&) { d.DoYes(); }, 6},
        {"no", [](TestDialog& d, HeadlessHost&) { d.DoNo(); }, 7},
        {"system close", [](TestDialog& d, HeadlessHost& h) { h.CloseRequest(d.GetSafeHwnd()); }, 0},
        // Destroyed from outside the loop's dispatch: the next message lets the loop see it.
        {"destroyed", [](TestDialog& d, HeadlessHost&) {
             d.DestroyWindow();
             PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
         }, 0},
    };
    HWND ownerWnd = OpenOwner();
    for (const ModalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopened on every case, since each case ends with the window destroyed.
        ASSERT_NE(OpenDialog(L"ModalDlg", CRect(0, 0, 300, 200), ownerWnd), nullptr);
        bool ownerDisabled = false;
        // Runs 10 ms into the modal loop: it records that the owner is disabled while the dialog
        // is modal, then ends the dialog the case's way.
        host.Schedule(10, [&] {
            ownerDisabled = !IsWindowEnabled(ownerWnd);
            c.end(dialog, host);
        });
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_TRUE(ownerDisabled);
        EXPECT_TRUE(IsWindowEnabled(ownerWnd));
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
        EXPECT_FALSE(host.Stalled());
    }
}

TEST_F(DialogTest, QuitDuringAModalLoopEndsItAndIsPostedAgain)
{
    HWND ownerWnd = OpenOwner();
    ASSERT_NE(OpenDialog(L"ModalDlg", CRect(0, 0, 300, 200), ownerWnd), nullptr);
    // The quit ends ShowModal with 0, re-enables the owner and leaves WM_QUIT with code 5 queued
    // for the outer loop.
    host.Schedule(10, [] { PostQuitMessage(5); });
    EXPECT_EQ(dialog.ShowModal(), 0u);
    EXPECT_TRUE(IsWindowEnabled(ownerWnd));
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(DialogTest, OverlaysFallIntoPlaceOnAnEmptyRect)
{
    ASSERT_NE(OpenDialog(L"WaitDlg"), nullptr);
    dialog.SetMessage(L"Saved");
    // In the 600 by 400 dialog the default message box is 200 wide and centred (200 to 400) and 58
    // high, ending two pixels above the bottom; an offset of 12 moves it to 352 to 410, a given
    // rect is used as it is, and progress spans the full width.
    EXPECT_EQ(dialog.GetPaintManager().GetOverlayRect(), CRect(200, 340, 400, 398));
    dialog.SetMessageOffset(12);
    dialog.SetMessage(L"Saved", CRect(0, 0, 0, 0), MsgLevel::Error);
    EXPECT_EQ(dialog.GetPaintManager().GetOverlayRect(), CRect(200, 352, 400, 410));
    dialog.SetMessage(L"Saved", CRect(10, 10, 50, 30));
    EXPECT_EQ(dialog.GetPaintManager().GetOverlayRect(), CRect(10, 10, 50, 30));
    dialog.SetProgress(50, L"Updating");
    EXPECT_EQ(dialog.GetPaintManager().GetOverlayRect(), CRect(0, 340, 600, 398));
}

TEST_F(DialogTest, CentresOnTheOwnerOrTheWorkArea)
{
    HWND ownerWnd = OpenOwner();
    ASSERT_NE(OpenDialog(L"Centred", CRect(0, 0, 400, 300), ownerWnd), nullptr);
    dialog.CenterWindow();
    // The owner's centre is (400, 300), so a 400 by 300 dialog goes to 200, 150.
    EXPECT_EQ(ScreenRect(dialog.GetSafeHwnd()), CRect(200, 150, 600, 450));

    // A minimised owner is no place to centre on: the monitor's work area (1920 x 1040) is.
    owner.ShowWindow(SW_MINIMIZE);
    dialog.CenterWindow();
    // The work area's centre (960, 520) less half of 400 by 300 gives 760, 370.
    EXPECT_EQ(ScreenRect(dialog.GetSafeHwnd()), CRect(760, 370, 1160, 670));

    // An explicit visible reference wins; the window stays inside the work area.
    TestDialog reference;
    reference.Create(nullptr, L"Ref", kDialogStyle, 0, CRect(1700, 900, 1900, 1000));
    dialog.CenterWindow(&reference);
    // Centred on the reference's centre (1800, 950), the dialog would end at 2000, 1100, so it is
    // pushed back to end at 1920, 1040.
    EXPECT_EQ(ScreenRect(dialog.GetSafeHwnd()), CRect(1520, 740, 1920, 1040));
}

TEST_F(DialogTest, ModifyStyleTouchesTheFrameOnlyWhenSomethingChanged)
{
    ASSERT_NE(OpenDialog(L"Styled"), nullptr);
    const DWORD style = dialog.GetStyle();
    dialog.posChanging = 0;
    // The frame was already removed, so removing the caption changes nothing: the result is 0 and
    // no position change is made, even with SWP_FRAMECHANGED.
    EXPECT_EQ(dialog.ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED), 0);
    EXPECT_EQ(dialog.posChanging, 0);
    EXPECT_EQ(dialog.ModifyStyle(0, WS_MINIMIZEBOX, 0), 1);
    EXPECT_EQ(dialog.posChanging, 0);
    EXPECT_EQ(dialog.GetStyle(), style | WS_MINIMIZEBOX);
    EXPECT_EQ(dialog.ModifyExStyle(0, WS_EX_TOOLWINDOW, SWP_FRAMECHANGED), 1);
    EXPECT_EQ(dialog.posChanging, 1);
    EXPECT_EQ(dialog.GetExStyle() & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
}

TEST_F(DialogTest, APressNoControlTakesDragsTheWindow)
{
    HWND hwnd = dialog.Create(nullptr, L"Drag", kDialogStyle, 0, CRect(100, 100, 400, 300));
    ASSERT_NE(hwnd, nullptr);
    host.Activate(hwnd);
    host.PumpUntilIdle();
    host.MoveMouse(POINT(150, 150));
    host.Schedule(5, [&] { host.MoveMouse(POINT(190, 170)); });
    host.Schedule(10, [&] { host.Release(); });
    host.Press();
    host.PumpUntilIdle();
    // A press at (150, 150) dragged to (190, 170) moves the window by 40, 20, from 100, 100 to
    // 140, 120.
    EXPECT_EQ(ScreenRect(hwnd), CRect(140, 120, 440, 320));

    dialog.EnableWndDrag(0);
    host.Schedule(5, [&] { host.MoveMouse(POINT(250, 250)); });
    host.Schedule(10, [&] { host.Release(); });
    host.Press();
    host.PumpUntilIdle();
    // With dragging turned off, the same kind of press leaves the window where it was.
    EXPECT_EQ(ScreenRect(hwnd), CRect(140, 120, 440, 320));
}

TEST_F(DialogTest, AMissingBackgroundPictureLeavesNone)
{
    ASSERT_NE(OpenDialog(L"Skinned"), nullptr);
    // A missing file and an unknown resource id both load nothing and answer 0.
    EXPECT_EQ(dialog.LoadBKImage(L"no_such_picture.png"), 0);
    EXPECT_EQ(dialog.LoadBKImage(987654u, L"PNG"), 0);
}

// Controls made by the dialog's factory report to its OnMessage, as the program's dialogs expect.
class NotedDialog : public MDialog {
public:
    void InitUI(CRect) override
    {
        CreateControl(L"MButton", 5, CRect(10, 10, 110, 40), L"Apply");
        CreateControl(L"CCheckButton", 6, CRect(10, 60, 110, 80), L"Sound");
    }
    LRESULT OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) override
    {
        // Each note reads id:code:wparam:lparam.
        notes.push_back(std::to_string(id) + ":" + std::to_string(code) + ":" + std::to_string(wparam) + ":" +
                        std::to_string(lparam));
        return 0;
    }
    std::vector<std::string> notes;
};

TEST_F(DialogTest, ControlsReportToTheDialogsOnMessage)
{
    NotedDialog noted;
    HWND hwnd = noted.Create(nullptr, L"Noted", kDialogStyle, 0, CRect(100, 100, 400, 300));
    ASSERT_NE(hwnd, nullptr);
    host.Activate(hwnd);
    host.PumpUntilIdle();
    const auto has = [&](const std::string& note) {
        return std::find(noted.notes.begin(), noted.notes.end(), note) != noted.notes.end();
    };
    host.MoveMouse(POINT(150, 120));
    host.Click(POINT(150, 120));
    host.PumpUntilIdle();
    // The button gives code 1 on press and code 2 on click; the check box gives code 2 on a click
    // and code 7 on Space.
    EXPECT_TRUE(has("5:1:0:0")) << "press";
    EXPECT_TRUE(has("5:2:0:0")) << "click";
    host.Advance(1000);
    host.MoveMouse(POINT(120, 170));
    host.Click(POINT(120, 170));
    host.PumpUntilIdle();
    EXPECT_TRUE(has("6:2:0:0"));
    host.KeyDown(VK_SPACE, L' ');
    host.KeyUp(VK_SPACE);
    host.PumpUntilIdle();
    EXPECT_TRUE(has("6:7:0:0")) << "Space on the focused check box unchecks it: " << noted.notes.size();
    noted.DestroyWindow();
}

} // namespace
} // namespace TarnUI
