/*
 * Tests MacroPage, which lists the stored macros, shows the selected macro's events and playback
 * settings through a view, and turns buttons, list clicks, hook keys and raw keys into store
 * changes. The fixture shares one temporary store between a KeyAssignment on profile 1 and the
 * page, so deleting or editing a macro also shows up in the key page's log. The view fake records
 * what was shown and lets tests drive hook keys, raw keys, chosen files and overwrite answers.
 * Most tests call Load first, because the selection, the shown events and the copy mark all start
 * from it.
 */
#include "keys/KeyAssignment.h"
#include "store/FunctionType.h"
#include "keys/MacroPage.h"
#include "keys/tests/FakeTexts.h"
#include "keys/tests/RecordingKeyPage.h"
#include "keys/tests/RecordingMacroPage.h"
#include "testsupport/Printers.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TempStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

using namespace corvane;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// 256 and 257 are the key-down and key-up message numbers that the view's hook passes on.
constexpr uint32_t Down = 256, Up = 257;

class MacroPageTest : public ::testing::Test {
protected:
    // Profile 1 matches the layer rows that the delete test adds.
    MacroPageTest() { keys.SetCurrentProfile(1); }

    // Each pair is (type, virtual key). The desc "K<vk>" matches the names PlainKeyNames gives to
    // recorded keys, so stored events and recorded events compare alike.
    int32_t AddMacro(const wchar_t* name, std::vector<std::pair<int, int>> events = {}, int times = 1)
    {
        MacroRecord m;
        m.name = name;
        m.play_times = times;
        m.delay_type = 1;
        m.delay_time = 10;
        const int32_t id = temp.store.AddMacroWithSettings(m);
        std::vector<MacroEventRecord> records;
        for (const auto& [type, vk] : events) {
            MacroEventRecord e;
            e.macro_id = id;
            e.type = type;
            e.value = vk;
            e.desc = tarn::CString::Formatted(L"K%d", vk);
            e.record_index = static_cast<int32_t>(records.size());
            records.push_back(e);
        }
        temp.store.AddMacroEvents(records);
        return id;
    }
    // Each entry is listed as "text=macro id".
    std::vector<std::string> Shown()
    {
        std::vector<std::string> out;
        for (const MacroPage::Entry& e : page.Entries())
            out.push_back(e.text.ToUtf8() + "=" + std::to_string(e.macro));
        return out;
    }
    // "desc type value delay" of each stored event.
    std::vector<std::string> Stored(int32_t macro)
    {
        std::vector<MacroEventRecord> events;
        temp.store.GetMacroEvents(macro, events);
        std::vector<std::string> out;
        for (const MacroEventRecord& e : events)
            out.push_back(e.desc.ToUtf8() + " " + std::to_string(e.type) + " " + std::to_string(e.value) + " " +
                          std::to_string(e.delay_time));
        return out;
    }
    MacroRecord Macro(int32_t id)
    {
        MacroRecord m;
        temp.store.GetMacro(id, m);
        return m;
    }

    test::TempStore temp;
    FakeTexts texts{UiTexts::Turkish};
    test::RecordingKeyPage keyPage;
    // The key page fake stands in for all four views KeyAssignment takes, so a single log records
    // every key-side call.
    KeyAssignment keys{temp.store, texts, keyPage, keyPage, keyPage, keyPage};
    test::RecordingMacroPage view;
    test::PlainKeyNames names;
    std::vector<tarn::CString> blockedAsked;
    // The blocked-name check logs each name it is asked about and blocks any name that contains
    // "bad".
    MacroPage page{temp.store, texts, names, view, view, keys, [this](const tarn::CString& name) {
                       blockedAsked.push_back(name);
                       return name.Find(L"bad") >= 0;
                   }};
};

