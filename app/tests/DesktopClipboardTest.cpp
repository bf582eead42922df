/*
 * Checks that DesktopKeyActions::PasteText delivers its text to the focused program through Ctrl+V
 * and then gives the clipboard back as it was. A headless host plays the desktop clipboard.
 * FocusedProgram serves as both the key presser and the profile switcher handed to the actions,
 * and it reads the clipboard at the moment V goes down with Ctrl held.
 */
#include "app/DesktopClipboard.h"
#include "emulator/VirtualClock.h"
#include "keys/DesktopKeyActions.h"
#include "keys/KeyPresser.h"
#include "keys/ProfileSwitcher.h"
#include "keys/ProcessLauncher.h"
#include "tarnui/platform/HeadlessHost.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// The focused program: Ctrl+V pastes what the clipboard holds at that moment.
class FocusedProgram : public KeyPresser, public ProfileSwitcher {
public:
    explicit FocusedProgram(tarn::HeadlessHost& host) : m_host(host) {}
    void PressKey(uint8_t usage) override
    {
        // 0x19 and 0xE0 are the HID usages of V and left Ctrl. The clipboard is read at key-down,
        // so the test sees what was on it then, not what is restored afterwards.
        if (usage == 0x19 && ctrl)
            pasted = m_host.PasteClipboard();
        ctrl = ctrl || usage == 0xE0;
    }
    void ReleaseKey(uint8_t usage) override { ctrl = ctrl && usage != 0xE0; }
    bool SwitchByKey(int32_t) override { return false; }

    bool ctrl = false;
    std::optional<std::wstring> pasted;

private:
    tarn::HeadlessHost& m_host;
};

class DesktopClipboardTest : public ::testing::Test {
protected:
    tarn::HeadlessHost host;
    DesktopClipboard clipboard;
    FocusedProgram program{host};
    VirtualClock clock;
    ProcessLauncher launcher;
    DesktopKeyActions actions{launcher, clipboard, program, clock, program};
};

TEST_F(DesktopClipboardTest, PasteTextReachesTheFocusedProgramAndTheUsersTextComesBack)
{
    host.SetClipboardText(L"the user's own text");
    EXPECT_TRUE(actions.PasteText(L"g\u00FCnayd\u0131n <&>"));
    EXPECT_EQ(program.pasted, L"g\u00FCnayd\u0131n <&>");
    // PasteText must release Ctrl again; a Ctrl left down would keep the fake in the pressed
    // state.
    EXPECT_FALSE(program.ctrl);
    EXPECT_EQ(host.PasteClipboard(), L"the user's own text");
}

TEST_F(DesktopClipboardTest, AnEmptyClipboardStaysEmpty)
{
    EXPECT_TRUE(actions.PasteText(L"x"));
    EXPECT_EQ(program.pasted, L"x");
    EXPECT_FALSE(host.PasteClipboard());
}

} // namespace
