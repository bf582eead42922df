/*
 * Checks MSlider, whose maximum is 10 by default. A 236-wide slider has a 36-pixel thumb and so
 * 200 pixels of travel. SetProgress moves it silently. A press and drag reports code 8 with each
 * new value and code 2 on release, and the wheel reports code 2. An empty range draws no thumb.
 */
#include "ControlFixture.h"

#include "tarnui/controls/MSlider.h"

namespace TarnUI::test {
namespace {

using SliderTest = ControlFixture;
using Notes = std::vector<std::string>;


// The answer is the progress after the call: 15 clamps to 10, and -1 leaves the 10 in place. At 5
// the thumb's left is 200 x 5 / 10 = 100.
TEST_F(SliderTest, SetProgressClampsHighValuesAndRefusesNegativeOnes)
{
    MSlider s(&owner, 1, CRect(0, 0, 236, 60));
    struct Case {
        int set;
        int answer;
    };
    const Case cases[] = {{5, 5}, {15, 10}, {-1, 10}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(s.SetProgress(c.set), c.answer) << c.set;
    s.SetProgress(5);
    EXPECT_EQ(s.GetThumbRect(), CRect(100, 0, 136, 36));
    EXPECT_TRUE(owner.notes.empty());
}

TEST_F(SliderTest, APressOnTheTrackJumpsReportsCode8AndDragsUntilTheRelease)
{
    MSlider s(&owner, 1, CRect(0, 0, 236, 60));
    ASSERT_EQ(s.OnControlLButtonDown(0, CPoint(100, 10)), 1);
    EXPECT_EQ(s.GetProgress(), 5); // 100 x 11 / 200, the thumb now under the pointer
    EXPECT_EQ(s.GetThumbState(), 2);
    // Moves past either end clamp to 10 and 0, and the release adds code 2.
    s.OnControlMouseMove(0, CPoint(230, 10));
    EXPECT_EQ(s.GetProgress(), 10);
    s.OnControlMouseMove(0, CPoint(-50, 10));
    EXPECT_EQ(s.GetProgress(), 0);
    s.OnControlLButtonUp(0, CPoint(-50, 10));
    EXPECT_EQ(owner.notes, (Notes{"1:8:5:0", "1:8:10:0", "1:8:0:0", "1:2:0:0"}));
}

// A step with down 0 raises 9 to 10 and reports code 2. The next step at 10 neither moves nor
// reports, and down 1 lowers the progress to 9.
TEST_F(SliderTest, WheelStepsStopAtTheEndsSilently)
{
    MSlider s(&owner, 1, CRect(0, 0, 236, 60));
    s.SetProgress(9);
    s.OnControlScroll(0, 0, CPoint(10, 10));
    EXPECT_EQ(s.GetProgress(), 10);
    s.OnControlScroll(0, 0, CPoint(10, 10));
    EXPECT_EQ(owner.notes, (Notes{"1:2:0:0"}));
    s.OnControlScroll(0, 1, CPoint(10, 10));
    EXPECT_EQ(s.GetProgress(), 9);
}

// Each pass makes a fresh slider with id 1 and a 20-pixel red thumb, then counts red columns along
// row 15. With a maximum of 0, MoveThumbPos answers 0, reports nothing and draws no thumb. With 10
// it answers 8, reports, and draws the 20 columns.
TEST_F(SliderTest, AnEmptyRangeDrawsNoThumbAndPicksPositionZero)
{
    Strip("track.png", 100, 10, {0xFF00FF00});
    Strip("thumb.png", 20, 20, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000});
    for (int max : {0, 10}) {
        auto* s = Create<MSlider>(L"MSlider", 1, CRect(10, 10, 210, 70));
        s->SetShowText(0);
        ASSERT_EQ(s->SetImage(L"track.png", 1), 1);
        ASSERT_EQ(s->SetThumbImage(L"thumb.png"), 1);
        s->SetMaxProgress(max);
        owner.notes.clear();
        EXPECT_EQ(s->MoveThumbPos(CPoint(150, 20)), max ? 8 : 0);
        s->UpdateControl(1);
        Paint();
        int thumb = 0;
        for (int x = 10; x < 210; ++x)
            thumb += Pixel(x, 15) == 0xFF0000u ? 1 : 0;
        EXPECT_EQ(thumb, max ? 20 : 0) << max;
        EXPECT_EQ(owner.notes.empty(), max == 0) << max;
        // Removing the slider frees id 1 for the next pass.
        manager.RemoveControl(s);
    }
}

} // namespace
} // namespace TarnUI::test
