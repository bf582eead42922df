/*
 * Checks the numeric and picture controls one at a time: each is created through the manager's
 * factory by class name, driven by direct calls or fixture mouse input, and judged by its answers,
 * by the notes it sends its owner (id, code and two values) and by pixels read after a paint.
 * Pixel answers 0xRRGGBB, so an ARGB colour given to a control compares without its alpha byte.
 */
#include "ControlFixture.h"

#include "tarnui/controls/CPhotoFrame.h"
#include "tarnui/controls/CSliderPicture.h"
#include "tarnui/controls/MButton.h"
#include "tarnui/controls/MLevelCtrl.h"
#include "tarnui/controls/MProgress.h"
#include "tarnui/controls/MSpinButton.h"

namespace TarnUI::test {
namespace {

using NumberControlTest = ControlFixture;
using Notes = std::vector<std::string>;

TEST_F(NumberControlTest, EachIsMadeByTheFactory)
{
    for (const wchar_t* name : {L"MProgress", L"MLevelCtrl", L"MSpinButton", L"CSliderPicture", L"CPhotoFrame"})
        EXPECT_NE(manager.CreateControl(&owner, name, 1, CRect(0, 0, 10, 10)), nullptr) << CString(name).ToUtf8();
}

TEST_F(NumberControlTest, ProgressIsClampedLikeTheSliderAndOnlySetWhileEnabled)
{
    auto* p = Create<MProgress>(L"MProgress", 1, CRect(0, 0, 200, 20));
    struct Case {
        int enabled;
        int set;
        int value;
    };
    // Each call answers the value held afterwards: 150 clamps to 100, -1 leaves 100, and while
    // disabled 10 is ignored.
    const Case cases[] = {{1, 40, 40}, {1, 150, 100}, {1, -1, 100}, {0, 10, 100}, {1, 0, 0}};
    for (const Case& c : cases) {
        p->SetEnabled(c.enabled);
        EXPECT_EQ(p->SetProgress(c.set), c.value) << c.set;
    }
}

TEST_F(NumberControlTest, AnEndlessRunStepsEveryThirdTickAndWrapsAtTheMaximum)
{
    auto* p = Create<MProgress>(L"MProgress", 1, CRect(0, 0, 200, 20));
    p->SetMaxProgress(4);
    p->SetRun(1, 2);
    std::vector<int> seen;
    for (int tick = 0; tick < 9; ++tick) {
        p->OnTimer();
        seen.push_back(p->GetProgress());
    }
    // The value moves on the 3rd, 6th and 9th tick, going from 2 to 3, then to 0 rather than 4,
    // then to 1.
    EXPECT_EQ(seen, (std::vector<int>{2, 2, 3, 3, 3, 0, 0, 0, 1}));
}

TEST_F(NumberControlTest, TheBarFillsItsShareInTheForegroundColour)
{
    auto* p = Create<MProgress>(L"MProgress", 1, CRect(0, 0, 200, 20));
    p->SetBarColor(gp::Color(0xFF000040), gp::Color(0xFFFFE100));
    p->SetProgress(50);
    Paint();
    // At 50 the left 100 of the 200 pixels take the second colour and the rest keep the first.
    EXPECT_EQ(Pixel(90, 10), 0xFFE100u);
    EXPECT_EQ(Pixel(110, 10), 0x000040u);
}

TEST_F(NumberControlTest, ALevelCellTakesAClickAndReportsItsLevel)
{
    auto* l = Create<MLevelCtrl>(L"MLevelCtrl", 5, CRect(0, 0, 200, 20));
    l->SetRangeValue(0, 3);
    EXPECT_EQ(l->CellRect(1), CRect(50, 4, 95, 16)); // (200 - 5 x 4) / 4 = 45 wide, 5 apart, 12 high
    l->OnLButtonDown(0, CPoint(60, 10));
    l->OnLButtonUp(0, CPoint(60, 10));
    // The press in the gap reports nothing and keeps the level of 1 set by the first click.
    l->OnLButtonDown(0, CPoint(97, 10)); // the gap after cell 1
    l->OnLButtonUp(0, CPoint(97, 10));
    EXPECT_EQ(owner.notes, (Notes{"5:2:1:0"}));
    EXPECT_EQ(l->GetLevel(), 1);
}

TEST_F(NumberControlTest, TheSpinButtonsStepAndWrapAndTypedDigitsAppendUpToTheLimit)
{
    auto* s = Create<MSpinButton>(L"MSpinButton", 7, CRect(10, 10, 110, 40));
    s->SetRange(1, 100);
    s->SetCurValue(100);
    Move(105, 15); // the up button
    Click(105, 15);
    EXPECT_EQ(s->GetCurValue(), 1);
    Move(105, 35); // the down button
    Click(105, 35);
    EXPECT_EQ(s->GetCurValue(), 100);
    // Both wraps report code 28.
    EXPECT_EQ(owner.notes, (Notes{"7:28:0:0", "7:28:0:0"}));
    struct Case {
        int limit;
        std::vector<unsigned> keys; // the digit keys 0x30 to 0x39
        std::vector<int> values;
    };
    const Case cases[] = {
        {2, {0x31, 0x32, 0x33, 0x34}, {1, 12, 3, 34}},  // a third digit starts again
        {3, {0x31, 0x35, 0x30}, {1, 15, 50}},           // 150 wraps round into 1..100
    };
    for (const Case& c : cases) {
        s->SetLimitLength(c.limit);
        s->SetCurValue(0);
        std::vector<int> typed;
        for (unsigned key : c.keys) {
            // Each digit is appended to the current value while the value has fewer digits than
            // the limit.
            s->OnControlKeyDown(key, 1, 0);
            typed.push_back(s->GetCurValue());
        }
        EXPECT_EQ(typed, c.values) << c.limit;
    }
}

TEST_F(NumberControlTest, ASlidingPictureComesRoundAtTheOtherEdge)
{
    Strip("halves.png", 50, 20, {0xFFC00000, 0xFF00C000});
    auto* s = Create<CSliderPicture>(L"CSliderPicture", 1, CRect(0, 0, 100, 20));
    ASSERT_EQ(s->SetImage(L"halves.png", 1), 1);
    // Stretched to 100 pixels each colour covers 50; the offset grows by one per tick and is back
    // at 0 after 100.
    s->SetShowMode(SHOW_STRETCH, 0);
    s->SetRun(1, SLIDER_LEFT);
    for (int i = 0; i < 50; ++i)
        s->OnTimer();
    EXPECT_EQ(s->GetOffset(), 50);
    Paint();
    EXPECT_EQ(Pixel(10, 10), 0x00C000u); // the right half has moved to the left
    EXPECT_EQ(Pixel(60, 10), 0xC00000u); // and the left half comes in from the right
    for (int i = 0; i < 50; ++i)
        s->OnTimer();
    EXPECT_EQ(s->GetOffset(), 0);
}

TEST_F(NumberControlTest, APhotoFrameFramesItsPictureAndReportsAPress)
{
    Strip("photo.png", 10, 10, {0xFF3030C0});
    Strip("frame.png", 12, 12, {0xFF101010, 0xFF202020, 0xFF303030});
    auto* f = Create<CPhotoFrame>(L"CPhotoFrame", 2, CRect(10, 10, 70, 70));
    ASSERT_EQ(f->SetImage(L"photo.png", 1), 1);
    f->SetShowMode(SHOW_STRETCH, 0);
    ASSERT_EQ(f->SetPhotoFrame(L"frame.png", 3, 4), 1);
    Paint();
    // (11, 40) is one pixel inside the frame's left edge at 10.
    EXPECT_EQ(Pixel(11, 40), 0x101010u);  // the frame's border
    EXPECT_EQ(Pixel(40, 40), 0x3030C0u);  // the photo inside it
    Move(40, 40);
    Click(40, 40);
    EXPECT_EQ(owner.notes, (Notes{"2:1:0:0"}));
    Paint();
    // While hovered the border takes the frame picture's second colour.
    EXPECT_EQ(Pixel(11, 40), 0x202020u); // hovered after the release
}

} // namespace
} // namespace TarnUI::test
