/*
 * Exercises the list controls: a plain DListBox for insertion, selection, scroll range, mouse
 * picking and the in-place rename box; the RowWindow arithmetic on its own; an MListBox
 * double-click; and CRecordList, whose delay column opens a numeric edit box; ending with a
 * golden-image comparison. Each control is created with id 7 in one shared panel, which is added
 * on first use. Notifications are checked through owner.notes, whose entries join the control id,
 * the code and two values with colons. Input goes through host, and helpers pump its messages
 * until idle before results are checked, since the edit box works through window messages.
 */
#include "ControlFixture.h"

#include "tarnui/controls/CEditWindow.h"
#include "tarnui/controls/CRecordList.h"
#include "tarnui/controls/MListBox.h"
#include "tarnui/platform/EditControl.h"

#include <climits>

namespace TarnUI::test {
namespace {

// A list of 200 x 200 at (20, 20) inside a panel covering the window; rows are 32 high.
class ListTest : public ControlFixture {
protected:
    // Creates a control of the named class in the shared panel, making the panel on the first
    // call; the dynamic_cast yields null, and the expectation fails, when the class name builds a
    // type other than T.
    template <typename T = DListBox>
    T* List(const wchar_t* className = L"DListBox", CRect rect = CRect(20, 20, 220, 220))
    {
        if (!panel)
            panel = AddPanel(50, CRect(0, 0, 400, 300));
        auto* list = dynamic_cast<T*>(panel->CreateControl(className, 7, rect));
        EXPECT_NE(list, nullptr);
        return list;
    }
    // Adds rows labelled Row 0, Row 1 and so on, whose item data is 100 plus the index, so
    // FindItemData(102) finds row 2.
    DListBox* Filled(int rows)
    {
        DListBox* list = List();
        for (int i = 0; i < rows; ++i)
            list->AddString(CString(L"Row ") + std::to_wstring(i).c_str(), static_cast<long>(100 + i), 0);
        return list;
    }
    // Types into the box that has the keyboard focus.
    void Type(const wchar_t* text)
    {
        host.Type(text);
        host.PumpUntilIdle();
    }
    void Replace(CEditWindow* edit, const wchar_t* text)
    {
        SetWindowTextW(edit->GetSafeHwnd(), text);
        host.PumpUntilIdle();
    }
    // Picks out the notes of one code by searching for it between colons, so a search for code 2
    // does not pick up a note of code 29.
    std::vector<std::string> Notes(unsigned code) const
    {
        std::vector<std::string> out;
        const std::string prefix = ":" + std::to_string(code) + ":";
        for (const std::string& n : owner.notes) {
            if (n.find(prefix) != std::string::npos)
                out.push_back(n);
        }
        return out;
    }

    // Sends a backspace as a key down carrying its character and a key up, then pumps so the edit
    // box applies it.
    void Backspace()
    {
        host.KeyDown(VK_BACK, L'\b');
        host.KeyUp(VK_BACK);
        host.PumpUntilIdle();
    }

