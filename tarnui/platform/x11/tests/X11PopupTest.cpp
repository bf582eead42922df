// Window roles on a real display: a pop-up that closes when deactivated grabs the pointer and
// hands a click outside on to the window beneath; modal dialogs and tips never grab.
#include "tarnui/platform/ToolTip.h"
#include "tarnui/platform/x11/tests/X11Fixture.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

namespace tarn::test {
namespace {

class X11Popup : public X11Fixture {
protected:
    void SetUp() override
    {
        X11Fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // As the skinned pop-ups do: losing the activation closes the window.
        m_recorder.handler = [this](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_NCACTIVATE && !wParam && hwnd == menu)
                PostMessageW(hwnd, WM_CLOSE, 0, 0);
            return std::nullopt;
        };
        owner = Create(RECT(100, 100, 400, 300));
        ASSERT_TRUE(PumpUntil([&] { return Viewable(owner) && GetActiveWindow() == owner; }));
    }
    void TearDown() override
    {
        if (m_foreign)
            XDestroyWindow(m_probe, m_foreign);
        X11Fixture::TearDown();
    }

    // Another program's window, watching for presses.
    ::Window Foreign(RECT r)
    {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.event_mask = ButtonPressMask;
        m_foreign = XCreateWindow(m_probe, DefaultRootWindow(m_probe), r.left, r.top, static_cast<unsigned>(r.Width()),
                                  static_cast<unsigned>(r.Height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWEventMask, &a);
        XMapRaised(m_probe, m_foreign);
        XSync(m_probe, False);
        return m_foreign;
    }

    // Whether some other client holds the pointer: our probe cannot take it then.
    bool PointerGrabbedElsewhere()
    {
        const int r = XGrabPointer(m_probe, DefaultRootWindow(m_probe), False, ButtonPressMask, GrabModeAsync,
                                   GrabModeAsync, None, None, CurrentTime);
        if (r == GrabSuccess)
            XUngrabPointer(m_probe, CurrentTime);
        XSync(m_probe, False);
        return r == AlreadyGrabbed;
    }

    bool OverrideRedirect(HWND h)
    {
        XWindowAttributes a;
        return XGetWindowAttributes(m_probe, Native(h), &a) && a.override_redirect;
    }

    void ClickAt(POINT p)
    {
        XTestFakeMotionEvent(m_probe, -1, p.x, p.y, 0);
        XTestFakeButtonEvent(m_probe, 1, True, 0);
        XTestFakeButtonEvent(m_probe, 1, False, 0);
        XFlush(m_probe);
    }

    // The skinned menu's style: owned, neither pop-up nor child.
    HWND OpenMenu()
    {
        menu = CreateWindowExW(0, L"X11Test", L"Menu Window", 0x80B, 450, 150, 120, 90, owner, nullptr, nullptr, nullptr);
        if (menu)
            m_windows.push_back(menu);
        ShowWindow(menu, SW_SHOW);
        return menu;
    }

    HWND owner = nullptr;
    HWND menu = nullptr;
    ::Window m_foreign = 0;
};

TEST_F(X11Popup, MenuStyledPopupClosesOnAClickOutsideThatStillReachesTheWindowBeneath)
{
    const ::Window beneath = Foreign(RECT(700, 400, 900, 500));
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(menu); }));
    EXPECT_TRUE(OverrideRedirect(menu));
    EXPECT_EQ(GetActiveWindow(), menu);
    ASSERT_TRUE(PumpUntil([&] { return PointerGrabbedElsewhere(); })) << "the menu holds the pointer";

    ClickAt(POINT(800, 450));
    XEvent got{};
    EXPECT_TRUE(PumpUntil([&] { return XCheckTypedWindowEvent(m_probe, beneath, ButtonPress, &got) == True; }))
        << "the click went on to the window beneath";
    EXPECT_EQ(got.xbutton.x, 100);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(menu); })) << "and closed the menu";
    EXPECT_FALSE(PointerGrabbedElsewhere());
}

TEST_F(X11Popup, ClickOnThePopupItselfKeepsItOpenAndTheGrab)
{
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(menu) && PointerGrabbedElsewhere(); }));
    ClickAt(POINT(500, 200));
    EXPECT_TRUE(PumpUntil([&] { return !SeenOf(menu, WM_LBUTTONUP).empty(); })) << "press and release both let through";
    EXPECT_TRUE(IsWindow(menu));
    EXPECT_TRUE(PointerGrabbedElsewhere()) << "the grab stays while the menu is open";
}

TEST_F(X11Popup, ModalDialogNeverGrabsThePointer)
{
    // The message box's form: an owned tool window, its owner disabled by the modal loop.
    HWND box = Create(RECT(450, 150, 830, 350), WS_EX_TOOLWINDOW, owner, L"Message");
    EnableWindow(owner, FALSE);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(box); }));
    Pump(100);
    EXPECT_TRUE(OverrideRedirect(box));
    EXPECT_FALSE(PointerGrabbedElsewhere());
    EnableWindow(owner, TRUE);
}

TEST_F(X11Popup, TooltipAndBalloonShowWithoutTakingTheFocus)
{
    XSetInputFocus(m_probe, Native(owner), RevertToParent, CurrentTime);
    XSync(m_probe, False);
    HWND tip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, ToolTipClassName(), nullptr, WS_POPUP,
                               0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    m_windows.push_back(tip);
    SetWindowPos(tip, HWND_TOPMOST, 150, 320, 120, 24, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    HWND balloon = Create(RECT(300, 320, 420, 380), WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, owner, L"Balloon");
    ASSERT_TRUE(PumpUntil([&] { return Viewable(tip) && Viewable(balloon); }));
    Pump(100);
    for (HWND h : {tip, balloon}) {
        SCOPED_TRACE(h == tip ? "tooltip" : "balloon");
        EXPECT_TRUE(OverrideRedirect(h));
        XWMHints* hints = XGetWMHints(m_probe, Native(h));
        ASSERT_NE(hints, nullptr);
        EXPECT_TRUE(hints->flags & InputHint);
        EXPECT_FALSE(hints->input);
        XFree(hints);
    }
    EXPECT_EQ(GetActiveWindow(), owner);
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_probe, &focus, &revert);
    EXPECT_EQ(focus, Native(owner));
    EXPECT_FALSE(PointerGrabbedElsewhere());
}

} // namespace
} // namespace tarn::test
