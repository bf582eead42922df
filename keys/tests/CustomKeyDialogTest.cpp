/*
 * Drives CustomKeyDialog against a temporary store and a RecordingDialog that logs each view call
 * as one line, then checks that log and the row stored for the key on profile 1, layer 0. Expected
 * lines spell interface texts as "T" and a number, as FakeTexts renders them. The round-trip test
 * also feeds the stored row through StoreOtherDataLookup and RunOtherData with recording actions.
 * This ties what the dialog writes to what pressing the key does.
 */
#include "keys/CustomKeyDialog.h"
#include "store/FunctionType.h"
#include "keys/OtherDataRunner.h"
#include "keys/StoreOtherDataLookup.h"
#include "keys/tests/FakeTexts.h"
#include "keys/tests/RecordingActions.h"
#include "testsupport/Printers.h"
#include "testsupport/TempStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace corvane;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each override appends one line. ChooseProgram returns the preset `program`, so Browse picks that
// path without any chooser.
class RecordingDialog : public CustomKeyDialogView {
public:
    void SetKeyName(const tarn::CString& name) override { Log("Key " + name.ToUtf8()); }
    void FillCategories(const std::vector<CustomKeyEntry>& entries, int selected) override
    {
        Log("Categories" + Join(entries) + " @" + std::to_string(selected));
    }
    void ShowValueList(const std::vector<CustomKeyEntry>& entries, int selected) override
    {
        Log("Values" + Join(entries) + " @" + std::to_string(selected));
    }
    void ShowValueInput(const tarn::CString& label, const tarn::CString& text, bool browse) override
    {
        Log("Input " + label.ToUtf8() + " [" + text.ToUtf8() + "]" + (browse ? " browse" : ""));
    }
    void ShowMessage(const tarn::CString& text, const tarn::CString& title) override
    {
        Log("Message " + text.ToUtf8() + " / " + title.ToUtf8());
    }
    std::optional<tarn::CString> ChooseProgram(const tarn::CString&) override { return program; }
    void Close(int result) override { Log("Close " + std::to_string(result)); }

    // Swapping empties the log, so each expectation sees only the lines since the previous Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::optional<tarn::CString> program;
    std::vector<std::string> log;

private:
    // Renders entries as " text=data"; for example, {"T206", 3} becomes " T206=3".
    static std::string Join(const std::vector<CustomKeyEntry>& entries)
    {
        std::string out;
        for (const CustomKeyEntry& e : entries)
            out += " " + e.text.ToUtf8() + "=" + std::to_string(e.data);
        return out;
    }
    void Log(std::string line) { log.push_back(std::move(line)); }
};

class CustomKeyDialogTest : public ::testing::Test {
protected:
    // Adds a named macro with one event per entry of eventTypes, numbered in order, and returns
    // its id; event types decide whether the dialog accepts the macro.
    int32_t Macro(const wchar_t* name, std::vector<int> eventTypes)
    {
        const int32_t id = temp.store.AddMacro(name);
        for (size_t i = 0; i < eventTypes.size(); ++i) {
            MacroEventRecord e;
            e.macro_id = id;
            e.type = eventTypes[i];
            e.record_index = static_cast<int32_t>(i);
            temp.store.AddMacroEvent(e);
        }
        return id;
    }
    // Reads the assignment of `key` on profile 1, layer 0.
    KeyMacroRecord Row(int key = 4)
    {
        // A key without a row reads as an empty record (key_id 0).
        KeyMacroRecord r;
        return temp.store.GetKeyAssignment(1, 0, key, r) ? r : KeyMacroRecord{};
    }

    test::TempStore temp;
    FakeTexts texts{UiTexts::Turkish};
    RecordingDialog view;
};

TEST_F(CustomKeyDialogTest, OpenedForAMacroListsTheCategoriesAndLocalisedMacros)
{
    // Under the Turkish texts the list shows "Macro 1" as "T331 1" while "Makro 2" is unchanged;
    // list data is the macro id.
    Macro(L"Macro 1", {2, 3});
    Macro(L"Makro 2", {2});
    CustomKeyDialog dialog(temp.store, texts, view, 4, 1, FunctionType::Macro);
    dialog.Init();
    EXPECT_THAT(view.Take(), ElementsAre("Key A", "Categories T206=3 T207=5 T210=8 T211=9 T212=10 T213=11 @0",
                                         "Values T331 1=1 Makro 2=2 @0"));
    // Position 1 is the second macro, so its id 2 becomes macro_value and its stored name becomes
    // macro_desc.
    dialog.SelectValue(1);
    EXPECT_TRUE(dialog.Apply());
    EXPECT_THAT(view.Take(), ElementsAre("Close 1"));
    EXPECT_EQ(Row().macro_type, FunctionType::Macro);
    EXPECT_EQ(Row().macro_value, 2);
    EXPECT_EQ(Row().macro_desc, L"Makro 2");
}

TEST_F(CustomKeyDialogTest, AMacroWithoutActionsIsRefused)
{
    Macro(L"empty", {});
    // Neither a macro with no events nor one holding only type-1 events is accepted; each Apply
    // shows message 293 and stores no row.
    Macro(L"only type 1", {1, 1});
    CustomKeyDialog dialog(temp.store, texts, view, 4, 1, FunctionType::Macro);
    dialog.Init();
    view.Take();
    for (int index : {0, 1}) {
        dialog.SelectValue(index);
        EXPECT_FALSE(dialog.Apply());
        EXPECT_THAT(view.Take(), ElementsAre("Message T293 / T206"));
    }
    EXPECT_EQ(Row().key_id, 0);
}