TEST_F(MacroPageTest, LoadShowsTheDisplayNamesAndTheFirstMacro)
{
    const int32_t a = AddMacro(L"Macro 2", {{2, 65}, {3, 65}}, 4);
    const int32_t b = AddMacro(L"Makro 3");
    MacroRecord fixed = Macro(b);
    fixed.delay_type = 3;
    fixed.delay_time = 250;
    temp.store.UpdateMacroPlayback(fixed);

    page.Load();
    // The stored "Macro 2" is shown as "T331 2", with the text T331 in place of the word, while
    // "Makro 3" is shown as stored. Load selects the first macro, with its two events and repeat
    // count 4; delay mode 1 leaves the fixed delay box disabled.
    EXPECT_THAT(Shown(), ElementsAre("T331 2=" + std::to_string(a), "Makro 3=" + std::to_string(b)));
    EXPECT_EQ(view.selected, 0);
    EXPECT_EQ(view.events.size(), 2u);
    EXPECT_EQ(view.repeat, L"4");
    EXPECT_FALSE(view.fixedEnabled);
    EXPECT_TRUE(view.controlsEnabled);

    // The second macro has no events and uses mode 3, so its 250 appears in an enabled fixed box.
    page.OnListSelect(1);
    EXPECT_THAT(view.events, IsEmpty());
    EXPECT_EQ(view.mode, 3);
    EXPECT_EQ(view.fixedDelay, L"250");
    EXPECT_TRUE(view.fixedEnabled);

    // Selection -1 disables the controls, and SelectedMacro then returns 0.
    page.OnListSelect(-1);
    EXPECT_FALSE(view.controlsEnabled);
    EXPECT_EQ(page.SelectedMacro(), 0);
}

TEST_F(MacroPageTest, NewTakesTheSmallestFreeNumber)
{
    // Numbers 1 and 3 are taken, so New picks 2 and appends it at index 2 with delay 0; the next
    // New skips ahead to 4.
    AddMacro(L"T331 1");
    AddMacro(L"T331 3");
    page.Load();
    const int32_t id = page.New();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Macro(id).name, L"T331 2");
    EXPECT_EQ(Macro(id).delay_time, 0);
    EXPECT_EQ(page.Selected(), 2);
    EXPECT_EQ(Macro(page.New()).name, L"T331 4");

    // In a closed store nothing joins the list.
    temp.store.Close();
    EXPECT_EQ(page.New(), 0);
    EXPECT_EQ(page.Entries().size(), 4u);
}

TEST_F(MacroPageTest, CopyKeepsTheMarkUntilAnotherMacroIsShown)
{
    const int32_t source = AddMacro(L"Jump", {{2, 32}, {3, 32}}, 7);
    AddMacro(L"Other");
    page.Load();
    view.Take();

    // No macro has been copied yet, so the right click shows no menu.
    page.OnListRightClick();
    EXPECT_THAT(view.Take(), IsEmpty());

    // The copy is named "Jump - 1" and keeps the play times and both events, while the selection
    // stays on the source.
    ASSERT_TRUE(page.OnCommand(MacroPage::ButtonCopy));
    const int32_t copy = page.Entries().back().macro;
    EXPECT_EQ(Macro(copy).name, L"Jump - 1");
    EXPECT_EQ(Macro(copy).play_times, 7);
    EXPECT_THAT(Stored(copy), ElementsAre("K32 2 32 0", "K32 3 32 0"));
    EXPECT_EQ(page.SelectedMacro(), source);

    // The log holds the entry added by the copy, then the menu, whose item T32 is command 610;
    // copying again gives "Jump - 2".
    page.OnListRightClick();
    EXPECT_THAT(view.Take(), ElementsAre("AddMacro Jump - 1 " + std::to_string(copy), "Menu T32=610"));
    page.OnCommand(MacroPage::CommandCopyAgain);
    EXPECT_EQ(page.Entries().back().text, L"Jump - 2");

    // Showing another macro drops the mark: no menu appears, and CopyMarked returns 0.
    page.OnListSelect(1);
    view.Take();
    page.OnListRightClick();
    EXPECT_THAT(view.Take(), IsEmpty());
    EXPECT_EQ(page.CopyMarked(), 0);
}

