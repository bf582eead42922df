#include "ControlFixture.h"

#include "tarnui/controls/MScroll.h"

namespace TarnUI::test {
namespace {

using ScrollTest = ControlFixture;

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
    EXPECT_EQ(bar.OnControlLButtonDown(0, CPoint(3, 250)), 1);
    EXPECT_EQ(bar.GetThumbRect().top, 30); // 300 x 100 / 1000
    EXPECT_EQ(bar.GetScrollCurrentPos(), 150);
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"1:8:150:0"}));
    bar.OnControlLButtonUp(0, CPoint(3, 250));
    // Above the thumb the jump goes back, and it stops at the track's start.
    EXPECT_EQ(bar.OnControlLButtonDown(0, CPoint(3, 5)), 1);
    EXPECT_EQ(bar.GetScrollCurrentPos(), 0);
    EXPECT_EQ(bar.GetThumbRect().top, 0);
}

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

TEST_F(ScrollTest, ABarThatIsNotNeededIgnoresTheMouse)
{
    CScrollVertical bar(&owner, 1, CRect(0, 0, 7, 300));
    bar.SetScrollInfo(1000, 0, 1000, 10);
    EXPECT_EQ(bar.OnControlLButtonDown(0, CPoint(3, 250)), 0);
    EXPECT_EQ(bar.OnControlMouseMove(0, CPoint(3, 5)), 0);
    EXPECT_TRUE(owner.notes.empty());
}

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
    Strip("img_scroll_v.png", 7, 40, {0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444});
    manager.SetScrollResID(0, 0); // the skin's picture rather than the library's
    auto* bar = new CScrollVertical(&owner, 1, CRect(10, 0, 17, 300));
    manager.AddControl(1, bar);
    bar->SetManager(&manager);
    bar->SetScrollInfo(1000, 0, 100, 10);
    Paint();
    EXPECT_EQ(Pixel(13, 50), 0x333333u);  // thumb, not hovered
    EXPECT_EQ(Pixel(13, 200), 0x111111u); // track
    bar->SetScrollInfo(1000, 0, 1000, 10);
    bar->UpdateControl(1);
    Paint();
    EXPECT_NE(Pixel(13, 200), 0x111111u);
}

} // namespace
} // namespace TarnUI::test
