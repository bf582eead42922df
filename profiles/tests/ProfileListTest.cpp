/*
 * Tests the profile list against a real store and the recording page. It covers the display rule
 * that swaps the word in stored names, the blocked word list, and ProfileList's load, add, delete,
 * rename, switch and re-texting. Each ProfileList test builds its list through MakeList, which
 * blocks the word bad and sets the language. It then calls page.Take() to drop the log of earlier
 * steps before checking the next calls in order. Stored reads the profiles straight from the
 * store, so a check can tell what was written apart from what the list shows.
 */
#include "profiles/ProfileList.h"
#include "profiles/tests/RecordingProfilePage.h"
#include "store/ConfigStore.h"
#include "store/ProfileDisplayName.h"
#include "testsupport/Printers.h"
#include "testsupport/TempStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace corvane;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Each case gives a stored name, a language and that language's word, and expects a shown name.
// Profil becomes Profile under 1033 and Profile becomes Profil under 1055, while lower-case starts
// stay and 1031 keeps every name. Profiles stays under 1033 but turns into Profils under 1055.
TEST(ProfileDisplayName, SwapsTheOtherLanguagesWord)
{
    struct Case {
        int language;
        const wchar_t* stored;
        const wchar_t* word;
        const wchar_t* shown;
    } const cases[] = {
        {1033, L"Profil 2", L"Profile", L"Profile 2"},
        {1033, L"Profil", L"Profile", L"Profile"},
        {1033, L"Profile 1", L"Profile", L"Profile 1"}, // an English name stays as stored
        {1033, L"Profiles", L"Word", L"Profiles"},
        {1033, L"profil 2", L"Profile", L"profil 2"},
        {1055, L"Profile 3", L"Profil", L"Profil 3"},
        {1055, L"profile 3", L"Profil", L"profile 3"},
        {1055, L"Profil 3", L"Profil", L"Profil 3"},
        {1055, L"Profiles", L"Profil", L"Profils"},
        {1031, L"Profil 2", L"Profile", L"Profil 2"},   // other languages never swap
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileDisplayName(c.stored, c.language, c.word), c.shown) << c.language << " " << tarn::CString(c.stored).ToUtf8();
}

TEST(BlockedWords, LoadsTheListAndMatchesAnyCaseAsOneRun)
{
    test::TempStore temp; // only for its folder
    const auto file = temp.Folder() / "words.txt";
    // A UTF-8 byte order mark, CRLF and LF line ends, a comment line, an empty line and a word
    // with spaces around it. Only bad and the trimmed second word load, so Size is 2.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF# comment\r\nbad\r\n\r\n  \xC5\x9F" "ey  \n";
    const BlockedWords words = BlockedWords::Load(file);
    EXPECT_EQ(words.Size(), 2u);
    // Case is ignored and the word may sit anywhere in the name, but not with characters between
    // its letters.
    EXPECT_TRUE(words.Contains(L"myBADname"));
    EXPECT_TRUE(words.Contains(L"\u015EEY"));        // Turkish capital S cedilla
    EXPECT_FALSE(words.Contains(L"b a d"));
    EXPECT_FALSE(words.Contains(L"comment"));
    // A missing file gives an empty list rather than an error.
    EXPECT_EQ(BlockedWords::Load(temp.Folder() / "missing").Size(), 0u);
}

class ProfileListTest : public ::testing::Test {
protected:
    ProfileList MakeList(int language = 1033)
    {
        // The page fills three roles at once: list box, dialogs and key page.
        ProfileList list(temp.store, texts, page, page, page, BlockedWords({L"bad"}));
        list.SetLanguage(language);
        return list;
    }
    std::vector<ProfileRecord> Stored()
    {
        std::vector<ProfileRecord> rows;
        temp.store.GetProfiles(rows);
        return rows;
    }
    void AddStored(int count)
    {
        for (int i = 0; i < count; ++i) {
            ProfileRecord r;
            r.name = tarn::CString::Formatted(L"extra %d", i);
            temp.store.AddProfile(r);
        }
    }

