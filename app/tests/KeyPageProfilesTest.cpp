/*
 * Joins the profile list and the key assignment through KeyPageProfiles over one temporary store,
 * and checks what a profile switch does to the key page. keyPage records every key page call, and
 * Take returns the record and empties it. A switch comes either from the list or from a
 * switch-profile row run through DesktopKeyActions with the bridge as its switcher.
 */
#include "app/KeyPageProfiles.h"
#include "emulator/VirtualClock.h"
#include "keys/ClipboardText.h"
#include "keys/DesktopKeyActions.h"
#include "store/FunctionType.h"
#include "keys/KeyAssignment.h"
#include "keys/KeyPresser.h"
#include "keys/OtherDataRunner.h"
#include "keys/ProcessLauncher.h"
#include "keys/StoreOtherDataLookup.h"
#include "keys/tests/FakeTexts.h"
#include "keys/tests/RecordingKeyPage.h"
#include "profiles/ProfileList.h"
#include "profiles/tests/RecordingProfilePage.h"
#include "testsupport/TempStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace corvane;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// A clipboard and key presser that do nothing; every clipboard read, write and wait fails.
class NoDesktop : public ClipboardText, public KeyPresser {
public:
    std::optional<tarn::CString> ReadText() override { return std::nullopt; }
    bool SetText(const tarn::CString&) override { return false; }
    bool WaitServed(std::chrono::milliseconds) override { return false; }
    void Release() override {}
    void PressKey(uint8_t) override {}
    void ReleaseKey(uint8_t) override {}
};

// The profile list and the key page over one store, joined as the main window joins them.
class KeyPageProfilesTest : public ::testing::Test {
protected:
    // Load runs in the constructor body, after every member, the bridge included, has been
    // constructed.
    KeyPageProfilesTest() { list.Load(); }

    test::TempStore temp;
    FakeTexts texts;
    test::FakeProfileTexts profileTexts;
    test::RecordingKeyPage keyPage;
    test::RecordingProfilePage profilePage;
    KeyAssignment keys{temp.store, texts, keyPage, keyPage, keyPage, keyPage};
    ProfileList list{temp.store, profileTexts, profilePage, profilePage, bridge, {}};
    KeyPageProfiles bridge{keys, list};
};

TEST_F(KeyPageProfilesTest, AProfileSwitchShowsAndAppliesThatProfilesKeys)
{
    // Profile 2 gets key 4 remapped to value 30 with text 1; list entry 1 is that profile.
    temp.AddKey(2, 4, FunctionType::Remap, 30, L"1");
    keyPage.Take();
    ASSERT_TRUE(list.Switch(1));
    EXPECT_EQ(keys.CurrentProfile(), 2);
    // The earlier Take emptied the log, so it now holds only what the switch did.
    const auto log = keyPage.Take();
    EXPECT_THAT(log, Contains("SetTipKey 4 [T205] [1]"));
    EXPECT_EQ(log.back(), "ApplySoftwareKeyTable 2 0");
}

TEST_F(KeyPageProfilesTest, AProfileSwitchKeyRunsThroughTheOtherDataRow)
{
    // Each row's value names the target profile; no profile 42 exists in the store.
    const int32_t toThree = temp.store.AddOtherData(L"Profile 3", L"3", FunctionType::SwitchProfile);
    const int32_t toGone = temp.store.AddOtherData(L"gone", L"42", FunctionType::SwitchProfile);
    NoDesktop desktop;
    VirtualClock clock;
    ProcessLauncher launcher;
    // bridge serves as the profile switcher, so a row's switch reaches keys through
    // KeyPageProfiles.
    DesktopKeyActions actions(launcher, desktop, desktop, clock, bridge);
    StoreOtherDataLookup lookup(temp.store);
    keyPage.Take();

    EXPECT_EQ(RunOtherData(toGone, lookup, actions), OtherDataResult::ActionFailed);
    EXPECT_EQ(keys.CurrentProfile(), 1) << "a profile that is gone changes nothing";
    EXPECT_THAT(keyPage.Take(), ::testing::IsEmpty());

    EXPECT_EQ(RunOtherData(toThree, lookup, actions), OtherDataResult::Done);
    EXPECT_EQ(keys.CurrentProfile(), 3);
    EXPECT_EQ(keyPage.Take().back(), "ApplySoftwareKeyTable 3 0");
    EXPECT_EQ(temp.store.GetActiveProfile(), 1) << "the active mark stays";
    EXPECT_EQ(list.Selected(), 0) << "and so does the list's selection";
}

} // namespace
