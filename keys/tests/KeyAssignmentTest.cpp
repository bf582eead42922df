/*
 * Drives KeyAssignment with a temporary store and one RecordingKeyPage passed for all four
 * collaborators, then compares the page's log with the stored rows. The page's selected key,
 * pressed picker entry, dialog result and answer stand in for user input. Notifications and menu
 * commands then run the same paths a window would. The logs fix the order of view updates, with
 * the software key table reloaded for the current profile and layer after each stored change.
 */
#include "keys/KeyAssignment.h"
#include "store/FunctionType.h"
#include "keys/tests/FakeTexts.h"
#include "keys/tests/RecordingKeyPage.h"
#include "testsupport/TempStore.h"
#include "testsupport/Printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace corvane;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class KeyAssignmentTest : public ::testing::Test {
protected:
    // Tests act on profile 1 unless they switch profiles.
    KeyAssignmentTest() { keys.SetCurrentProfile(1); }

    // Stores a key row; profile and layer default to 1 and 0.
    int32_t Store(int key, int type, int value, const wchar_t* desc, int profile = 1, int layer = 0)
    {
        return temp.AddKey(profile, key, type, value, desc, layer);
    }
    // Reads only layer 0 of the profile.
    std::vector<KeyMacroRecord> Rows(int profile = 1)
    {
        std::vector<KeyMacroRecord> rows;
        temp.store.GetLayerAssignments(profile, 0, rows);
        return rows;
    }
    // Clicks a key in the view and forgets what the click logged.
    void Select(int key)
    {
        page.selected = key;
        keys.OnKeyboardNotify(KeyAssignment::NotifyClick);
        // Take clears the click's log lines, so later expectations see only the action under test.
        page.Take();
    }

    test::TempStore temp;
    FakeTexts texts{UiTexts::Turkish};
    test::RecordingKeyPage page;
    KeyAssignment keys{temp.store, texts, page, page, page, page};
};

TEST_F(KeyAssignmentTest, ShowProfileKeysMarksEveryRowAndTipsThoseWithACaption)
{
    Store(4, FunctionType::Disabled, 1, L"T202");
    Store(5, FunctionType::Remap, 30, L"1");
    Store(6, FunctionType::Macro, 7, L"Macro 2");          // Turkish interface: the word is swapped
    Store(7, FunctionType::SwitchProfile, 3, L"Gaming");   // no caption, no tip
    // The rows on layer 1 and on profile 2 must not show when profile 1, layer 0 is displayed.
    Store(8, FunctionType::Remap, 31, L"other layer", 1, 1);
    Store(9, FunctionType::Remap, 32, L"other profile", 2);

    keys.ShowProfileKeys(1);

    // Every row shown is checked, but only types with a caption get a tip holding caption and
    // description; Disabled keeps an empty description although T202 is stored.
    EXPECT_THAT(page.Take(), ElementsAre("Highlight 0 0 0", "ResetAllItemCheck 0", "ResetTipKey",
                                         "SetKeyCheck 4 1", "SetTipKey 4 [T202] []",
                                         "SetKeyCheck 5 1", "SetTipKey 5 [T205] [1]",
                                         "SetKeyCheck 6 1", "SetTipKey 6 [T206] [T331 2]",
                                         "SetKeyCheck 7 1", "Redraw"));
}

TEST_F(KeyAssignmentTest, ClickHighlightsTheRemapOfTheKeyAndRefusesKey255)
{
    Store(4, FunctionType::Remap, 30, L"1");
    page.selected = 4;
    keys.OnKeyboardNotify(KeyAssignment::NotifyClick);
    // The highlight is cleared first, then the remap target 30 of the clicked key is lit.
    EXPECT_THAT(page.Take(), ElementsAre("Highlight 0 0 0", "Highlight 30 0 0"));

    page.selected = 0;
    keys.OnKeyboardNotify(KeyAssignment::NotifyClick);
    // A key without a row only clears the highlight.
    EXPECT_THAT(page.Take(), ElementsAre("Highlight 0 0 0"));

    page.selected = 255;
    keys.OnKeyboardNotify(KeyAssignment::NotifyClick);
    // Key 255 is deselected and refused with message 365/366.
    EXPECT_THAT(page.Take(), ElementsAre("Highlight 0 0 0", "ClearSelection", "Message T365 / T366 type 0"));

    // Other notifications only clear the highlight.
    page.selected = 4;
    keys.OnKeyboardNotify(1);
    EXPECT_THAT(page.Take(), ElementsAre("Highlight 0 0 0"));
}