    test::TempStore temp;
    test::FakeProfileTexts texts;
    test::RecordingProfilePage page;
};

TEST_F(ProfileListTest, ANewStoreShowsThreeProfilesByTheDisplayRule)
{
    texts.word = L"Profil";
    ProfileList list = MakeList(1055);
    // Written in English first: the Turkish list shows them with its own word.
    ProfileRecord r;
    // With two profiles already stored, Load adds none. It shows the two stored names rewritten by
    // the 1055 rule, while the store keeps the English names.
    for (const wchar_t* name : {L"Profile 1", L"Profile 2"}) {
        r.name = name;
        temp.store.AddProfile(r);
    }
    // Load answers the active profile, selects its entry and loads its keys, but logs no
    // ApplyKeyChanges.
    EXPECT_EQ(list.Load(), 1);
    EXPECT_THAT(page.Take(), ElementsAre("ResetContent", "AddString Profil 1 1", "AddString Profil 2 2", "SetCurSel 0",
                                         "LoadProfileKeys 1"));
    EXPECT_EQ(Stored()[0].name, L"Profile 1");
    EXPECT_EQ(list.CurrentProfile(), 1);
}

TEST_F(ProfileListTest, AddTakesTheSmallestFreeShownNumberAndStopsAt200)
{
    ProfileList list = MakeList();
    list.Load(); // Profile 1 .. 3
    // Renaming profile 2 frees the shown number 2, so the new profile 4 is named Profile 2 and not
    // Profile 4.
    ASSERT_TRUE(temp.store.RenameProfile(2, L"Work"));
    list.Load();
    page.Take();
    EXPECT_EQ(list.Add(), 4);
    EXPECT_THAT(page.Take(), ElementsAre("AddString Profile 2 4", "SetCurSel 3", "LoadProfileKeys 4", "ApplyKeyChanges"));
    EXPECT_EQ(temp.store.GetActiveProfile(), 1) << "the active mark waits for a click";

    // 3 + 1 + 195 = 199 stored profiles, so one more Add reaches MaxProfiles (200). The Add after
    // it is refused with message 295 under the profile word, and the store stays at 200.
    AddStored(195); // 199 profiles
    list.Load();
    EXPECT_GT(list.Add(), 0);
    EXPECT_EQ(list.Entries().size(), 200u);
    page.Take();
    EXPECT_EQ(list.Add(), 0);
    EXPECT_THAT(page.Take(), ElementsAre("Message T295 / Profile type 0"));
    EXPECT_EQ(Stored().size(), 200u);
}