    // Shared by every control a test creates; RemoveControl on it lets a loop build a fresh list
    // on each pass.
    MPanel* panel = nullptr;
    // How a notification's wparam of -1 is recorded.
    const std::string none = std::to_string(static_cast<WPARAM>(-1));
};

TEST_F(ListTest, InsertingAnswersTheLastIndexOrRefusesAnIndexOutOfRange)
{
    DListBox* list = List(L"DListBox", CRect(20, 20, 220, 170));
    for (const wchar_t* text : {L"Row 0", L"Row 1", L"Row 2"})
        list->AddString(text, 0);
    // Index 3 equals the row count yet is refused, so InsertString takes only existing positions
    // and -2 is refused as well.
    EXPECT_EQ(list->InsertString(3, L"x", 0, 0), -1);
    EXPECT_EQ(list->InsertString(-2, L"x", 0, 0), -1);
    // Each successful insert answers the index of the new last row (3, then 5), not the position
    // it went to; the text still lands at that position, as the checks below show.
    EXPECT_EQ(list->InsertString(0, L"first", 0, 9), 3);
    EXPECT_EQ(list->AddString(L"last", 0), 4);
    EXPECT_EQ(list->InsertString(0, L"again", 0, 8), 5);
    EXPECT_EQ(list->GetItemText(0), L"again");
    EXPECT_EQ(list->GetItemText(1), L"first");
    EXPECT_EQ(list->GetItemText(5), L"last");
    EXPECT_EQ(list->GetItemCount(), 6);
    // Six rows of 32 overflow the 150 pixels: the bar shows and sits at its end.
    MScroll* bar = list->GetScrollVertical();
    EXPECT_TRUE(bar->IsVisible());
    // The range counts all rows, 6 x 32 = 192, rather than the 42 pixels that overflow.
    EXPECT_EQ(bar->GetScrollMaxRange(), 192);
    EXPECT_EQ(bar->GetScrollCurrentPos(), bar->GetScrollMaxRange());
}

TEST_F(ListTest, TheBarShowsOnlyWhenTheRowsOverflow)
{
    struct Case {
        int rows;
        bool shown;
        int range;
    };
    // In the 200-high list 6 rows take 192 pixels and fit while 7 take 224 and overflow; the range
    // is rows x 32 whether or not the bar shows.
    for (const Case c : {Case{6, false, 192}, Case{7, true, 224}, Case{10, true, 320}}) {
        DListBox* list = Filled(c.rows);
        EXPECT_EQ(list->GetScrollVertical()->IsVisible() != 0, c.shown) << c.rows;
        EXPECT_EQ(list->GetScrollVertical()->GetScrollMaxRange(), c.range) << c.rows;
        panel->RemoveControl(list);
    }
    DListBox* list = Filled(10);
    // Emptying the list resets the range to 0 and hides the bar.
    list->DeleteAllItems();
    EXPECT_FALSE(list->GetScrollVertical()->IsVisible());
    EXPECT_EQ(list->GetScrollVertical()->GetScrollMaxRange(), 0);
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(ListTest, AccessorsAnswerNothingOutsideTheRows)
{
    DListBox* list = Filled(3);
    // Reads outside the rows answer 0 or an empty string, and writes outside them answer 0.
    EXPECT_EQ(list->GetItemData(-1), 0);
    EXPECT_EQ(list->GetItemData(3), 0);
    EXPECT_EQ(list->SetItemData(3, 5), 0);
    EXPECT_EQ(list->ModifyItemString(-1, L"x"), 0);
    EXPECT_EQ(list->GetItemText(3), L"");
    EXPECT_EQ(list->FindString(L"Row 1"), 1);
    EXPECT_EQ(list->FindString(L"row 1"), -1); // case counts
    EXPECT_EQ(list->FindItemData(102), 2);
    EXPECT_EQ(list->FindItemData(7), -1);
    // No row is selected yet, so the current data is 0; SetCurData selects the row holding the
    // data and answers its index, and on a miss answers -1 and keeps the selection.
    EXPECT_EQ(list->GetCurData(), 0);
    EXPECT_EQ(list->SetCurData(101), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetCurData(), 101);
    EXPECT_EQ(list->SetCurData(7), -1);
    EXPECT_EQ(list->GetCurSel(), 1);
    // No paint has run in this test, and row 0's rectangle is empty.
    EXPECT_EQ(list->GetItemRect(0), CRect());
}

TEST_F(ListTest, SelectionAcceptsMinusOneToTheLastRowAndDeletingClearsIt)
{
    DListBox* list = Filled(3);
    // SetCurSel answers 1 on success and 0 on refusal: 3 is past the last row so the selection
    // stays 2, and -1 is accepted as clearing it while -2 is not.
    EXPECT_EQ(list->SetCurSel(2), 1);
    EXPECT_EQ(list->SetCurSel(3), 0);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(list->SetCurSel(-1), 1);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(list->SetCurSel(-2), 0);
    list->SetCurSel(1);
    list->SwapItem(0, 2);
    EXPECT_EQ(list->GetItemText(0), L"Row 2");
    list->SwapItem(0, 3); // out of range: nothing
    EXPECT_EQ(list->GetItemText(0), L"Row 2");
    EXPECT_EQ(list->DeleteItem(3), 0);
    // Deleting row 0 while row 1 is selected clears the selection instead of moving it, and the
    // rows below move up.
    EXPECT_EQ(list->DeleteItem(0), 1);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(list->GetItemText(0), L"Row 1");
}

TEST_F(ListTest, RowsArePickedByTheMouseAndReportPressReleaseAndRightRelease)
{
    DListBox* list = Filled(3);
    Paint();
    // Row 1 spans content y 32..64 and the list's top is at 20, so y = 20 + 32 + 5 lands in it.
    Move(60, 20 + 32 + 5); // row 1
    EXPECT_EQ(list->GetHoverIndex(), 1);
    Click(60, 20 + 32 + 5);
    EXPECT_EQ(list->GetCurSel(), 1);
    // One left click gives two notes for row 1, code 1 on the press and code 2 on the release.
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"7:1:1:0", "7:2:1:0"}));
    owner.notes.clear();
    // Below the last row nothing is hovered: a press changes nothing, a right release clears.
    Move(60, 20 + 3 * 32 + 10);
    EXPECT_EQ(list->GetHoverIndex(), -1);
    Click(60, 20 + 3 * 32 + 10);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(owner.notes.empty());
    // This call passes coordinates shifted by 100 on each axis, with the right button; its release
    // below the rows clears the selection and reports code 5 with a wparam of -1.
    host.Click(POINT(100 + 60, 100 + 20 + 3 * 32 + 10), VK_RBUTTON);
    host.PumpUntilIdle();
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"7:5:" + none + ":0"}));
}