TEST_F(KeyAssignmentTest, RightClickOpensTheMenuExceptOnFnAnd255)
{
    page.selected = 20;
    keys.OnKeyboardNotify(KeyAssignment::NotifyRightClick);
    // The menu lists four commands as text=id pairs, with ids 606 to 609.
    EXPECT_THAT(page.Take(), ElementsAre("Highlight 0 0 0", "Menu T201=606 T206=608 T209=609 T202=607"));

    for (int refused : {175, 255}) {
        page.selected = refused;
        // Both 175 and 255 are refused, with no menu shown.
        keys.OnKeyboardNotify(KeyAssignment::NotifyRightClick);
        EXPECT_THAT(page.Take(), ElementsAre("Highlight 0 0 0", "ClearSelection", "Message T365 / T366 type 0"))
            << refused;
    }
}

TEST_F(KeyAssignmentTest, PickerEntryReplacesTheKeysRowWithCategoryByCode)
{
    Store(4, FunctionType::Macro, 3, L"m");
    Select(4);
    // The picker code 30 replaces the macro row with a Remap row; the tip, highlight and table
    // reload follow the save.
    page.Press(30, L"1");
    keys.OnPickerNotify();
    EXPECT_THAT(page.Take(), ElementsAre("SetKeyCheck 4 1", "Redraw", "SetTipKey 4 [T205] [1]", "Highlight 30 0 0",
                                         "ApplySoftwareKeyTable 1 0"));
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].macro_type, FunctionType::Remap);
    EXPECT_EQ(Rows()[0].macro_value, 30);

    // Code 500 is stored as PickerCode, with the entry's extra values and name kept.
    page.Press(500, L"five hundred", 6, 7);
    keys.OnPickerNotify();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].macro_type, FunctionType::PickerCode);
    EXPECT_EQ(Rows()[0].macro_value2, 6);
    EXPECT_EQ(Rows()[0].macro_value3, 7);
    EXPECT_EQ(Rows()[0].macro_desc, L"five hundred");
}

TEST_F(KeyAssignmentTest, PickerRefusesKey255AndIgnoresNoEntry)
{
    page.Take();
    // With no entry pressed, nothing is logged.
    keys.OnPickerNotify(); // no entry pressed
    EXPECT_THAT(page.Take(), IsEmpty());

    page.selected = 255;
    keys.OnKeyboardNotify(KeyAssignment::NotifyClick);
    page.Take();
    page.Press(30, L"1");
    // A picker entry for refused key 255 stores no row.
    keys.OnPickerNotify();
    EXPECT_THAT(page.Take(), ElementsAre("Message T365 / T366 type 0"));
    EXPECT_THAT(Rows(), IsEmpty());
}

TEST_F(KeyAssignmentTest, DefaultCommandOnAKeyWithoutRowStoresNothingAndUnmarks)
{
    Select(9);
    // Default on a key with no row unmarks it and reloads the table, but adds nothing.
    keys.OnMenuCommand(KeyAssignment::CommandDefault);
    EXPECT_THAT(page.Take(), ElementsAre("SetTipKey 9 [] []", "SetKeyCheck 9 0", "ClearSelection", "Redraw",
                                         "Highlight 0 0 0", "ApplySoftwareKeyTable 1 0", "Highlight 0 0 0"));
    EXPECT_THAT(Rows(), IsEmpty());
}

