// The X11 backend with a window manager: activation, restore from the taskbar and the pointer
// outside our windows. The test starts Debian's openbox on the test display and stops it after.
#include "tarnui/platform/x11/tests/X11Fixture.h"

#include "tarnui/platform/ToolTip.h"
#include "tarnui/platform/WinConst.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

// The spawned window manager receives this process's environment, including the variables that
// select the display.
extern char** environ;

namespace tarn::test {
namespace {

// Each test of this fixture runs with its own window manager process, started in SetUp and stopped
// in TearDown.
class X11Wm : public X11Fixture {
protected:
    void SetUp() override
    {
        // If the base setup skipped or failed, no window manager is started.
        X11Fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A window manager killed before may have left its mark: only the new one's counts.
        XDeleteProperty(m_probe, DefaultRootWindow(m_probe), XInternAtom(m_probe, "_NET_SUPPORTING_WM_CHECK", False));
        // Sync so the deletion reaches the server before the new manager sets the property.
        // Otherwise the wait below could see a stale value.
        XSync(m_probe, False);
        const char* argv[] = {"openbox", "--sm-disable", nullptr};
        // posix_spawnp searches PATH. On failure m_wm is reset to -1 so TearDown does not signal a
        // bogus pid.
        if (posix_spawnp(&m_wm, "openbox", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            m_wm = -1;
            GTEST_SKIP() << "needs Debian's openbox (scripts/setup.sh) to run a window manager";
        }
        // Skipping here still leaves m_wm set, so TearDown stops the process that did start.
        if (!PumpUntil([&] { return RootLong("_NET_SUPPORTING_WM_CHECK", XA_WINDOW) != 0; }, 10000))
            GTEST_SKIP() << "openbox did not start on this display";
        // It announces itself before it has finished starting; windows mapped meanwhile wait.
        Pump(1500);
    }
    void TearDown() override
    {
        // The fixture's own cleanup runs first. The window manager is then terminated and reaped
        // with waitpid so no zombie remains.
        X11Fixture::TearDown();
        if (m_wm > 0) {
            kill(m_wm, SIGTERM);
            int status = 0;
            waitpid(m_wm, &status, 0);
        }
    }

    long RootLong(const char* name, Atom type) { return Long(DefaultRootWindow(m_probe), name, type); }
    // Reads the first 32-bit item of a property. When the property is absent, has another type or
    // is empty, 0 is returned. Xlib stores format-32 items as longs, hence the cast.
    long Long(::Window w, const char* name, Atom type)
    {
        Atom actual = 0;
        int format = 0;
        unsigned long n = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        long value = 0;
        if (XGetWindowProperty(m_probe, w, XInternAtom(m_probe, name, False), 0, 1, False, type, &actual, &format, &n, &after,
                               &data) == Success && data && n == 1)
            value = *reinterpret_cast<long*>(data);
        if (data)
            XFree(data);
        return value;
    }
    long WmState(HWND h)
    {
        // The first field of WM_STATE is NormalState or IconicState, and 0 is returned before the
        // window manager has set it.
        return Long(Native(h), "WM_STATE", XInternAtom(m_probe, "WM_STATE", False));
    }

    // A busy machine gives the window manager time.
    static constexpr int kWait = 10000;
    pid_t m_wm = -1;
};

TEST_F(X11Wm, MinimisedWindowComesBackWithRestore)
{
    HWND h = Create({100, 100, 300, 250});
    // The window manager has taken the window on only once it reports NormalState.
    ASSERT_TRUE(PumpUntil([&] { return WmState(h) == NormalState; }, kWait));
    ShowWindow(h, SW_MINIMIZE);
    // IconicState appears only after the window manager has handled the minimise request.
    ASSERT_TRUE(PumpUntil([&] { return WmState(h) == IconicState; }, kWait)) << "the window manager iconified it";
    EXPECT_TRUE(IsIconic(h));
    ShowWindow(h, SW_RESTORE);
    // A restore must bring back both the manager's state and the window's mapping.
    EXPECT_TRUE(PumpUntil([&] { return WmState(h) == NormalState && Viewable(h); }, kWait)) << "back on the screen";
    EXPECT_FALSE(IsIconic(h));
}

TEST_F(X11Wm, ForegroundRequestsReachTheWindowManager)
{
    HWND a = Create({100, 100, 300, 250}, 0, nullptr, L"A");
    HWND b = Create({400, 100, 600, 250}, 0, nullptr, L"B");
    ASSERT_TRUE(PumpUntil([&] { return WmState(a) == NormalState && WmState(b) == NormalState; }, kWait));
    // Switching A, B, then A again makes each request change the active window, so a request that
    // does nothing cannot pass.
    for (HWND h : {a, b, a}) {
        SetForegroundWindow(h);
        // _NET_ACTIVE_WINDOW on the root is the window manager's record of focus, compared with
        // the native window id.
        EXPECT_TRUE(PumpUntil([&] { return RootLong("_NET_ACTIVE_WINDOW", XA_WINDOW) == static_cast<long>(Native(h)); }, kWait))
            << (h == a ? "A" : "B");
    }
}

TEST_F(X11Wm, CursorPositionOutsideOurWindowsComesFromTheServer)
{
    HWND h = Create({100, 100, 300, 250});
    ASSERT_TRUE(PumpUntil([&] { return Viewable(h); }, kWait));
    XTestFakeMotionEvent(m_probe, -1, 200, 200, 0);
    XFlush(m_probe);
    POINT inside;
    // Inside the window, the position can come from the backend's own motion events.
    ASSERT_TRUE(PumpUntil([&] { return GetCursorPos(&inside) && inside == POINT(200, 200); }, kWait));
    // A click on the tray, say: the pointer goes where no window of ours sees it move.
    XTestFakeMotionEvent(m_probe, -1, 1100, 700, 0);
    XFlush(m_probe);
    POINT outside;
    // Outside any of our windows, the backend must ask the server to get the position right.
    EXPECT_TRUE(PumpUntil([&] { return GetCursorPos(&outside) && outside == POINT(1100, 700); }, kWait));
}

// Tips, balloons and windows shown with SW_SHOWNA leave the window manager's focus where it is.
TEST_F(X11Wm, WindowsShownWithoutActivationLeaveTheFocusAlone)
{
    HWND main = Create({100, 100, 400, 300}, 0, nullptr, L"Main");
    ASSERT_TRUE(PumpUntil([&] { return WmState(main) == NormalState; }, kWait));
    SetForegroundWindow(main);
    const long active = static_cast<long>(Native(main));
    ASSERT_TRUE(PumpUntil([&] { return RootLong("_NET_ACTIVE_WINDOW", XA_WINDOW) == active; }, kWait));

    // The tip window is a zero-sized popup owned by main. It is kept in m_windows along with the
    // fixture's other windows.
    HWND tip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, ToolTipClassName(), nullptr, WS_POPUP,
                               0, 0, 0, 0, main, nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    m_windows.push_back(tip);
    // The tip is shown and sized in one call, without activation.
    SetWindowPos(tip, HWND_TOPMOST, 150, 320, 120, 24, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    HWND balloon = Create({300, 320, 420, 380}, WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, main, L"Balloon");
    // This window is created hidden, so the only way it appears is through SW_SHOWNA below.
    HWND quiet = CreateWindowExW(0, L"X11Test", L"Quiet", WS_POPUP, 500, 100, 200, 150, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(quiet, nullptr);
    m_windows.push_back(quiet);
    ShowWindow(quiet, SW_SHOWNA);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(tip) && Viewable(balloon) && WmState(quiet) == NormalState; }, kWait));
    // A _NET_WM_USER_TIME of 0 tells the window manager not to give the window focus when it is
    // mapped.
    EXPECT_EQ(Long(Native(quiet), "_NET_WM_USER_TIME", XA_CARDINAL), 0);
    // The extra wait lets any late focus change happen before the check.
    Pump(500);
    EXPECT_EQ(RootLong("_NET_ACTIVE_WINDOW", XA_WINDOW), active);
    EXPECT_EQ(GetActiveWindow(), main);
}

} // namespace
} // namespace tarn::test
