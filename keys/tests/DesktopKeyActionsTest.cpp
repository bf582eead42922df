/*
 * Tests DesktopKeyActions with one RecordingDesktop standing in for the clipboard, the key presser
 * and the profile switcher. Every call is logged with the VirtualClock time in milliseconds. The
 * paste log fixes the order: offer the text, press Ctrl and V, release both 100 ms later, wait up
 * to 1000 ms for the clipboard to be served, then restore the earlier text or release the
 * clipboard.
 */
#include "keys/DesktopKeyActions.h"
#include "emulator/VirtualClock.h"
#include "keys/ClipboardText.h"
#include "keys/KeyPresser.h"
#include "keys/ProcessLauncher.h"
#include "keys/ProfileSwitcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvane;
using ::testing::ElementsAre;

namespace {

// The clipboard, the typed keys and the profile list in one log, with the virtual time.
class RecordingDesktop : public ClipboardText, public KeyPresser, public ProfileSwitcher {
public:
    // The clock is shared by reference with the actions, so logged times advance with the waits
    // the actions make on it.
    explicit RecordingDesktop(VirtualClock& clock) : m_clock(clock) {}

    std::optional<tarn::CString> ReadText() override { return held; }
    bool SetText(const tarn::CString& text) override
    {
        Log("set " + text.ToUtf8());
        held = text;
        // canSet lets a test make offering the text fail.
        return canSet;
    }
    bool WaitServed(std::chrono::milliseconds timeout) override
    {
        Log("wait " + std::to_string(timeout.count()));
        return true;
    }
    void Release() override
    {
        Log("release");
        held.reset();
    }
    void PressKey(uint8_t usage) override { Log("press " + std::to_string(usage)); }
    void ReleaseKey(uint8_t usage) override { Log("up " + std::to_string(usage)); }
    bool SwitchByKey(int32_t profile) override
    {
        Log("switch " + std::to_string(profile));
        // Only profile 2 exists for this switcher.
        return profile == 2;
    }

    std::optional<tarn::CString> held;
    bool canSet = true;
    std::vector<std::string> log;

private:
    void Log(const std::string& line) { log.push_back(std::to_string(m_clock.Now().count()) + " " + line); }
    VirtualClock& m_clock;
};

class DesktopKeyActionsTest : public ::testing::Test {
protected:
    VirtualClock clock;
    RecordingDesktop desktop{clock};
    // The opener path does not exist, so anything handed to the opener fails to start.
    ProcessLauncher launcher{"/nowhere/opener"};
    DesktopKeyActions actions{launcher, desktop, desktop, clock, desktop};
};

TEST_F(DesktopKeyActionsTest, PasteTypesCtrlVAndGivesTheUsersTextBack)
{
    desktop.held = L"mine";
    EXPECT_TRUE(actions.PasteText(L"hello"));
    // By the picker's key table, 224 is Ctrl and 25 is V; the keys are released in the reverse
    // order of pressing.
    EXPECT_THAT(desktop.log, ElementsAre("0 set hello", "0 press 224", "0 press 25", "100 up 25", "100 up 224",
                                         "100 wait 1000", "100 set mine"));
}

TEST_F(DesktopKeyActionsTest, PasteOnAnEmptyClipboardLeavesItEmpty)
{
    EXPECT_TRUE(actions.PasteText(L"x"));
    // With nothing held before the paste, the clipboard is released instead of set back.
    EXPECT_EQ(desktop.log.back(), "100 release");
    EXPECT_FALSE(desktop.held);
}

TEST_F(DesktopKeyActionsTest, NoKeysAreTypedWhenTheTextCannotBeOffered)
{
    desktop.canSet = false;
    EXPECT_FALSE(actions.PasteText(L"x"));
    // A refused offer stops before any key is pressed, and nothing is restored.
    EXPECT_THAT(desktop.log, ElementsAre("0 set x"));
}

TEST_F(DesktopKeyActionsTest, ProfilesAndProgramsGoToTheirOwners)
{
    EXPECT_TRUE(actions.SwitchProfile(2));
    EXPECT_FALSE(actions.SwitchProfile(9));
    EXPECT_THAT(desktop.log, ElementsAre("0 switch 2", "0 switch 9"));
    // A missing program cannot start, and an address needs the opener, which is missing here.
    EXPECT_FALSE(actions.StartProgram(L"/nowhere/program"));
    EXPECT_FALSE(actions.OpenWebAddress(L"http://www.example.com"));
}

} // namespace