TEST_F(ListTest, TheWheelScrollsOnlyOverflowingRowsAndHitsFollowTheScroll)
{
    DListBox* list = Filled(20); // 640 pixels of rows, scrolled to the end
    Paint();
    EXPECT_EQ(list->GetLastVisible(), 19);
    // The offset is 640 - 200 = 440, the part of the rows above the view.
    EXPECT_EQ(list->GetPixelOffset(), 440);
    Move(60, 25);
    EXPECT_EQ(list->GetHoverIndex(), 13); // content y 445 lies in row 13 (416..448)
    host.Wheel(120); // up
    host.PumpUntilIdle();
    Paint();
    // One notch up moves the bar off its end and the offset below 440; the size of the step is not
    // pinned.
    EXPECT_LT(list->GetScrollVertical()->GetScrollCurrentPos(), list->GetScrollVertical()->GetScrollMaxRange());
    EXPECT_LT(list->GetPixelOffset(), 440);

    DListBox* small = List(L"DListBox", CRect(240, 20, 380, 220));
    small->AddString(L"one", 0);
    Paint();
    // A list whose one row fits answers 0 to a scroll, as it has nothing to scroll.
    EXPECT_EQ(small->OnControlScroll(0, 1, CPoint(250, 30)), 0);
}

// Compute takes the row count, rows of 32, a view of 200, the scroll position and range, and
// answers the pixel offset and the first and last rows in view; 64-bit counts keep 100 million
// rows, 3.2e9 pixels, from overflowing.
TEST(RowWindowTest, LongListsNeitherOverflowNorScrollPastTheEnd)
{
    struct Case {
        const char* what;
        int64_t rows;
        int64_t position;
        int64_t range;
        int64_t offset;
        int first;
        int last;
    };
    const int64_t many = 100'000'000; // 3.2e9 pixels of rows
    // At the end the offset is 320 - 200 = 120, so rows 3 (96..128) to 9 show; at the top rows
    // 0..6 cover 0..224; a range of 0, or rows that fit, keep the offset at 0 whatever the
    // position; at INT_MAX of INT_MAX the offset is many x 32 - 200, so the first row is many - 7
    // since 200 / 32 = 6.25.
    const Case cases[] = {
        {"empty", 0, 0, 0, 0, -1, -1},
        {"top", 10, 0, 320, 0, 0, 6},
        {"end", 10, 320, 320, 120, 3, 9},
        {"range 0", 10, 50, 0, 0, 0, 6},
        {"rows fewer than the position knew", 3, 320, 320, 0, 0, 2},
        {"beyond 32 bits, at the end", many, INT_MAX, INT_MAX, many * 32 - 200, static_cast<int>(many - 7),
         static_cast<int>(many - 1)},
    };
    for (const Case& c : cases) {
        const RowWindow w = RowWindow::Compute(c.rows, 32, 200, c.position, c.range);
        EXPECT_EQ(w.offset, c.offset) << c.what;
        EXPECT_EQ(w.first, c.first) << c.what;
        EXPECT_EQ(w.last, c.last) << c.what;
    }
}