TEST_F(MacroPageTest, DeleteClearsTheKeysThatPlayedItWithoutAsking)
{
    const int32_t first = AddMacro(L"First", {{2, 65}});
    const int32_t second = AddMacro(L"Second");
    // Keys 4, 5 and 6 play the second macro, and key 7 plays the first.
    for (int key : {4, 5, 6})
        temp.AddKey(1, key, FunctionType::Macro, second, L"Second");
    temp.AddKey(1, 7, FunctionType::Macro, first, L"First");
    page.Load();
    page.OnListSelect(1);
    keyPage.Take();

    // Deleting the selected second macro removes its three key rows without a confirmation and
    // leaves key 7's row. The software key table is applied last, and the selection moves to the
    // first macro with its one event.
    ASSERT_TRUE(page.OnCommand(MacroPage::ButtonDelete));
    std::vector<KeyMacroRecord> rows;
    temp.store.GetLayerAssignments(1, 0, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key_code, 7);
    const std::vector<std::string> keyLog = keyPage.Take();
    EXPECT_THAT(keyLog, ::testing::Contains("SetKeyCheck 7 1"));
    EXPECT_EQ(keyLog.back(), "ApplySoftwareKeyTable 1 0");
    EXPECT_EQ(page.SelectedMacro(), first);
    EXPECT_EQ(view.events.size(), 1u);

    // The first entry: nothing is selected afterwards and the events are gone.
    AddMacro(L"Third");
    // The reloaded list is First and Third with First selected; deleting it leaves no selection,
    // and a second Delete has nothing to act on.
    page.Load();
    ASSERT_TRUE(page.Delete());
    EXPECT_EQ(page.Selected(), -1);
    EXPECT_EQ(view.selected, -1);
    EXPECT_THAT(view.events, IsEmpty());
    EXPECT_EQ(page.Entries().size(), 1u);
    EXPECT_FALSE(page.Delete());
}

TEST_F(MacroPageTest, RenameRefusesEmptyAndBlockedNamesAndAllowsDuplicates)
{
    AddMacro(L"Macro 5");
    const int32_t other = AddMacro(L"Other");
    page.Load();
    view.Take();

    // Empty and blocked names each show a message and put the old shown name back in the entry; a
    // name that another macro already uses is accepted.
    EXPECT_FALSE(page.FinishRename(L""));
    EXPECT_FALSE(page.FinishRename(L"so bad"));
    EXPECT_THAT(view.Take(), ElementsAre("Message T330 / T33", "SetMacroText 0 T331 5", "Message T621 / T33",
                                         "SetMacroText 0 T331 5"));
    EXPECT_TRUE(page.FinishRename(L"Other"));
    EXPECT_EQ(Macro(page.SelectedMacro()).name, L"Other");
    EXPECT_EQ(Macro(other).name, L"Other");
}

TEST_F(MacroPageTest, PlaybackSettingsAreClampedAndStoredOnlyWithTheRepeatBox)
{
    const int32_t id = AddMacro(L"M");
    page.Load();
    struct Case {
        const wchar_t* typed;
        int mode;
        const wchar_t* fixed;
        int times;
        int delay;
        const char* rewritten; // nullptr when the box keeps what was typed
    };
    // A repeat count of 0 or empty becomes 1 and 150 becomes 99, each rewriting the box. The fixed
    // delay is stored only in mode 3; in the other modes 10 is stored, even after the 0 stored by
    // the case before.
    const Case cases[] = {
        {L"0", 1, L"10", 1, 10, "SetRepeatText 1"},
        {L"", 2, L"10", 1, 10, "SetRepeatText 1"},
        {L"150", 3, L"250", 99, 250, "SetRepeatText 99"},
        {L"5", 3, L"0", 5, 0, nullptr},
        {L"42", 2, L"777", 42, 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tarn::CString(c.typed).ToUtf8());
        view.Take();
        view.repeat = c.typed;
        view.mode = c.mode;
        view.fixedDelay = c.fixed;
        // The mode's command is ModeButton1 + mode − 1; the fixed box is enabled only for mode 3.
        page.OnCommand(MacroPage::ModeButton1 + c.mode - 1);
        EXPECT_EQ(view.fixedEnabled, c.mode == 3);
        page.StorePlayback();
        EXPECT_EQ(Macro(id).play_times, c.times);
        EXPECT_EQ(Macro(id).delay_type, c.mode);
        EXPECT_EQ(Macro(id).delay_time, c.delay);
        const std::vector<std::string> log = view.Take();
        if (c.rewritten)
            EXPECT_THAT(log, ElementsAre(c.rewritten));
        else
            EXPECT_THAT(log, IsEmpty());
    }
    // A mode button alone stores nothing.
    page.OnCommand(MacroPage::ModeButton3);
    // The last stored mode was 2, and pressing button 3 without StorePlayback leaves it at 2.
    EXPECT_EQ(Macro(id).delay_type, 2);
}

