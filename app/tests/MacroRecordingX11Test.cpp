// Macro recording on a real X server: keys pressed through XTEST reach the recorder through the
// keyboard grab and no other client can take the keyboard meanwhile.
#include "app/DesktopMacroCapture.h"
#include "keys/KeyAssignment.h"
#include "keys/LayoutKeyNames.h"
#include "keys/MacroPage.h"
#include "keys/MacroScript.h"
#include "keys/tests/FakeTexts.h"
#include "keys/tests/RecordingKeyPage.h"
#include "keys/tests/RecordingMacroPage.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/X11Session.h"
#include "tarnui/platform/x11/X11KeyLayout.h"
#include "testsupport/TempStore.h"

// gtest first: Xlib's macros (None, Bool) break its templates.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

using namespace corvane;

namespace {

// Uses two X connections. The session is the one the recorder grabs the keyboard through. The
// probe is a separate client that sends keys through XTEST and tries to grab the keyboard itself.
class MacroRecordingX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_session = tarn::X11Session::Open();
        // Skips instead of failing, so the suite still passes where no X server is reachable.
        if (!m_session)
            GTEST_SKIP() << "no X display could be opened (DISPLAY is '" << (getenv("DISPLAY") ? getenv("DISPLAY") : "")
                         << "'); run under Xvfb, as scripts/run-tests.sh does";
        // Opened apart from the session so that the grab attempts and key events come from a
        // different X client than the recorder.
        m_probe = XOpenDisplay(nullptr);
        ASSERT_NE(m_probe, nullptr);
        keys.SetCurrentProfile(1);
        // macro keeps the new macro's id, which both recordings are later read back from.
        macro = temp.store.AddMacro(L"M");
    }
    void TearDown() override
    {
        if (m_probe)
            XCloseDisplay(m_probe);
    }

    // Drains and dispatches every queued message, then tests pred, sleeping 2 ms between rounds.
    // Returns false once ms milliseconds pass without pred holding.
    bool PumpUntil(const std::function<bool()>& pred, int ms = 3000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            tarn::MSG msg;
            while (tarn::PeekMessageW(&msg, nullptr, 0, 0, tarn::PM_REMOVE))
                tarn::DispatchMessageW(&msg);
            if (pred())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void Press(KeySym sym, bool down)
    {
        // XTEST delivers the key as if typed on the keyboard, so it reaches whichever client holds
        // the grab. A delay of 0 sends it at once.
        XTestFakeKeyEvent(m_probe, XKeysymToKeycode(m_probe, sym), down ? True : False, 0);
    }
    // Returns the X result of a grab from the probe. On success it releases the keyboard straight
    // away, so the probe never keeps it. AlreadyGrabbed means another client, here the recorder,
    // holds the keyboard.
    int GrabFromOtherClient()
    {
        const int result =
            XGrabKeyboard(m_probe, DefaultRootWindow(m_probe), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (result == GrabSuccess)
            XUngrabKeyboard(m_probe, CurrentTime);
        // Sends the ungrab to the server before the next step runs.
        XFlush(m_probe);
        return result;
    }

    std::unique_ptr<tarn::X11Session> m_session;
    Display* m_probe = nullptr;
    test::TempStore temp;
    FakeTexts texts;
    test::RecordingKeyPage keyPage;
    KeyAssignment keys{temp.store, texts, keyPage, keyPage, keyPage, keyPage};
    test::RecordingMacroPage view;
    LayoutKeyNames names{tarn::X11KeyLayout::Characters()};
    DesktopMacroCapture capture;
    int32_t macro = 0;
};

TEST_F(MacroRecordingX11, TheGrabRecordsWhatTheScriptRecords)
{
    MacroPage page{temp.store, texts, names, view, capture, keys, nullptr};
    page.Load();
    view.mode = 2; // no delays: real time between the presses does not matter
    ASSERT_TRUE(page.StartRecording());
    // Syncs the session's connection before the probe tries its grab, so the recorder's grab is
    // what gets tested.
    m_session->Sync();
    EXPECT_EQ(GrabFromOtherClient(), AlreadyGrabbed);

    // a, keypad 7 with Num Lock off, right Shift held so the server repeats it, volume up.
    Press(XK_a, true);
    Press(XK_a, false);
    Press(XK_KP_Home, true);
    Press(XK_KP_Home, false);
    Press(XK_Shift_R, true);
    // A second press with no release in between, matching the two down lines for the same key in
    // the script below.
    Press(XK_Shift_R, true);
    Press(XK_Shift_R, false);
    // Without the flush the events could sit in the probe's buffer and the pump below would time
    // out.
    XFlush(m_probe);
    // Seven presses are sent but six records are awaited, the same count the comparison below
    // demands from the script path.
    ASSERT_TRUE(PumpUntil([&] { return view.events.size() >= 6; })) << view.events.size() << " events";
    // A predicate that never holds just pumps for 100 ms. Any late extra record then arrives
    // before recording stops and fails the size check.
    PumpUntil([] { return false; }, 100);
    page.StopRecording();
    m_session->Sync();
    // The probe's grab now succeeds, so stopping the recording released the keyboard.
    EXPECT_EQ(GrabFromOtherClient(), GrabSuccess);

    std::vector<MacroEventRecord> grabbed;
    temp.store.GetMacroEvents(macro, grabbed);

    // The same keys as the hook would report them, through the script path.
    const MacroScript script = MacroScript::Parse("0 down 65 30 0\n0 up 65 30 0x80\n"
                                                  "0 down 36 71 0\n0 up 36 71 0x80\n"
                                                  "0 down 161 54 0\n0 down 161 54 0\n0 up 161 54 0x80\n");
    ASSERT_EQ(script.error, "");
    // Clears the grabbed recording from the store so the scripted run's events can be read from
    // the same macro on their own.
    temp.store.DeleteMacroEvents(macro);
    test::RecordingMacroPage scripted;
    scripted.mode = 2;
    // The recording view also serves as the capture source. Keys fed to its hook therefore take
    // the same recording path that keys from the grab take.
    MacroPage scriptPage{temp.store, texts, names, scripted, scripted, keys, nullptr};
    scriptPage.Load();
    ASSERT_TRUE(scriptPage.StartRecording());
    // Each parsed key goes through the view's hook, as the keyboard hook would report it.
    for (const MacroScriptKey& k : script.keys)
        scripted.hook(k.key);
    scriptPage.StopRecording();
    std::vector<MacroEventRecord> fromScript;
    temp.store.GetMacroEvents(macro, fromScript);

    ASSERT_EQ(grabbed.size(), 6u);
    ASSERT_EQ(fromScript.size(), 6u);
    for (size_t i = 0; i < grabbed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grabbed[i].desc, fromScript[i].desc);
        EXPECT_EQ(grabbed[i].type, fromScript[i].type);
        EXPECT_EQ(grabbed[i].value, fromScript[i].value);
        // Mode 2 on the page is checked here: every grabbed delay must be 0.
        EXPECT_EQ(grabbed[i].delay_time, 0);
    }
    // Checks the keypad key's value and the right Shift's name directly, so the comparison above
    // cannot pass with both paths wrong in the same way.
    EXPECT_EQ(grabbed[2].value, 103);
    EXPECT_EQ(grabbed[4].desc, L"RShift");
}

} // namespace
