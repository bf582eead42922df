/*
 * Drives the scroll bars alone and inside a panel. A bar gets its range, position, page and a
 * fourth value through SetScrollInfo, then mouse calls or ScrollRow move it. The owner records
 * each notification as id, code, value and a last field, so "1:8:150:0" is bar 1 reporting code 8
 * at 150. PanelTest makes a 300 x 200 panel holding 1000 pixels of content, with its own bars as
 * its first children. It checks layout, hits shifted by the scroll offset, the wheel and enabling.
 */
#include "ControlFixture.h"

#include "tarnui/controls/MButton.h"
#include "tarnui/core/MScroll.h"

namespace TarnUI::test {
namespace {

using ScrollTest = ControlFixture;
using Notes = std::vector<std::string>;

// Thumb height is track x page / range, raised to 100. So page 30 on 300 gives 9, raised to 100,
// and on the 120 track the expectation is 120 - 50 = 70. A page of 0 counts as the track length,
// 300 x 300 / 1000 = 90, so 100 again. A page equal to the range, or a range of 0, fills the track
// and makes the bar unneeded.
TEST_F(ScrollTest, ThumbLengthNeedAndPositionFollowRangePageAndTrack)
{
    struct Case {
        const char* what;
        int length;
        int range;
        int pos;
        int page;
        int thumb;
        int needed;
        int position;
    };
    const Case cases[] = {
        {"page covers the range", 300, 1000, 0, 1000, 300, 0, 0},
        {"minimum thumb, not 9", 300, 1000, 0, 30, 100, 1, 0},
        {"short track: track - 50", 120, 1000, 0, 30, 70, 1, 0},
        {"proportional thumb", 300, 1000, 0, 500, 150, 1, 0},
        {"automatic page: length", 300, 1000, 0, 0, 100, 1, 0},
        {"range 0 gives position 0", 300, 0, 40, 30, 300, 0, 0},
        {"position past the end pulls the thumb back", 300, 1000, 2000, 30, 100, 1, 1000},
    };
    for (const Case& c : cases) {
        CScrollVertical bar(&owner, 1, CRect(0, 0, 7, c.length));
        bar.SetScrollInfo(c.range, c.pos, c.page, 10);
        EXPECT_EQ(bar.GetThumbRect().Height(), c.thumb) << c.what;
        EXPECT_EQ(bar.IsNeeded(), c.needed) << c.what;
        EXPECT_EQ(bar.GetScrollCurrentPos(), c.position) << c.what;
        EXPECT_GE(bar.GetThumbRect().top, 0) << c.what;
        EXPECT_LE(bar.GetThumbRect().bottom, c.length) << c.what;
    }
}

TEST_F(ScrollTest, APressBesideTheThumbJumpsAPageAndReportsCode8)
{
    CScrollVertical bar(&owner, 1, CRect(0, 0, 7, 300));
    bar.SetScrollInfo(1000, 0, 100, 10);
    ASSERT_EQ(bar.GetThumbRect(), CRect(0, 0, 7, 100));
    // The thumb spans 0 to 100, so y 250 lies on the track below it.
    EXPECT_EQ(bar.OnControlLButtonDown(0, CPoint(3, 250)), 1);
    EXPECT_EQ(bar.GetThumbRect().top, 30); // 300 x 100 / 1000
    // Free track 200 x position 150 / range 1000 also gives the top of 30.
    EXPECT_EQ(bar.GetScrollCurrentPos(), 150);
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"1:8:150:0"}));
    bar.OnControlLButtonUp(0, CPoint(3, 250));
    // Above the thumb the jump goes back, and it stops at the track's start.
    EXPECT_EQ(bar.OnControlLButtonDown(0, CPoint(3, 5)), 1);
    EXPECT_EQ(bar.GetScrollCurrentPos(), 0);
    EXPECT_EQ(bar.GetThumbRect().top, 0);
}

