/*
 * Tests the combo box's item list and its drop-down, a separate top-level window found by class
 * and title. The helper box sits at window (20, 20, 180, 50), which is screen (120, 120, 280,
 * 150). Open clicks its middle and paints once. Choose aims at a row's centre, assuming, as the
 * expected rects do, 6 pixels of padding above the rows and rows 30 high.
 */
#include "ControlFixture.h"

#include "tarnui/controls/CComboBoxWnd.h"
#include "tarnui/controls/MComboBox.h"

namespace TarnUI::test {
namespace {

// A 160 x 30 combo box at (20, 20) of the window at (100, 100).
class ComboTest : public ControlFixture {
protected:
    MComboBox* Box(int items)
    {
        auto* box = Create<MComboBox>(L"MComboBox", 9, CRect(20, 20, 180, 50));
        for (int i = 0; i < items; ++i)
            box->AddItem(CString(L"Mode ") + std::to_wstring(i).c_str(), 10 + i);
        return box;
    }
    static HWND Popup() { return FindWindowW(L"TarnClient", L"ComboWnd"); }
    static CRect PopupRect()
    {
        RECT r;
        GetWindowRect(Popup(), &r);
        return {r.left, r.top, r.right, r.bottom};
    }
    void Open()
    {
        Paint();
        Click(100, 35);
        ASSERT_NE(Popup(), nullptr);
        host.Advance(PaintManager::kPaintIntervalMs);
        host.PumpUntilIdle();
    }
    // Moves onto row `row` of the open list and clicks it.
    void Choose(int row)
    {
        const CRect popup = PopupRect();
        // For a popup whose top is at 152, row 2 is aimed at y 152 + 6 + 60 + 15 = 233.
        const POINT at(popup.left + 40, popup.top + 6 + 30 * row + 15);
        host.MoveMouse(at);
        host.PumpUntilIdle();
        host.Click(at);
        host.PumpUntilIdle();
    }
};

TEST_F(ComboTest, ItemsAreInsertedByIndexAndFoundByData)
{
    MComboBox* box = Box(0);
    EXPECT_EQ(box->InsertItem(5, L"first", 1), 0); // an empty list appends whatever the index
    // With one item, index 1 (the end) is refused with -1; only the empty list accepts any index.
    EXPECT_EQ(box->InsertItem(1, L"x", 9), -1);
    EXPECT_EQ(box->InsertItem(0, L"zero", 0), 1);
    EXPECT_EQ(box->AddItem(L"last", 2), 2);
    EXPECT_EQ(box->GetItemText(0), L"zero");
    // An out-of-range index reads data 0, as GetCurData does below while nothing is selected.
    EXPECT_EQ(box->GetItemData(3), 0);
    EXPECT_EQ(box->FindData(2), 2);
    EXPECT_EQ(box->FindData(7), -1);
    EXPECT_EQ(box->GetCurData(), 0);
    // A data value not in the list selects nothing and returns 0; data 1 is found at index 1,
    // "first", because "zero" went in front of it.
    EXPECT_EQ(box->SelectData(7), 0);
    EXPECT_EQ(box->SelectData(1), 1);
    EXPECT_EQ(box->GetCurSel(), 1);
    EXPECT_EQ(box->GetTitle(), L"first");
    EXPECT_EQ(box->GetCurData(), 1);
    EXPECT_EQ(box->SetItemText(1, L"renamed"), 1);
    EXPECT_EQ(box->GetTitle(), L"renamed");
    // Renaming an unselected item leaves the title alone; only the selected item's text is
    // mirrored in it.
    EXPECT_EQ(box->SetItemText(0, L"other"), 1);
    EXPECT_EQ(box->GetTitle(), L"renamed");
    EXPECT_EQ(box->SetItemText(3, L"x"), 0);
    EXPECT_EQ(box->SetCurSel(3), 0);
    // -1 is accepted and clears both the selection and the title, while an index past the end is
    // refused.
    EXPECT_EQ(box->SetCurSel(-1), 1);
    EXPECT_EQ(box->GetTitle(), L"");
    box->SelectData(2);
    box->DelAllItems();
    EXPECT_EQ(box->GetCurSel(), -1);
    EXPECT_EQ(box->GetTitle(), L"");
    EXPECT_EQ(box->GetItemCount(), 0);
}

TEST_F(ComboTest, TheDropDownShowsAtMostFiveRowsBelowOrAboveTheBox)
{
    struct Case {
        const char* what;
        CRect box;
        int items;
        CRect popup;
    };
    const CRect work(0, 0, 1920, 1040);
    // Expected popups start 4 pixels in from the box's left, end 6 in from its right and begin 2
    // below it. Their height is 12 plus 30 per row, capped at five rows, so 8 items give 12 + 150
    // = 162. When that would pass the work area's bottom, as with 932 + 162 > 1040 in the last
    // case, the list goes above the box at the box's full width.
    const Case cases[] = {
        {"8 items: 5 rows", CRect(100, 100, 260, 130), 8, CRect(104, 132, 254, 132 + 162)},
        {"2 items", CRect(100, 100, 260, 130), 2, CRect(104, 132, 254, 132 + 72)},
        {"empty", CRect(100, 100, 260, 130), 0, CRect(104, 132, 254, 132 + 12)},
        {"ends on the work area's edge", CRect(100, 846, 260, 876), 5, CRect(104, 878, 254, 1040)},
        {"near the bottom: above, as wide as the box", CRect(100, 900, 260, 930), 8,
         CRect(100, 900 - 162, 260, 900)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MComboBox::PopupRect(c.box, c.items, work), c.popup) << c.what;
}

TEST_F(ComboTest, AReleaseOpensTheListAndAChoiceSelectsReportsAndCloses)
{
    MComboBox* box = Box(8);
    Open();
    EXPECT_EQ(box->IsOpen(), 1);
    EXPECT_EQ(PopupRect(), CRect(124, 152, 274, 152 + 162));
    CComboBoxList* list = box->GetPopup()->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), 8);
    EXPECT_TRUE(list->GetScrollVertical()->IsVisible()); // more than five rows
    Choose(2);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(box->IsOpen(), 0);
    EXPECT_EQ(box->GetCurSel(), 2);
    EXPECT_EQ(box->GetTitle(), L"Mode 2");
    EXPECT_EQ(box->GetCurData(), 12);
    // The note carries the combo's id 9, code 2 and the chosen row 2 as wparam.
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"9:2:2:0"}));
    // The selected row chosen again still reports.
    Open();
    Choose(2);
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"9:2:2:0", "9:2:2:0"}));
}

