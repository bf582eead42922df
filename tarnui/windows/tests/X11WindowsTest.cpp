/*
 * Runs MDialog and MenuWnd against a real X server through X11Fixture, whose IsSkipped tells SetUp
 * and TearDown when the fixture has skipped. SetUp puts a main window on screen and waits until
 * its fill can be read back, so later pixel checks compare against a painted parent. Input goes in
 * through XTest, and results are awaited with PumpUntil rather than fixed sleeps. The modal test
 * cannot act from its body while ShowModal runs, so it hands its state to a timer callback through
 * file-scope pointers and flags.
 */
#include "tarnui/core/Manager.h"
#include "tarnui/windows/MDialog.h"
#include "tarnui/windows/MenuWnd.h"
// After the library's headers: Xlib's macros clash with them.
#include "tarnui/platform/x11/tests/X11Fixture.h"

#include <X11/extensions/XTest.h>

namespace TarnUI {
namespace {

using namespace tarn;

constexpr unsigned kMenuMessage = WM_USER + 5;
constexpr uint32_t kOwnerFill = 0x403020; // RGB(0x40, 0x30, 0x20) as the screen holds it

// A main window that fills itself with one colour and records the menu's messages.
class MainWindow : public MDialog {
public:
    // Both colours are the same, so the client area reads kOwnerFill wherever it is sampled.
    MainWindow() { m_manager.SetBackColor(RGB(0x40, 0x30, 0x20), RGB(0x40, 0x30, 0x20)); }
    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override
    {
        // Only lparam is kept: the chosen item's id.
        if (msg == kMenuMessage)
            chosen.push_back(static_cast<unsigned>(lparam));
        return MDialog::OnWindowMessage(msg, wparam, lparam);
    }
    std::vector<unsigned> chosen;
};

// The message box: the skin's prompt picture as a nine-grid.
class PromptDialog : public MDialog {
public:
    // loaded is asserted so a missing picture fails at once instead of leaving the timer waiting
    // for a painted centre.
    void InitUI(CRect) override
    {
        SetBackMode(BackModeFrame, 30);
        loaded = LoadBKImage(L"bk_prompt.png");
    }
    int loaded = 0;
};

class X11Windows : public test::X11Fixture {
public:
    // For the timer that acts inside the modal loop.
    bool ShownOnScreen(HWND h) { return Viewable(h); }
    uint32_t PixelOf(HWND h, int x, int y) { return ReadPixel(h, x, y); }

protected:
    void SetUp() override
    {
        X11Fixture::SetUp();
        if (IsSkipped())
            return;
        Manager::SetProgramFolder(CString::FromUtf8(CORVANE_PROGRAM_DIR "/"));
        mainWnd = main.Create(nullptr, L"Corvane", 0x96000000, 0, CRect(100, 100, 700, 500));
        // Waits until the window is viewable, then invalidates it and waits until the fill shows
        // at (300, 200).
        ASSERT_TRUE(PumpUntil([&] { return Viewable(mainWnd); }));
        main.InvalidateRect(main.GetClientRect(), 0);
        ASSERT_TRUE(PumpUntil([&] { return (ReadPixel(mainWnd, 300, 200) & 0xFFFFFF) == kOwnerFill; }));
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            main.DestroyWindow();
            // Lets the destruction be processed before the program folder is reset and the fixture
            // tears down.
            Pump(50);
            Manager::SetProgramFolder(L"");
        }
        X11Fixture::TearDown();
    }
    void ClickAt(POINT p)
    {
        // Screen -1 means the current screen and the coordinates are absolute; motion comes first
        // so the press lands at p, and XFlush sends the buffered events at once.
        XTestFakeMotionEvent(m_probe, -1, p.x, p.y, 0);
        XTestFakeButtonEvent(m_probe, 1, True, 0);
        XTestFakeButtonEvent(m_probe, 1, False, 0);
        XFlush(m_probe);
    }