TEST_F(CustomKeyDialogTest, OpenedForAShortcutOffersTheFifteen)
{
    CustomKeyDialog dialog(temp.store, texts, view, 41, 1, FunctionType::Shortcut);
    dialog.Init();
    const auto log = view.Take();
    EXPECT_EQ(log[0], "Key ESC");
    // Opened as a shortcut, the first category is 209=7 instead of the macro category 206=3; the
    // rest follow unchanged.
    EXPECT_EQ(log[1], "Categories T209=7 T207=5 T210=8 T211=9 T212=10 T213=11 @0");
    EXPECT_EQ(dialog.Values().size(), 15u);
    EXPECT_EQ(dialog.Values().back().text, L"T715");
    // SelectValueData chooses by data, here shortcut 15, not by list position.
    ASSERT_TRUE(dialog.SelectValueData(15));
    EXPECT_TRUE(dialog.Apply());
    EXPECT_EQ(Row(41).macro_type, FunctionType::Shortcut);
    EXPECT_EQ(Row(41).macro_value, 15);
    EXPECT_EQ(Row(41).macro_desc, L"T715");
}

TEST_F(CustomKeyDialogTest, NothingChosenDoesNothingAndStaysOpen)
{
    CustomKeyDialog dialog(temp.store, texts, view, 4, 1, FunctionType::Macro);
    dialog.Init(); // no macros at all
    // Indices 0, 2, 3 and 4 are the macro list and the input categories; with no macro and no
    // text, Apply fails without any view call.
    for (int category : {0, 2, 3, 4}) {
        dialog.SelectCategory(category);
        view.Take();
        EXPECT_FALSE(dialog.Apply()) << category;
        EXPECT_THAT(view.Take(), IsEmpty());
    }
}

// Every added category stores the row its key action reads, and the action runs from it.
TEST_F(CustomKeyDialogTest, EveryAddedCategoryStoresARowThatRuns)
{
    ProfileRecord p;
    p.name = L"Profile 1";
    // A second profile gives the list an entry with id 2, which the switch action must receive.
    temp.store.AddProfile(p);
    p.name = L"Gaming";
    temp.store.AddProfile(p);
    // The space in this path must survive from Browse to the launch, while the description keeps
    // only the file name.
    view.program = L"/opt/tools/run me";

    struct Case {
        int category;
        int value;                 // list categories: the chosen data
        const wchar_t* input;      // input categories: the typed text
        const wchar_t* desc;
        const char* action;        // what pressing the key does
    } const cases[] = {
        {FunctionType::Mouse, 3, nullptr, L"T223", nullptr},
        {FunctionType::Program, 0, nullptr, L"run me", "program /opt/tools/run me"},
        {FunctionType::WebPage, 0, L"example.com", L"example.com", "web http://www.example.com"},
        {FunctionType::PasteText, 0, L"hello, d\u00FCnya", L"hello, d\u00FCnya", "paste hello, d\xC3\xBC" "nya"},
        {FunctionType::SwitchProfile, 2, nullptr, L"Gaming", "profile 2"},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh dialog opened as a shortcut and then moved to its category.
        CustomKeyDialog dialog(temp.store, texts, view, 4, 1, FunctionType::Shortcut);
        dialog.Init();
        const auto& categories = dialog.Categories();
        // Categories are found by data because their positions depend on the type the dialog was
        // opened with.
        const auto it = std::find_if(categories.begin(), categories.end(),
                                     [&](const CustomKeyEntry& e) { return e.data == c.category; });
        dialog.SelectCategory(static_cast<int>(it - categories.begin()));
        if (c.category == FunctionType::Program)
            dialog.Browse();
        else if (c.input)
            dialog.SetInputText(c.input);
        else
            ASSERT_TRUE(dialog.SelectValueData(c.value));
        ASSERT_TRUE(dialog.Apply()) << c.category;
        const KeyMacroRecord row = Row();
        EXPECT_EQ(row.macro_type, c.category);
        EXPECT_EQ(row.macro_desc, c.desc);
        // Mouse rows store the chosen value directly; the other cases store an other-data id in
        // macro_value, which RunOtherData resolves.
        if (!c.action) {
            EXPECT_EQ(row.macro_value, c.value);
            continue;
        }
        StoreOtherDataLookup lookup(temp.store);
        test::RecordingActions actions;
        EXPECT_EQ(RunOtherData(row.macro_value, lookup, actions), OtherDataResult::Done);
        EXPECT_THAT(actions.calls, ElementsAre(c.action));
    }
}

TEST_F(CustomKeyDialogTest, ProfileListShowsNamesByTheDisplayRule)
{
    ProfileRecord p;
    p.name = L"Profile 1";
    temp.store.AddProfile(p);
    CustomKeyDialog dialog(temp.store, texts, view, 4, 1, FunctionType::Macro);
    dialog.Init();
    view.Take();
    // Position 5 is the profile list, where "Profile 1" is shown as text 65 followed by its
    // number.
    dialog.SelectCategory(5);
    EXPECT_THAT(view.Take(), ElementsAre("Values T65 1=1 @0"));
    dialog.SelectCategory(2);
    // Position 2 is the program category, which opens an empty input with a browse button.
    EXPECT_THAT(view.Take(), ElementsAre("Input T210 [] browse"));
}

TEST(StoreOtherDataLookup, AMissingRowIsNone)
{
    test::TempStore temp;
    StoreOtherDataLookup lookup(temp.store);
    // An id with no row reads as none; a stored row comes back with its nonzero type.
    EXPECT_FALSE(lookup.GetOtherData(7));
    const int32_t id = temp.store.AddOtherData(L"d", L"p", 9);
    ASSERT_TRUE(lookup.GetOtherData(id));
    EXPECT_EQ(lookup.GetOtherData(id)->type, 9);
}

} // namespace