class RenameTest : public ListTest {
protected:
    // Enables renaming on three rows, paints, opens the box on row 1 and pumps so pending messages
    // settle before the test types.
    DListBox* Renaming()
    {
        DListBox* list = Filled(3);
        list->EnableShowEdit(1);
        Paint();
        list->ShowEdit(1);
        host.PumpUntilIdle();
        return list;
    }
};

TEST_F(RenameTest, TheBoxOpensOverTheSelectedRowWithItsText)
{
    DListBox* list = Filled(3);
    // ShowEdit does nothing until renaming is enabled, and with no argument it needs a selected
    // row.
    list->ShowEdit(); // not enabled
    EXPECT_EQ(list->GetEditWindow(), nullptr);
    list->EnableShowEdit(1);
    list->ShowEdit(); // no selection
    EXPECT_EQ(list->GetEditWindow(), nullptr);
    Paint();
    list->ShowEdit(1);
    CEditWindow* edit = list->GetEditWindow();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(list->GetEditIndex(), 1);
    EXPECT_EQ(edit->GetText(), L"Row 1");
    EXPECT_TRUE(IsWindowVisible(edit->GetSafeHwnd()));
    EXPECT_EQ(GetFocus(), edit->GetSafeHwnd());
    // The rename box takes at most 10 characters.
    EXPECT_EQ(edit->SendMessageW(EM_GETLIMITTEXT), 10);
    // Left at the text offset, right 10 short of the row, centred on row 1.
    const CRect box = edit->GetWindowRect();
    // The 100 removed is the window's screen offset, the same one added for the right-button click
    // in the mouse test.
    EXPECT_EQ(box.left - 100, 20 + 50);
    EXPECT_EQ(box.right - 100, 20 + 200 - 10);
    const int s = list->GetFontWidth();
    // The height depends on the font width: 8 gives 12, 16 gives 24, and any other width s gives s
    // + 6.
    EXPECT_EQ(box.Height(), s == 8 ? s + 4 : s == 16 ? s + 8 : s + 6);
}

TEST_F(RenameTest, EnterCommitsAChangedTextWithCode29)
{
    DListBox* list = Renaming();
    // The typed letter goes after "Row 1", so the box opens with the caret at the end of the row's
    // text.
    Type(L"X");
    EXPECT_EQ(Notes(26), (std::vector<std::string>{"7:26:0:0"})); // each change while typing
    // Return commits; code 29 carries the row index, 1, as its last value, and then the box hides
    // and the edit index returns to -1.
    Key(VK_RETURN);
    EXPECT_EQ(list->GetItemText(1), L"Row 1X");
    EXPECT_EQ(Notes(29), (std::vector<std::string>{"7:29:0:1"}));
    EXPECT_EQ(list->GetEditIndex(), -1);
    EXPECT_FALSE(IsWindowVisible(list->GetEditWindow()->GetSafeHwnd()));
}