    MainWindow main;
    HWND mainWnd = nullptr;
};

// The modal loop runs inside ShowModal, so the test acts from a timer that fires in it.
X11Windows* g_test = nullptr;
PromptDialog* g_prompt = nullptr;
bool g_seen = false;
// Set by the timer only while the modal loop runs, when the owner's disabled state can be seen.
bool g_ownerDisabled = false;

TEST_F(X11Windows, ASkinnedModalDialogRunsOverItsParent)
{
    PromptDialog prompt;
    // Created without WS_VISIBLE, so only ShowModal shows it, after CenterWindow has placed it.
    ASSERT_NE(prompt.Create(mainWnd, L"MessageBox", 0x96000000 & ~WS_VISIBLE, 0, CRect(0, 0, 400, 240)), nullptr);
    EXPECT_EQ(prompt.loaded, 1);
    prompt.CenterWindow();
    g_test = this;
    g_prompt = &prompt;
    g_seen = false;
    // A captureless lambda, so it reaches the test through the globals; it fires every 30 ms on
    // the main window inside the modal loop.
    SetTimer(mainWnd, 7, 30, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND dlg = g_prompt->GetSafeHwnd();
        if (!dlg || !g_test->ShownOnScreen(dlg))
            return;
        // The picture, not the parent's fill, is under the dialog's centre.
        const uint32_t centre = g_test->PixelOf(dlg, 200, 120) & 0xFFFFFF;
        // Black or the parent's fill means the dialog is not painted yet; the timer tries again on
        // its next tick.
        if (centre == 0 || centre == kOwnerFill)
            return;
        g_seen = true;
        g_ownerDisabled = !IsWindowEnabled(g_prompt->GetParentHwnd());
        // DoOK ends the loop, so ShowModal returns 1.
        g_prompt->DoOK();
    });
    EXPECT_EQ(prompt.ShowModal(), 1u);
    KillTimer(mainWnd, 7);
    EXPECT_TRUE(g_seen);
    EXPECT_TRUE(g_ownerDisabled);
    // Once ShowModal returns, the parent is enabled again and the dialog's window is gone.
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(FindWindowW(L"TarnClient", L"MessageBox"), nullptr);
}

TEST_F(X11Windows, AContextMenuIsChosenByAClick)
{
    auto* menu = new MenuWnd;
    ASSERT_EQ(menu->Create(mainWnd, CPoint(300, 250), kMenuMessage), 1);
    menu->AddMenu(L"Copy", 11);
    menu->AddMenu(L"Paste", 12);
    menu->ShowWindow(SW_SHOW);
    HWND menuWnd = menu->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(menuWnd); }));
    // 6 + 35 + 17 = 58 below the menu's top lies in the second item, so Paste is chosen.
    ClickAt(POINT(300 + 150, 250 + 6 + 35 + 17));
    ASSERT_TRUE(PumpUntil([&] { return !main.chosen.empty(); }));
    EXPECT_EQ(main.chosen[0], 12u);
    EXPECT_TRUE(PumpUntil([] { return FindWindowW(L"TarnClient", L"Menu Window") == nullptr; }));
}

TEST_F(X11Windows, ABalloonShowsRoundedWithoutTakingActivation)
{
    // The main window must be active first, so the final check means the balloon did not take
    // activation.
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == mainWnd; }));
    ASSERT_EQ(main.SetAirBladderMsg(L"Hint", POINT(400, 300), MAirBladder::kStayType), 1);
    HWND balloon = main.GetAirBladder()->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(balloon); }));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // A nonzero result means a window region is set, which gives the rounded shape.
    EXPECT_NE(GetWindowRgn(balloon, region), 0);
    DeleteObject(region);
    const CRect r = main.GetAirBladder()->GetWindowRect();
    // A nonzero alpha at the centre means the balloon has been painted.
    EXPECT_TRUE(PumpUntil([&] { return (ReadPixel(balloon, r.Width() / 2, r.Height() / 2) >> 24) != 0; }));
    // A pause in which a late activation would show.
    Pump(100);
    EXPECT_EQ(GetActiveWindow(), mainWnd);
}

} // namespace
} // namespace TarnUI
