/*
 * Checks MTabCtrl and the MTabLayout pages it holds. Column builds a 400 x 300 strip with id 9 and
 * 80 x 80 tabs down the left edge. Each tab has a three-frame picture and its own page at x 100 to
 * 400, with id 50 plus its index. The pages are kept in order so ShownPages can say which are
 * visible. Selecting reports code 2 from id 9 with the new index and shows only that tab's page.
 * Hidden tabs give up their place and cannot be clicked.
 */
#include "ControlFixture.h"

#include "tarnui/controls/MButton.h"
#include "tarnui/controls/MTabCtrl.h"
#include "tarnui/controls/MTabLayout.h"
#include "tarnui/core/ControlFactory.h"

namespace TarnUI::test {
namespace {

using Notes = std::vector<std::string>;

// A column strip like the main window's: 80 x 80 tabs along the left edge of a 400 x 300
// strip whose pages sit to the right of the tabs.
class TabTest : public ControlFixture {
protected:
    MTabCtrl* Column(int tabs)
    {
        // Three 20 x 20 state frames in blues: normal 0xA0, hovered 0xB0 and selected 0xC0, as the
        // click test reads them.
        Strip("tab.png", 20, 20, {0xFF0000A0, 0xFF0000B0, 0xFF0000C0});
        auto* strip = Create<MTabCtrl>(L"MTabCtrl", 9, CRect(0, 0, 400, 300));
        strip->SetTabType(TAB_COLUMN);
        strip->SetTabCtrlWidth(80);
        strip->SetTabCtrlHeight(80);
        for (int i = 0; i < tabs; ++i) {
            MControl* page = strip->CreatePanel(L"MTabLayout", 50 + static_cast<unsigned>(i), CRect(100, 0, 400, 300));
            strip->InsertItem(static_cast<unsigned>(i), L"", L"tab.png", page);
            pages.push_back(page);
        }
        return strip;
    }
    std::vector<int> ShownPages() const
    {
        std::vector<int> shown;
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->IsVisible())
                shown.push_back(static_cast<int>(i));
        return shown;
    }
    std::vector<MControl*> pages;
};

TEST_F(TabTest, BothClassesAreMadeByTheFactoryAndOnlyALayoutByCreatePanel)
{
    EXPECT_NE(manager.CreateControl(&owner, L"MTabCtrl", 1, CRect(0, 0, 10, 10)), nullptr);
    EXPECT_NE(manager.CreateControl(&owner, L"MTabLayout", 2, CRect(0, 0, 10, 10)), nullptr);
    auto* strip = Create<MTabCtrl>(L"MTabCtrl", 3, CRect(0, 0, 10, 10));
    EXPECT_EQ(strip->CreatePanel(L"MPanel", 4, CRect(0, 0, 5, 5)), nullptr);
    EXPECT_NE(dynamic_cast<MTabLayout*>(strip->CreatePanel(L"MTabLayout", 5, CRect(0, 0, 5, 5))), nullptr);
}

// Tab i's top is i x 81, 80 pixels of tab plus a 1-pixel gap. A hidden tab gets an empty rect and
// the next visible tab takes its slot. Index 3, the count, gives nullptr, and an unknown id gives
// 0.
TEST_F(TabTest, AColumnStacksVisibleTabsOnePixelApartAndEmptiesHiddenOnes)
{
    MTabCtrl* strip = Column(3);
    EXPECT_EQ(strip->GetItemInfo(0)->rect, CRect(0, 0, 80, 80));
    EXPECT_EQ(strip->GetItemInfo(1)->rect, CRect(0, 81, 80, 161));
    strip->SetItemVisible(1, 0);
    EXPECT_TRUE(strip->GetItemInfo(1)->rect.IsRectEmpty());
    EXPECT_EQ(strip->GetItemInfo(2)->rect, CRect(0, 81, 80, 161));
    EXPECT_EQ(strip->GetItemInfo(3), nullptr);
    EXPECT_EQ(strip->GetItemID(7), 0u);
}

// The first select answers -1. After that a change answers the previous index, while the current
// index, -1 and the count are refused with 0 and no note.
TEST_F(TabTest, SelectingReportsCodeTwoAndShowsOnlyThatTabsPage)
{
    MTabCtrl* strip = Column(3);
    EXPECT_EQ(strip->SetSelectItem(0), -1);
    owner.notes.clear();
    struct Case {
        int index;
        int answer;
        Notes notes;
        int selected;
    };
    const Case cases[] = {
        {0, 0, {}, 0},            // the current one
        {-1, 0, {}, 0},           // before the first
        {3, 0, {}, 0},            // the count
        {2, 0, {"9:2:2:0"}, 2},   // a new one answers the previous
        {1, 2, {"9:2:1:0"}, 1},
    };
    for (const Case& c : cases) {
        owner.notes.clear();
        EXPECT_EQ(strip->SetSelectItem(c.index), c.answer) << c.index;
        EXPECT_EQ(owner.notes, c.notes) << c.index;
        EXPECT_EQ(strip->GetSelectItem(), c.selected) << c.index;
        EXPECT_EQ(ShownPages(), std::vector<int>{c.selected}) << c.index;
    }
    // Hiding the strip hides every page, and showing it again brings back only the selected one.
    strip->SetVisible(0);
    EXPECT_TRUE(ShownPages().empty());
    strip->SetVisible(1);
    EXPECT_EQ(ShownPages(), std::vector<int>{1});
}

// With tab 2 hidden, deleting the selected tab 3 moves the selection to 1, the last visible tab.
// It also removes tab 3's page from the strip's controls.
TEST_F(TabTest, HidingTheSelectedTabKeepsItButDeletingTheLastMovesToTheLastVisible)
{
    MTabCtrl* strip = Column(4);
    strip->SetSelectItem(3);
    strip->SetItemVisible(3, 0);
    EXPECT_EQ(strip->GetSelectItem(), 3);
    strip->SetItemVisible(3, 1);
    strip->SetItemVisible(2, 0);
    strip->DeleteItem(3);
    EXPECT_EQ(strip->GetItemCount(), 3);
    EXPECT_EQ(strip->GetSelectItem(), 1);
    EXPECT_EQ(strip->GetControls().size(), 3u); // the deleted tab's page went with it
}

// A wanted width is kept when five of it fit (70) or when the minimum is 0 (120). Otherwise the
// larger of the 80 share and the minimum is used. A row sets tabs edge to edge, so tab 1 starts at
// one width.
TEST_F(TabTest, ARowSharesItsWidthBetweenTheMinimumAndTheWantedWidth)
{
    struct Case {
        int width;
        int minimum;
        int expected;
    };
    // 400 pixels over 5 tabs leaves 80 each.
    const Case cases[] = {{100, 60, 80}, {100, 90, 90}, {70, 60, 70}, {120, 0, 120}};
    for (const Case& c : cases) {
        auto* strip = Create<MTabCtrl>(L"MTabCtrl", 1, CRect(0, 0, 400, 40));
        strip->SetTabCtrlHeight(40);
        for (unsigned i = 0; i < 5; ++i)
            strip->InsertItem(i, L"", L"", nullptr);
        strip->SetItemWidth(c.width, c.minimum, 1);
        EXPECT_EQ(strip->GetItemWidth(), c.expected) << c.width << "/" << c.minimum;
        EXPECT_EQ(strip->GetItemInfo(1)->rect, CRect(c.expected, 0, 2 * c.expected, 40)) << c.width;
        // Removal frees id 1 for the next case's strip.
        manager.RemoveControl(strip);
    }
}

// With tab 2 hidden, tab 1 (y 81 to 161) lies under (40, 120), and y 200 is past the last visible
// tab. The colour at x 40 shows which state frame each tab drew.
TEST_F(TabTest, AClickPicksTheVisibleTabUnderThePointerAndDrawsItsStateFrames)
{
    MTabCtrl* strip = Column(3);
    strip->SetSelectItem(0);
    strip->SetItemVisible(2, 0);
    owner.notes.clear();
    Move(40, 120);
    Paint();
    EXPECT_EQ(Pixel(40, 30), 0x0000C0u); // selected: frame 2, picture centred above the caption
    EXPECT_EQ(Pixel(40, 110), 0x0000B0u); // hovered: frame 1
    Click(40, 120);
    EXPECT_EQ(owner.notes, (Notes{"9:2:1:0"}));
    owner.notes.clear();
    Click(40, 200); // where the hidden tab was
    EXPECT_TRUE(owner.notes.empty());
    EXPECT_EQ(strip->GetSelectItem(), 1);
    // Moving off the strip drops the hover, so tab 0 goes back to frame 0 and the selected tab 1
    // shows frame 2.
    Move(300, 290);
    Paint();
    EXPECT_EQ(Pixel(40, 30), 0x0000A0u); // normal: frame 0
    EXPECT_EQ(Pixel(40, 110), 0x0000C0u);
}

// The page is made after the lower button and covers it, yet a press on its empty part reaches
// that button (id 1). A press on the page's own button reports id 2.
TEST_F(TabTest, AClickOnAnEmptyPartOfAPageReachesTheControlBeneath)
{
    auto* below = Create<MButton>(L"MButton", 1, CRect(150, 150, 250, 200));
    auto* page = Create<MTabLayout>(L"MTabLayout", 50, CRect(100, 0, 400, 300));
    auto* onPage = dynamic_cast<MButton*>(
        dynamic_cast<MPanel*>(page)->CreateControl(L"MButton", 2, CRect(110, 10, 160, 40)));
    ASSERT_NE(onPage, nullptr);
    ASSERT_NE(below, nullptr);
    Move(200, 170);
    Click(200, 170);
    Move(120, 20);
    Click(120, 20);
    EXPECT_EQ(owner.notes, (Notes{"1:1:0:0", "1:2:0:0", "2:1:0:0", "2:2:0:0"}));
}

// OnKeyDown answers 1 and hands the space key to the focused check button on the selected page,
// whose first note is id 7, code 7.
TEST_F(TabTest, KeysGoToTheSelectedPage)
{
    MTabCtrl* strip = Column(2);
    strip->SetSelectItem(1);
    auto* button = dynamic_cast<MPanel*>(pages[1])->CreateControl(L"CCheckButton", 7, CRect(110, 10, 160, 40));
    ASSERT_NE(button, nullptr);
    manager.SetFocusControl(button);
    button->SetControlFocus(1);
    owner.notes.clear();
    EXPECT_EQ(strip->OnKeyDown(VK_SPACE, 1, 0), 1);
    ASSERT_FALSE(owner.notes.empty());
    EXPECT_EQ(owner.notes.front(), "7:7:0:1");
}

// After the first Advance(30) the offset is 30, a tenth of the 300 height, and it moves along y
// only since the tabs form a column. Twelve steps run past the end, so the last offset shows the
// reset.
TEST_F(TabTest, AnAnimatedChangeSlidesThePagesAlongTheColumnAndStops)
{
    MTabCtrl* strip = Column(2);
    strip->SetSelectItem(0);
    strip->EnableAnimateChangeTab(1);
    strip->SetSelectItem(1);
    std::vector<int> offsets;
    for (int i = 0; i < 12; ++i) {
        host.Advance(30);
        host.PumpUntilIdle();
        offsets.push_back(strip->GetAnimationOffset().y);
    }
    EXPECT_EQ(offsets.front(), 30);
    EXPECT_EQ(offsets.back(), 0); // done and reset after ten steps of a tenth of the height
    EXPECT_EQ(strip->GetAnimationOffset().x, 0);
}

} // namespace
} // namespace TarnUI::test