TEST_F(RenameTest, AnUnchangedTextSendsNoCode29)
{
    DListBox* list = Renaming();
    Type(L"X");
    // Typing then deleting leaves the text equal to the row's, and an equal text commits nothing.
    Backspace();
    Key(VK_RETURN);
    EXPECT_EQ(list->GetItemText(1), L"Row 1");
    EXPECT_TRUE(Notes(29).empty());
}

TEST_F(RenameTest, TheTextIsLimitedToTenCharacters)
{
    DListBox* list = Renaming();
    // "Row 1" already takes 5 of the 10 characters, so only ABCDE fit.
    Type(L"ABCDEFGHIJ");
    Key(VK_RETURN);
    EXPECT_EQ(list->GetItemText(1), L"Row 1ABCDE");
}

TEST_F(RenameTest, LosingTheFocusOrPressingAnotherRowCommits)
{
    DListBox* list = Renaming();
    // Replace sets the whole text in one message instead of typing it.
    Replace(list->GetEditWindow(), L"Renamed");
    manager.SetFocusControl(nullptr); // another control took the focus
    EXPECT_EQ(list->GetItemText(1), L"Renamed");
    EXPECT_EQ(Notes(29), (std::vector<std::string>{"7:29:0:1"}));

    owner.notes.clear();
    list->ShowEdit(1);
    Replace(list->GetEditWindow(), L"Again");
    // The press on row 0 commits the box on row 1 first and then selects row 0.
    Click(60, 20 + 5); // row 0
    EXPECT_EQ(list->GetItemText(1), L"Again");
    EXPECT_EQ(Notes(29), (std::vector<std::string>{"7:29:0:1"}));
    EXPECT_EQ(list->GetCurSel(), 0);
}

TEST_F(RenameTest, RemovingRowsWhileRenamingCancelsWithoutCommitting)
{
    for (bool all : {false, true}) {
        owner.notes.clear();
        DListBox* list = Renaming();
        Replace(list->GetEditWindow(), L"Lost");
        // Deleting row 2, not the row being renamed, cancels just as emptying the list does, and
        // the focus loss afterwards commits nothing.
        if (all)
            list->DeleteAllItems();
        else
            list->DeleteItem(2);
        EXPECT_EQ(list->GetEditIndex(), -1) << all;
        EXPECT_FALSE(IsWindowVisible(list->GetEditWindow()->GetSafeHwnd())) << all;
        manager.SetFocusControl(nullptr);
        EXPECT_TRUE(Notes(29).empty()) << all;
        if (!all) {
            EXPECT_EQ(list->GetItemText(1), L"Row 1");
        }
        panel->RemoveControl(list);
    }
}

TEST_F(RenameTest, DestroyingTheListDestroysItsBox)
{
    DListBox* list = Renaming();
    HWND box = list->GetEditWindow()->GetSafeHwnd();
    panel->RemoveControl(list);
    EXPECT_FALSE(IsWindow(box));
}

TEST_F(ListTest, AListBoxDoubleClickOpensTheRenameBoxAndReportsCode3)
{
    auto* list = List<MListBox>(L"MListBox");
    list->AddString(L"a", 0);
    list->AddString(L"b", 0);
    list->EnableShowEdit(1);
    // MListBox rows are 30 high, so y = 20 + 35 lies in row 1 (30..60).
    EXPECT_EQ(list->GetItemHeight(), 30);
    Paint();
    Move(60, 20 + 35);
    // The double-click goes straight to the control: it answers 1, selects row 1, opens the box
    // and reports code 3 with no release code 2.
    EXPECT_EQ(list->OnControlLButtonDblClk(0, CPoint(60, 20 + 35)), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetEditIndex(), 1);
    EXPECT_EQ(Notes(2), std::vector<std::string>{});
    EXPECT_EQ(Notes(3), (std::vector<std::string>{"7:3:1:0"}));
}