// Pressing the thumb at x 50 starts a drag in state 2. Moving 100 pixels moves the thumb 100, and
// the position becomes 100 x 1000 / 200 free pixels = 500. Past the end the thumb stops at the
// right edge and the position at the range. Each move reports code 8, and the release reports
// nothing.
TEST_F(ScrollTest, DraggingTheThumbStaysInTheTrackAndReportsEachPosition)
{
    CScrollHorizontal bar(&owner, 2, CRect(0, 0, 300, 7));
    bar.SetScrollInfo(1000, 0, 100, 10);
    ASSERT_EQ(bar.OnControlLButtonDown(0, CPoint(50, 3)), 1);
    EXPECT_EQ(bar.GetThumbState(), 2);
    bar.OnControlMouseMove(0, CPoint(150, 3));
    EXPECT_EQ(bar.GetThumbRect().left, 100);
    EXPECT_EQ(bar.GetScrollCurrentPos(), 500);
    bar.OnControlMouseMove(0, CPoint(900, 3)); // far past the end
    EXPECT_EQ(bar.GetThumbRect().right, 300);
    EXPECT_EQ(bar.GetScrollCurrentPos(), 1000);
    bar.OnControlLButtonUp(0, CPoint(900, 3));
    EXPECT_EQ(bar.GetThumbState(), 0);
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"2:8:500:0", "2:8:1000:0"}));
}

// With the page equal to the range, a press and a move both answer 0 and send no note.
TEST_F(ScrollTest, ABarThatIsNotNeededIgnoresTheMouse)
{
    CScrollVertical bar(&owner, 1, CRect(0, 0, 7, 300));
    bar.SetScrollInfo(1000, 0, 1000, 10);
    EXPECT_EQ(bar.OnControlLButtonDown(0, CPoint(3, 250)), 0);
    EXPECT_EQ(bar.OnControlMouseMove(0, CPoint(3, 5)), 0);
    EXPECT_TRUE(owner.notes.empty());
}

// ScrollRow answers 1 only when the position changed. Moving -3 rows from 10 clamps to 0, a second
// -3 at 0 answers 0, and 500 rows clamp to 1000.
TEST_F(ScrollTest, ScrollRowClampsToTheRangeAndSaysWhetherItMoved)
{
    CScrollVertical bar(&owner, 1, CRect(0, 0, 7, 300));
    bar.SetScrollInfo(1000, 10, 30, 10);
    EXPECT_EQ(bar.ScrollRow(-3), 1);
    EXPECT_EQ(bar.GetScrollCurrentPos(), 0);
    EXPECT_EQ(bar.ScrollRow(-3), 0);
    EXPECT_EQ(bar.ScrollRow(500), 1);
    EXPECT_EQ(bar.GetScrollCurrentPos(), 1000);
}

TEST_F(ScrollTest, TheTrackAndThumbAreDrawnFromTheBarPictureOnlyWhenNeeded)
{
    // Four 7 x 40 cells. The checks show the track drawn from the first cell and the unhovered
    // thumb from the third.
    Strip("img_scroll_v.png", 7, 40, {0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444});
    manager.SetScrollResID(0, 0); // the skin's picture rather than the library's
    auto* bar = new CScrollVertical(&owner, 1, CRect(10, 0, 17, 300));
    manager.AddControl(1, bar);
    bar->SetManager(&manager);
    bar->SetScrollInfo(1000, 0, 100, 10);
    Paint();
    EXPECT_EQ(Pixel(13, 50), 0x333333u);  // thumb, not hovered
    EXPECT_EQ(Pixel(13, 200), 0x111111u); // track
    // With the page equal to the range the bar is unneeded, and after the redraw the track colour
    // is gone from y 200.
    bar->SetScrollInfo(1000, 0, 1000, 10);
    bar->UpdateControl(1);
    Paint();
    EXPECT_NE(Pixel(13, 200), 0x111111u);
}

// A 300 x 200 panel at (50, 50) holding 1000 pixels of content.
class PanelTest : public ControlFixture {
protected:
    PanelTest()
    {
        panel = AddPanel(5, CRect(50, 50, 350, 250));
        panel->SetVirtualHeight(1000);
    }
    MPanel* panel = nullptr;
};