TEST_F(KeyAssignmentTest, DisableMarksTheKeyWithCaption202AndNoDescription)
{
    Store(9, FunctionType::Remap, 30, L"1");
    Select(9);
    keys.OnMenuCommand(KeyAssignment::CommandDisable);
    EXPECT_THAT(page.Take(), ElementsAre("SetKeyCheck 9 1", "Redraw", "SetTipKey 9 [T202] []",
                                         "ApplySoftwareKeyTable 1 0", "Highlight 0 0 0"));
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].macro_type, FunctionType::Disabled);
    EXPECT_EQ(Rows()[0].macro_value, 1);
    EXPECT_EQ(Rows()[0].macro_desc, L"T202");

    // Default deletes the disabled row.
    keys.OnMenuCommand(KeyAssignment::CommandDefault);
    EXPECT_THAT(Rows(), IsEmpty());
}

TEST_F(KeyAssignmentTest, DialogCommandsReloadTheKeysOnlyWhenTheDialogStored)
{
    Select(9);
    keys.OnMenuCommand(KeyAssignment::CommandMacro);
    // The dialog opens with key, profile and category 3; with the default result nothing is
    // reloaded.
    EXPECT_THAT(page.Take(), ElementsAre("CustomKeyDialog 9 1 3"));

    // A result of 1 means the dialog stored a row, so the highlight is cleared and the table is
    // reloaded.
    page.dialogResult = 1;
    keys.OnMenuCommand(KeyAssignment::CommandShortcut);
    const auto log = page.Take();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "CustomKeyDialog 9 1 7");
    EXPECT_EQ(log[1], "Highlight 0 0 0");
    EXPECT_EQ(log.back(), "ApplySoftwareKeyTable 1 0");
}

TEST_F(KeyAssignmentTest, RestoreAsksThenClearsTheCurrentProfileOnly)
{
    Store(4, FunctionType::Remap, 30, L"1");
    Store(4, FunctionType::Remap, 30, L"1", 2);
    keys.SetCurrentProfile(2);
    // Answer 2 declines question 165/166, so nothing is removed; answer 1 confirms, clearing only
    // profile 2 and reloading its table.
    page.answer = 2;
    EXPECT_FALSE(keys.RestoreProfileKeys());
    EXPECT_THAT(page.Take(), ElementsAre("Message T165 / T166 type 4"));
    EXPECT_EQ(Rows(2).size(), 1u);

    page.answer = 1;
    EXPECT_TRUE(keys.RestoreProfileKeys());
    EXPECT_THAT(Rows(2), IsEmpty());
    EXPECT_EQ(Rows(1).size(), 1u);
    EXPECT_EQ(page.Take().back(), "ApplySoftwareKeyTable 2 0");
}

TEST_F(KeyAssignmentTest, AFailedSaveShowsTheKeyAsDefault)
{
    Select(9);
    // A closed store makes the save fail; the key is then shown as unassigned, yet the table is
    // still reloaded.
    temp.store.Close();
    page.Press(30, L"1");
    keys.OnPickerNotify();
    EXPECT_THAT(page.Take(), ElementsAre("SetTipKey 9 [] []", "SetKeyCheck 9 0", "ClearSelection", "Redraw",
                                         "Highlight 0 0 0", "ApplySoftwareKeyTable 1 0"));
}

TEST_F(KeyAssignmentTest, DeletingAMacroUnmarksItsKeysOnTheNextShow)
{
    const int32_t macro = temp.store.AddMacro(L"m");
    Store(4, FunctionType::Macro, macro, L"m");
    Store(5, FunctionType::Macro, macro, L"m", 2);
    ASSERT_TRUE(temp.store.DeleteMacro(macro));
    // Once the macro is deleted, showing profile 1 marks no key and sets no tip.
    keys.ShowProfileKeys(1);
    EXPECT_THAT(page.Take(), ElementsAre("Highlight 0 0 0", "ResetAllItemCheck 0", "ResetTipKey", "Redraw"));
}

} // namespace