TEST_F(ProfileListTest, DeleteAsksThenSelectsTheNeighbourAndWritesTheKeyboard)
{
    ProfileList list = MakeList();
    list.Load();
    // The third profile is current while the active mark sits on the first, so the test shows that
    // Delete follows the selection.
    ASSERT_TRUE(list.Switch(2));
    ASSERT_TRUE(temp.store.SetActiveProfile(1));
    page.Take();

    // Answer 2 counts as a refusal: only the question is logged.
    page.answer = 2;
    EXPECT_FALSE(list.Delete());
    EXPECT_THAT(page.Take(), ElementsAre("Message T290 / T291 type 4"));

    page.answer = 1;
    EXPECT_TRUE(list.Delete()); // the last entry: the one before it follows
    // Index 2 is removed and index 1 selected; its profile's keys are loaded and applied, then the
    // key table upload is queued.
    EXPECT_THAT(page.Take(), ElementsAre("Message T290 / T291 type 4", "DeleteString 2", "SetCurSel 1",
                                         "LoadProfileKeys 2", "ApplyKeyChanges", "QueueTask 6"));
    EXPECT_EQ(temp.store.GetActiveProfile(), 1) << "a delete does not move the active mark";

    ASSERT_TRUE(list.Switch(0));
    EXPECT_TRUE(list.Delete()); // the first entry: the new first follows
    EXPECT_EQ(list.Selected(), 0);
    EXPECT_EQ(list.CurrentProfile(), 2);

    page.Take();
    // With one profile left, Delete returns false without asking.
    EXPECT_FALSE(list.Delete()) << "the last profile stays";
    EXPECT_THAT(page.Take(), IsEmpty());
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(ProfileListTest, DeleteThatFailsKeepsTheEntry)
{
    ProfileList list = MakeList();
    list.Load();
    // The closed store makes the delete fail after the yes, so all three entries stay in the list.
    temp.store.Close();
    page.Take();
    EXPECT_FALSE(list.Delete());
    EXPECT_EQ(list.Entries().size(), 3u);
    EXPECT_THAT(page.Take(), ElementsAre("Message T290 / T291 type 4"));
}

TEST_F(ProfileListTest, RenameRefusesBlockedAndEmptyNamesAndRestoresTheStoredOne)
{
    ProfileList list = MakeList();
    list.Load();
    page.Take();
    list.StartRename();
    EXPECT_THAT(page.Take(), ElementsAre("ShowEdit 0"));

    // Both a name holding bad in another case and an empty name show message 330 and put the
    // stored name back into the entry.
    for (const wchar_t* refused : {L"myBaDkey", L""}) {
        EXPECT_FALSE(list.FinishRename(refused));
        EXPECT_THAT(page.Take(), ElementsAre("Message T330 / T33 type 0", "SetItemText 0 Profile 1"));
    }
    // The letters of bad are split by dashes here, so the name passes.
    EXPECT_TRUE(list.FinishRename(L"B-a-D Game"));
    EXPECT_TRUE(list.FinishRename(L"Same"));
    EXPECT_EQ(Stored()[0].name, L"Same");
    EXPECT_EQ(list.Entries()[0].text, L"Same");
    EXPECT_TRUE(list.FinishRename(L"Same")) << "two profiles may share a name";
}

TEST_F(ProfileListTest, SwitchMovesTheActiveMarkAndSwitchByKeyDoesNot)
{
    ProfileList list = MakeList();
    list.Load();
    page.Take();
    EXPECT_TRUE(list.Switch(1));
    // In order, Switch enables the key view, loads and applies the profile's keys, and moves the
    // store's active mark.
    EXPECT_THAT(page.Take(), ElementsAre("EnableKeyView 1", "LoadProfileKeys 2", "ApplyKeyChanges"));
    EXPECT_EQ(temp.store.GetActiveProfile(), 2);

    // A click that selects nothing disables the key view and switches nothing.
    EXPECT_FALSE(list.Switch(-1));
    EXPECT_THAT(page.Take(), ElementsAre("EnableKeyView 0"));

    EXPECT_TRUE(list.SwitchByKey(3));
    EXPECT_THAT(page.Take(), ElementsAre("LoadProfileKeys 3", "ApplyKeyChanges"));
    EXPECT_EQ(temp.store.GetActiveProfile(), 2);
    EXPECT_EQ(list.CurrentProfile(), 3);

    EXPECT_FALSE(list.SwitchByKey(42)) << "a profile that is gone";
    EXPECT_THAT(page.Take(), IsEmpty());
    EXPECT_EQ(list.CurrentProfile(), 3);
}

TEST_F(ProfileListTest, ApplyTextsShowsTheEntriesInTheNewLanguage)
{
    texts.word = L"Profil";
    ProfileList list = MakeList(1055);
    list.Load(); // Profil 1 .. 3 stored
    page.Take();
    // A new word and language followed by ApplyTexts rewrite each entry in place through
    // SetItemText, with no reload: the stored Profil names now show as Profile.
    texts.word = L"Profile";
    list.SetLanguage(1033);
    list.ApplyTexts();
    EXPECT_THAT(page.Take(), ElementsAre("SetItemText 0 Profile 1", "SetItemText 1 Profile 2", "SetItemText 2 Profile 3"));
}

} // namespace