// The bars fill 7-pixel strips on the right and bottom edges. The vertical bar has id 1, which
// GetControl finds, while an unknown id gives nullptr. Content of 150, under the 200 height, hides
// the vertical bar and keeps a zero offset.
TEST_F(PanelTest, TheBarsAreItsFirstChildrenAlongItsEdgesShownOnlyForContentItCannotShow)
{
    const std::vector<MControl*> children = panel->GetControls();
    ASSERT_GE(children.size(), 2u);
    MScroll* v = panel->GetScrollVertical();
    MScroll* h = panel->GetScrollHorizontal();
    EXPECT_EQ(children[0], static_cast<MControl*>(v));
    EXPECT_EQ(children[1], static_cast<MControl*>(h));
    EXPECT_EQ(panel->GetControl(1), static_cast<MControl*>(v));
    EXPECT_EQ(panel->GetControl(77), nullptr);
    EXPECT_EQ(v->GetRect(), CRect(343, 50, 350, 250));
    EXPECT_EQ(h->GetRect(), CRect(50, 243, 350, 250));
    EXPECT_TRUE(v->IsVisible());
    EXPECT_FALSE(h->IsVisible());
    EXPECT_EQ(v->GetScrollMaxRange(), 1000);
    panel->SetVirtualHeight(150);
    EXPECT_FALSE(v->IsVisible());
    EXPECT_EQ(panel->GetScrollOffset(), CPoint(0, 0));
}

TEST_F(PanelTest, ContentPointsAreShiftedByTheScrollButTheBarsGetThemUnshifted)
{
    // The button lies at content y 500 to 530, far below the 200-pixel view, so only a scrolled
    // click can reach it.
    auto* deep = dynamic_cast<MButton*>(panel->CreateControl(L"MButton", 7, CRect(60, 500, 120, 530)));
    ASSERT_NE(deep, nullptr);
    panel->GetScrollVertical()->SetScrollCurrentPos(500);
    EXPECT_EQ(panel->GetScrollOffset(), CPoint(0, 400)); // (1000 - 200) x 500 / 1000
    Move(70, 110);                                       // window 110 + 400 = content 510
    Click(70, 110);
    EXPECT_EQ(owner.notes, (Notes{"7:1:0:0", "7:2:0:0"}));
    owner.notes.clear();
    // A press on the bar's track below its thumb jumps a page; the code climbs unchanged.
    Move(346, 245);
    Click(346, 245);
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0].rfind("1:8:", 0), 0u) << owner.notes[0];
    EXPECT_GT(panel->GetScrollVertical()->GetScrollCurrentPos(), 500);
}

TEST_F(PanelTest, TheWheelStepsTheVerticalBarWithinItsRange)
{
    MScroll* v = panel->GetScrollVertical();
    struct Case {
        const char* what;
        int virtualHeight;
        int start;
        unsigned down;
        int taken;
        int position;
    };
    // A downward step moves the position 10 from 0. Up at the top and down at the end both stay
    // put yet answer 1. Content of 100, under the 200 view, is not taken.
    const Case cases[] = {
        {"toward the user scrolls on", 1000, 0, 1, 1, 10},
        {"away at the top stays, still taken", 1000, 0, 0, 1, 0},
        {"at the end stays", 1000, 1000, 1, 1, 1000},
        {"content that fits is not scrolled", 100, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        panel->SetVirtualHeight(c.virtualHeight);
        v->SetScrollCurrentPos(c.start);
        EXPECT_EQ(panel->OnControlScroll(1, c.down, CPoint(100, 100)), c.taken) << c.what;
        EXPECT_EQ(v->GetScrollCurrentPos(), c.position) << c.what;
    }
}

// The children's enabled state follows the panel both ways.
TEST_F(PanelTest, DisablingThePanelDisablesItsChildren)
{
    MControl* button = panel->CreateControl(L"MButton", 7, CRect(60, 60, 120, 90));
    panel->SetEnabled(0);
    EXPECT_EQ(button->IsEnabled(), 0);
    panel->SetEnabled(1);
    EXPECT_EQ(button->IsEnabled(), 1);
}

} // namespace
} // namespace TarnUI::test