// The event list at (20, 20), 440 wide so the delay column (320..440) lies inside.
class RecordListTest : public ListTest {
protected:
    CRecordList* Events()
    {
        auto* list = List<CRecordList>(L"CRecordList", CRect(20, 20, 460, 220));
        // The second argument is the event's type and the last its delay, as the later checks on
        // type and delay show.
        list->AddString(L"A", 2, 4, 10);
        list->AddString(L"A", 3, 4, 25);
        list->AddString(L"B", 2, 5, 10);
        Paint();
        return list;
    }
    // Content x 360, inside the delay column; RowY gives the middle of row i, the rows being 41
    // high.
    static constexpr int kDelayX = 20 + 360;
    static int RowY(int i) { return 20 + 41 * i + 20; }
};

TEST_F(RecordListTest, APressReportsTheSelectionEvenOutsideTheRows)
{
    CRecordList* list = Events();
    Click(60, RowY(1));
    EXPECT_EQ(list->GetCurSel(), 1);
    // Below the third row, whose end is at 41 x 3 = 123: unlike DListBox, the press clears the
    // selection and reports code 1 with a wparam of -1.
    Click(60, 20 + 41 * 3 + 10);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(Notes(1), (std::vector<std::string>{"7:1:1:0", "7:1:" + none + ":0"}));
    EXPECT_TRUE(Notes(2).empty());
    EXPECT_EQ(list->GetEditWindow(), nullptr); // not the delay column
}

TEST_F(RecordListTest, TheDelayBoxTakesDigitsAndAnEmptyBoxMeansTen)
{
    struct Case {
        const char* what;
        int row;
        const wchar_t* typed; // replaces the text; null types "7a" after it
        int delay;
        bool reported;
    };
    // An empty box commits 10, which counts as a change only when the old delay was not 10; typing
    // "7a" after "10" gives 107 because the box refuses the letter.
    const Case cases[] = {
        {"changed", 1, L"300", 300, true},
        {"unchanged", 1, L"25", 25, false},
        {"empty, old 25", 1, L"", 10, true},
        {"empty, old 10", 0, L"", 10, false},
        {"letters refused", 0, nullptr, 107, true},
    };
    // Each case builds a fresh list, so the delays start at 10, 25 and 10.
    for (const Case& c : cases) {
        owner.notes.clear();
        CRecordList* list = Events();
        Move(kDelayX, RowY(c.row));
        // A press in the delay column opens the box on that row.
        Click(kDelayX, RowY(c.row));
        CEditWindow* edit = list->GetEditWindow();
        ASSERT_NE(edit, nullptr) << c.what;
        EXPECT_EQ(list->GetEditIndex(), c.row) << c.what;
        if (c.typed) {
            Replace(edit, c.typed);
        } else {
            Type(L"7a");
        }
        Key(VK_RETURN);
        EXPECT_EQ(list->GetRecordItems()[static_cast<size_t>(c.row)]->delay, c.delay) << c.what;
        EXPECT_EQ(Notes(29), c.reported ? std::vector<std::string>{"7:29:0:" + std::to_string(c.row)}
                                        : std::vector<std::string>{})
            << c.what;
        panel->RemoveControl(list);
    }
}

TEST_F(RecordListTest, MovingToAnotherDelayKeepsWhatWasTyped)
{
    CRecordList* list = Events();
    Click(kDelayX, RowY(0));
    Replace(list->GetEditWindow(), L"55");
    // Pressing another delay commits the first box, with code 29 for row 0, and reopens it on row
    // 2 holding that row's delay.
    Click(kDelayX, RowY(2));
    EXPECT_EQ(list->GetRecordItems()[0]->delay, 55);
    EXPECT_EQ(Notes(29), (std::vector<std::string>{"7:29:0:0"}));
    EXPECT_EQ(list->GetEditIndex(), 2);
    EXPECT_EQ(list->GetEditWindow()->GetText(), L"10");
    // The delay box holds at most 5 characters, against 10 for the rename box.
    EXPECT_EQ(list->GetEditWindow()->SendMessageW(EM_GETLIMITTEXT), 5);
}