TEST_F(MacroPageTest, RecordingAppendsToTheShownEventsAndStoresOnStop)
{
    const int32_t id = AddMacro(L"M", {{2, 90}, {3, 90}});
    page.Load();
    view.mode = 1;
    view.Take();
    ASSERT_TRUE(page.OnCommand(MacroPage::ButtonRecord));
    EXPECT_EQ(page.CaptureMode(), MacroPage::Capture::Recording);
    // The buttons' state at the start counts; a change while recording does not.
    view.mode = 2;
    // The first argument is the time since the previous hook key. The repeated press is dropped,
    // so the press gets 30 + 90 = 120. The volume key is skipped, and its 40000 plus the next 50
    // is stored as 31000. The next press gets 10 and the final release 0. Mode 1, taken at the
    // start, still applies.
    view.Hook(100, Down, 65);
    view.Hook(30, Down, 65);    // auto-repeat
    view.Hook(90, Up, 65);
    view.Hook(40000, Down, 175); // volume up
    view.Hook(50, Down, 66);
    view.Hook(10, Up, 66);
    EXPECT_EQ(view.events.size(), 6u);
    // The shown list grows to six, but the store keeps only the two old events until Stop.
    EXPECT_THAT(Stored(id), ElementsAre("K90 2 90 0", "K90 3 90 0")); // nothing stored yet

    page.OnCommand(MacroPage::ButtonStop);
    EXPECT_FALSE(view.hook);
    EXPECT_EQ(page.CaptureMode(), MacroPage::Capture::Idle);
    EXPECT_THAT(Stored(id), ElementsAre("K90 2 90 0", "K90 3 90 0", "K65 2 65 120", "K65 3 65 31000",
                                        "K66 2 66 10", "K66 3 66 0"));
    EXPECT_THAT(view.Take(), ElementsAre("ShowRecording on", "ShowRecording off"));

    // Keys after the stop reach nothing.
    view.Hook(10, Down, 67);
    EXPECT_EQ(view.events.size(), 6u);

    // With the keyboard held by another program nothing starts.
    view.grabHeld = true;
    EXPECT_FALSE(page.StartRecording());
    EXPECT_EQ(page.CaptureMode(), MacroPage::Capture::Idle);
}

TEST_F(MacroPageTest, EditingEventsStoresAtOnce)
{
    const int32_t id = AddMacro(L"M", {{2, 65}, {2, 66}, {2, 67}});
    page.Load();
    page.SelectEvent(0);
    // The first event cannot move up; Down swaps it with the second, and the selection follows it
    // to index 1.
    EXPECT_FALSE(page.MoveEvent(true));
    ASSERT_TRUE(page.OnCommand(MacroPage::ButtonDown));
    EXPECT_THAT(Stored(id), ElementsAre("K66 2 66 0", "K65 2 65 0", "K67 2 67 0"));
    EXPECT_EQ(view.selectedEvent, 1);
    // The delay goes to the selected event and moves with it when Up brings it back to index 0.
    page.SetEventDelay(12345);
    page.OnCommand(MacroPage::ButtonUp);
    EXPECT_THAT(Stored(id), ElementsAre("K65 2 65 12345", "K66 2 66 0", "K67 2 67 0"));
    page.SelectEvent(2);
    // Removing the last event selects the one before it; removing the first keeps index 0. Each
    // edit also applies the key table.
    page.OnCommand(MacroPage::ButtonRemove);
    EXPECT_THAT(Stored(id), ElementsAre("K65 2 65 12345", "K66 2 66 0"));
    EXPECT_EQ(view.selectedEvent, 1);
    page.SelectEvent(0);
    page.OnCommand(MacroPage::ButtonRemove);
    EXPECT_THAT(Stored(id), ElementsAre("K66 2 66 0"));
    EXPECT_EQ(view.selectedEvent, 0);
    EXPECT_EQ(keyPage.Take().back(), "ApplySoftwareKeyTable 1 0");
}