TEST_F(ComboTest, AClickElsewhereClosesTheListWithoutAChoice)
{
    MComboBox* box = Box(2);
    Open();
    EXPECT_EQ(PopupRect().Height(), 72);
    EXPECT_FALSE(box->GetPopup()->GetList()->GetScrollVertical()->IsVisible());
    host.ClickOutside();
    host.PumpUntilIdle();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(box->IsOpen(), 0);
    EXPECT_EQ(box->GetPopup(), nullptr);
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(ComboTest, NearTheBottomOfTheWorkAreaTheListOpensUpward)
{
    // The work area now ends at y 200, and a list below the box would run from 152 to 152 + 102 =
    // 254, so it opens upward.
    host.SetMonitors({{RECT(0, 0, 1920, 1080), RECT(0, 0, 1920, 200)}});
    MComboBox* box = Box(3);
    Open();
    // The box spans screen y 120..150; three rows and 12 pixels end at its top.
    EXPECT_EQ(PopupRect(), CRect(120, 120 - 102, 280, 120));
    Choose(0);
    EXPECT_EQ(box->GetCurSel(), 0);
}

TEST_F(ComboTest, DestroyingTheBoxClosesItsList)
{
    MComboBox* box = Box(3);
    Open();
    manager.RemoveControl(box);
    host.PumpUntilIdle();
    EXPECT_EQ(Popup(), nullptr);
}

// Regenerate after a deliberate drawing change:
//   CORVANE_UPDATE_GOLDEN=1 ctest --test-dir build/dev -R ComboGolden
TEST_F(ComboTest, ComboGoldenTheOpenDropDown)
{
    const CString font = Manager::GetFontName();
    Manager::SetFontName(L"Open Sans");
    MComboBox* box = Box(7);
    box->SetCurSel(1);
    Open();
    const CRect popup = PopupRect();
    // 6 + 45 puts the pointer on the centre of row 1, the row SetCurSel chose, so the picture
    // shows the selected row hovered.
    host.MoveMouse(POINT(popup.left + 40, popup.top + 6 + 45));
    host.PumpUntilIdle();
    host.Advance(PaintManager::kPaintIntervalMs);
    host.PumpUntilIdle();
    corvane::test::Picture picture{popup.Width(), popup.Height(), host.Presented(Popup())};
    EXPECT_TRUE(corvane::test::MatchesGolden(CORVANE_TEST_DATA "/combo_dropdown.png", picture, 2, 8));
    // The font name is Manager-wide state, so it is restored for the later tests.
    Manager::SetFontName(font);
}

} // namespace
} // namespace TarnUI::test