TEST_F(RecordListTest, ReorderingKeepsTheOpenBoxOnItsEventAndDeletingCancelsIt)
{
    CRecordList* list = Events();
    Click(kDelayX, RowY(1));
    Replace(list->GetEditWindow(), L"99");
    // After the swap the event being edited, type 3, sits at index 0, and the commit follows it
    // there.
    list->SwapItem(0, 1);
    list->SetCurSel(0);
    manager.SetFocusControl(nullptr);
    EXPECT_EQ(list->GetRecordItems()[0]->delay, 99);
    EXPECT_EQ(list->GetRecordItems()[0]->type, 3);
    EXPECT_EQ(Notes(29), (std::vector<std::string>{"7:29:0:0"}));

    owner.notes.clear();
    Click(kDelayX, RowY(2));
    Replace(list->GetEditWindow(), L"1234");
    // Deleting row 0 moves the edited event to index 1; the box closes without writing 1234, so
    // the event keeps its delay of 10.
    list->DeleteItem(0);
    manager.SetFocusControl(nullptr);
    EXPECT_TRUE(Notes(29).empty());
    EXPECT_EQ(list->GetRecordItems()[1]->delay, 10);
}

TEST_F(RecordListTest, UpdateDelayTimeChangesTheLastEvent)
{
    auto* list = List<CRecordList>(L"CRecordList", CRect(20, 20, 460, 220));
    // With no events there is none to change, and the call answers false.
    EXPECT_FALSE(list->UpdateDelayTime(5));
    list->AddString(L"A", 2, 4, 10);
    list->AddString(L"A", 3, 4, 10);
    EXPECT_TRUE(list->UpdateDelayTime(77));
    EXPECT_EQ(list->GetRecordItems()[1]->delay, 77);
    EXPECT_EQ(list->GetRecordItems()[0]->delay, 10);
}

} // namespace
} // namespace TarnUI::test

namespace TarnUI::test {
namespace {

// Regenerate after a deliberate drawing change:
//   CORVANE_UPDATE_GOLDEN=1 ctest --test-dir build/dev -R ListGolden
TEST_F(ListTest, ListGoldenRowsWithPicturesSelectionHoverAndEventColumns)
{
    // The font is saved and set to a fixed face for the picture, and restored at the end.
    const CString font = Manager::GetFontName();
    Manager::SetFontName(L"Open Sans");
    Strip("row.png", 14, 14, {0xFF606060, 0xFFFFA020});
    DListBox* list = List(L"DListBox", CRect(10, 10, 190, 150));
    ASSERT_EQ(list->SetImage(L"row.png", 2), 1);
    for (const wchar_t* text : {L"Profile 1", L"Profile 2", L"Gaming", L"Office", L"Night"})
        list->AddString(text, 0);
    list->SetCurSel(3);
    Paint();
    // Five rows of 32 take 160 pixels in a view 140 high, so the list is scrolled by 20; local y
    // 69 becomes content y 89, in row 2.
    Move(60, 10 + 32 + 32 + 5); // the third row, as scrolled to the end
    auto* events = List<CRecordList>(L"CRecordList", CRect(0, 160, 400, 300));
    events->AddString(L"A", 2, 4, 10);
    events->AddString(L"A", 3, 4, 125);
    events->AddString(L"Ctrl", 2, 224, 31000);
    events->SetCurSel(1);
    Paint();
    corvane::test::Picture picture{400, 300, host.Presented(hwnd)};
    // Compares the presented 400 x 300 window with the stored golden picture.
    EXPECT_TRUE(corvane::test::MatchesGolden(CORVANE_TEST_DATA "/lists.png", picture, 2, 8));
    Manager::SetFontName(font);
}

} // namespace
} // namespace TarnUI::test