TEST_F(MacroPageTest, KeyBoxTakesARawKeyAndReleasesTheWatchWhenItsEditingEnds)
{
    AddMacro(L"M");
    page.Load();
    view.keyBox = L"old";
    // KeyBoxBegin clears the box and installs a raw key watch.
    page.KeyBoxBegin();
    EXPECT_EQ(view.keyBox, L"");
    ASSERT_TRUE(view.raw);
    EXPECT_EQ(page.CaptureMode(), MacroPage::Capture::KeyBox);
    // The generic Ctrl 17 is shown as "Ctrl" and kept as the sided 162; key 300 has no name and
    // changes nothing.
    view.raw(RawKeyEvent{17, 256});
    EXPECT_EQ(view.keyBox, L"Ctrl");
    EXPECT_EQ(page.KeyBoxKey(), 162);
    view.raw(RawKeyEvent{300, 256}); // no name: nothing happens
    EXPECT_EQ(view.keyBox, L"Ctrl");
    // KeyBoxEnd removes the watch and returns the page to idle.
    page.KeyBoxEnd();
    EXPECT_FALSE(view.raw);
    EXPECT_EQ(page.CaptureMode(), MacroPage::Capture::Idle);
}

TEST_F(MacroPageTest, RawKeysWhileRecordingTakeOnlyTheDelayRule)
{
    const int32_t id = AddMacro(L"M");
    page.Load();
    page.KeyBoxBegin();
    ASSERT_TRUE(page.StartRecording());
    // No media filter, no held set: raw keys go straight to the list.
    view.now += 40;
    // The 40 ms before the first raw key is not counted. The 70 ms after it goes to the media
    // key's delay. The repeated Shift is kept, and message 261 records a release.
    view.raw(RawKeyEvent{175, 256});
    view.now += 70;
    view.raw(RawKeyEvent{16, 256});
    view.raw(RawKeyEvent{16, 256});
    view.raw(RawKeyEvent{16, 261});
    page.StopRecording();
    EXPECT_THAT(Stored(id), ElementsAre("K175 2 175 70", "Shift 2 160 0", "Shift 2 160 0", "Shift 3 160 0"));
}

TEST_F(MacroPageTest, ExportWithoutSelectionAndImportOfAFailedFile)
{
    page.Load();
    // Command 999 is not handled. Export with nothing selected logs ResetMacros and shows message
    // T540 / T541.
    EXPECT_FALSE(page.OnCommand(999));
    page.OnCommand(MacroPage::ButtonExport);
    EXPECT_THAT(view.Take(), ElementsAre("ResetMacros", "Message T540 / T541"));

    test::TempFolder folder("macrofiles");
    view.file = folder.Path() / "Combo.v2.xml";
    // Each Import opens the file dialog; a missing file and a non-macro file both return 0 and add
    // no entry.
    EXPECT_EQ(page.Import(), 0); // no such file
    std::ofstream(*view.file) << "<profile/>";
    EXPECT_EQ(page.Import(), 0);
    EXPECT_THAT(page.Entries(), IsEmpty());
    EXPECT_THAT(view.Take(), ElementsAre("Open Macros (*.xml) *.xml", "Open Macros (*.xml) *.xml"));
}

TEST_F(MacroPageTest, ExportAsksBeforeReplacingAndImportAddsAnEntry)
{
    const int32_t id = AddMacro(L"M", {{2, 65}, {3, 65}}, 3);
    page.Load();
    test::TempFolder folder("macrofiles");
    view.file = folder.Path() / "Combo.v2.xml";
    // The file already exists, so Export asks ConfirmOverwrite; the answer false makes Export
    // return false and leaves the file.
    std::ofstream(*view.file) << "keep";
    view.overwrite = false;
    view.Take();
    EXPECT_FALSE(page.Export());
    EXPECT_THAT(view.Take(), ElementsAre("Save Macro (*.xml) *.xml", "ConfirmOverwrite"));
    view.overwrite = true;
    EXPECT_TRUE(page.Export());

    // The import is named "Combo" from the file name and gets a new id above the source's; its
    // play times and events equal the exported ones.
    const int32_t imported = page.Import();
    ASSERT_GT(imported, id);
    EXPECT_EQ(page.Entries().back().text, L"Combo");
    EXPECT_EQ(Macro(imported).play_times, 3);
    EXPECT_EQ(Stored(imported), Stored(id));
}

} // namespace
