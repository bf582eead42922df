// The tray icon on a real X server with Debian's trayer as the tray: a click on the docked icon
// brings the hidden window back, also after the tray was restarted.
#include "app/CloseBehaviour.h"
#include "app/Language.h"
#include "app/TrayIcon.h"
#include "app/tests/RecordingCloseHost.h"
#include "platform/SettingsFile.h"
#include "tarnui/core/Manager.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/X11Session.h"
#include "testsupport/TempFolder.h"

// gtest first: Xlib's macros (None, Bool) break its templates.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Handed to posix_spawnp so trayer inherits the test's environment, including DISPLAY.
extern char** environ;

namespace corvane {
namespace {

using namespace tarn;

// Folder given at build time. The language files and the icon are read from it.
const std::filesystem::path ProgramDir(CORVANE_PROGRAM_DIR);
// Upper bound in milliseconds for each wait on the tray, since starting trayer and docking the
// icon take real time.
constexpr int kWait = 15000;

class TrayX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_session = X11Session::Open();
        if (!m_session)
            GTEST_SKIP() << "no X display could be opened (DISPLAY is '" << (getenv("DISPLAY") ? getenv("DISPLAY") : "")
                         << "'); run under Xvfb, as scripts/run-tests.sh does";
        m_probe = XOpenDisplay(nullptr);
        ASSERT_NE(m_probe, nullptr);
        // The tray manager selection for the default screen. It has an owner only while a tray
        // runs, so the test skips if one is already there and waits for trayer to take it.
        m_trayAtom = XInternAtom(m_probe, ("_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(m_probe))).c_str(), False);
        if (XGetSelectionOwner(m_probe, m_trayAtom))
            GTEST_SKIP() << "another tray runs on this display";
        if (!StartTray())
            GTEST_SKIP() << "needs Debian's trayer (scripts/setup.sh) as the tray";
        TarnUI::Manager::SetProgramFolder(CString::FromUtf8(ProgramDir.string() + "/"));
        language.ChooseAtStart();
        // exit_mode 1 makes a close click hide the window into the tray when the icon is docked.
        ASSERT_TRUE(settings.WriteSetting(L"exit_mode", L"1"));
        hwnd = main.Create(nullptr, L"Tray test", WS_POPUP | WS_VISIBLE, 0, CRect(100, 100, 500, 400));
        ASSERT_NE(hwnd, nullptr);
        tray = std::make_unique<TrayIcon>(hwnd, language);
        // Built after the tray because it keeps a reference to it.
        behaviour = std::make_unique<CloseBehaviour>(hwnd, settings, language, *tray, recorder);
        main.behaviour = behaviour.get();
    }
    void TearDown() override
    {
        // Detached first, so no message sent while the window and tray are torn down reaches the
        // behaviour.
        main.behaviour = nullptr;
        tray.reset();
        if (hwnd)
            main.DestroyWindow();
        StopTray();
        TarnUI::Manager::SetProgramFolder(L"");
        m_session.reset();
        if (m_probe)
            XCloseDisplay(m_probe);
    }

    bool StartTray()
    {
        const char* argv[] = {"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120",
                              "--heighttype", "pixel", "--height", "32", "--SetDockType", "false", "--expand", "false", nullptr};
        // posix_spawnp searches PATH for trayer. On failure there is no child, so the pid is reset
        // and StopTray does nothing.
        if (posix_spawnp(&m_trayPid, "trayer", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            m_trayPid = -1;
            return false;
        }
        // Trayer counts as started once it owns the tray selection. If it does not within kWait,
        // SetUp skips the test.
        return PumpUntil([&] { return XGetSelectionOwner(m_probe, m_trayAtom) != 0; }, kWait);
    }
    void StopTray()
    {
        if (m_trayPid <= 0)
            return;
        // Waits for the child to exit, so a later StartTray or test does not meet it still
        // running.
        kill(m_trayPid, SIGTERM);
        int status = 0;
        waitpid(m_trayPid, &status, 0);
        m_trayPid = -1;
    }

    // Same loop as the message pump in the other X tests, but with 5 ms sleeps and kWait as the
    // default limit.
    bool PumpUntil(const std::function<bool()>& pred, int ms = kWait)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&msg);
            if (pred())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Our icon window once a tray embedded and showed it: named "Corvane", viewable, not a
    // child of the root.
    ::Window DockedIcon() { return Find(DefaultRootWindow(m_probe), 0); }
    ::Window Find(::Window w, int depth)
    {
        char* name = nullptr;
        // Depth above 1 skips the root and its direct children. Only a window placed inside
        // another window, as a tray does when docking, can match.
        if (depth > 1 && XFetchName(m_probe, w, &name) && name) {
            const bool ours = std::strcmp(name, "Corvane") == 0;
            XFree(name);
            XWindowAttributes a;
            // It must also be viewable, since the icon window may exist before the tray shows it.
            if (ours && XGetWindowAttributes(m_probe, w, &a) && a.map_state == IsViewable)
                return w;
        }
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned n = 0;
        ::Window found = 0;
        // Depth first over the whole tree, stopping at the first match. A failed query just ends
        // that branch.
        if (XQueryTree(m_probe, w, &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n && !found; ++i)
                found = Find(children[i], depth + 1);
            if (children)
                XFree(children);
        }
        return found;
    }

    void ClickIcon(::Window icon)
    {
        XWindowAttributes a;
        ASSERT_TRUE(XGetWindowAttributes(m_probe, icon, &a));
        int x = 0;
        int y = 0;
        ::Window child = 0;
        // The click goes to the icon's centre in root coordinates, because motion on screen -1 is
        // taken on the current screen.
        XTranslateCoordinates(m_probe, icon, DefaultRootWindow(m_probe), a.width / 2, a.height / 2, &x, &y, &child);
        XTestFakeMotionEvent(m_probe, -1, x, y, 0);
        XTestFakeButtonEvent(m_probe, 1, True, 0);
        XTestFakeButtonEvent(m_probe, 1, False, 0);
        XFlush(m_probe);
    }

    bool Viewable()
    {
        XWindowAttributes a;
        // Reads the map state from the server rather than the toolkit's flag, so the window counts
        // as hidden only once the server unmapped it.
        return XGetWindowAttributes(m_probe, static_cast<::Window>(m_session->NativeWindow(hwnd)), &a)
               && a.map_state == IsViewable;
    }

    void HideThenRestoreByClick()
    {
        ::Window icon = 0;
        // icon is assigned inside the predicate, so the window found is kept for the clicks.
        ASSERT_TRUE(PumpUntil([&] { return (icon = DockedIcon()) != 0; })) << "the tray shows the icon";
        ASSERT_TRUE(tray->Docked());
        behaviour->OnCloseClick();
        ASSERT_TRUE(PumpUntil([&] { return !Viewable(); })) << "exit_mode 1 hides the window";
        EXPECT_FALSE(IsWindowVisible(hwnd));
        // The tray may still be laying its slots out: each try clicks where the icon is now.
        bool back = false;
        // Up to eight clicks, each followed by a wait of at most 2 s for both the toolkit and the
        // server to show the window.
        for (int i = 0; i < 8 && !back; ++i) {
            ClickIcon(icon);
            back = PumpUntil([&] { return IsWindowVisible(hwnd) && Viewable(); }, 2000);
        }
        ASSERT_TRUE(back) << "a click brought it back";
    }

    std::unique_ptr<X11Session> m_session;
    Display* m_probe = nullptr;
    Atom m_trayAtom = 0;
    pid_t m_trayPid = -1;
    test::TempFolder temp{"trayx11"};
    SettingsFile settings{temp.Path(), L"Corvane"};
    Language language{ProgramDir, settings, [] { return Language::English; }};
    test::CloseTestWindow main;
    HWND hwnd = nullptr;
    test::RecordingCloseHost recorder;
    std::unique_ptr<TrayIcon> tray;
    std::unique_ptr<CloseBehaviour> behaviour;
};

TEST_F(TrayX11, AClickOnTheIconRestoresTheHiddenWindowAlsoAfterTheTrayRestarted)
{
    ASSERT_TRUE(tray->Add(ProgramDir / "skins/theme1/Corvane.ico", L"Corvane"));
    HideThenRestoreByClick();

    StopTray();
    // With trayer gone, the tray icon must notice it is no longer docked.
    ASSERT_TRUE(PumpUntil([&] { return !tray->Docked(); })) << "the icon left with its tray";
    behaviour->OnCloseClick();
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(hwnd) != FALSE; })) << "without a tray the window is minimised";
    // Restored by hand so the second round starts from a visible window.
    ShowWindow(hwnd, SW_RESTORE);

    // A fresh trayer; the icon must dock into it again for the second round.
    ASSERT_TRUE(StartTray());
    HideThenRestoreByClick();
    // The recorder logs every host call, tooltips included, so empty means no close ended the
    // program or touched pop-ups.
    EXPECT_TRUE(recorder.log.empty());
}

} // namespace
} // namespace corvane
