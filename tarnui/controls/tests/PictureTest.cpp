/*
 * Checks the picture controls by painting through the fixture and reading window pixels back. The
 * cases cover a CArea veil blended over a red CArea, MPicture's show modes over a black back, and
 * clear picture pixels showing what lies below. They also cover CGifPicture's run state and frame
 * timing. Pictures come from the fixture's Strip helper, except one small GIF written to disk.
 * Each test calls Paint after a change and before any Pixel read.
 */
#include "ControlFixture.h"

#include "tarnui/controls/CArea.h"
#include "tarnui/controls/CGifPicture.h"
#include "tarnui/controls/MPicture.h"

#include <cstdlib>
#include <fstream>

namespace TarnUI::test {
namespace {

using PictureTest = ControlFixture;

// Compares the three low bytes one at a time and ignores the top byte, allowing a difference of 3
// per channel for blended results. For example, 0xFF3434 passes for 0xFF3333 but 0xFF3737 does
// not.
bool Near(uint32_t got, uint32_t want)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 3)
            return false;
    }
    return true;
}

// The two numbers set how much background shows through at the veil's top and bottom. With 80, 80
// % of the red stays, so green and blue become 255 x 20 % = 51 = 0x33, giving 0xFF3333. Rows y 10
// and 109 are the veil's first and last.
TEST_F(PictureTest, AnAreaIsAVeilOfItsColourThatFadesByItsTwoPercentages)
{
    struct Case {
        const char* what;
        int start;
        int end;
        uint32_t top;
        uint32_t bottom;
    };
    // White over a red background.
    const Case cases[] = {
        {"opaque fill", 0, 0, 0xFFFFFF, 0xFFFFFF},
        {"uniform 20 % veil", 80, 80, 0xFF3333, 0xFF3333},
        {"opaque at the top, clear at the bottom", 0, 100, 0xFFFFFF, 0xFF0000},
    };
    auto* back = Create<CArea>(L"CArea", 1, CRect(0, 0, 400, 300));
    // With 0, 0 the back area paints solid red under the veil.
    back->SetTransparent(0, 0, RGB(255, 0, 0));
    auto* veil = Create<CArea>(L"CArea", 2, CRect(10, 10, 110, 110));
    for (const Case& c : cases) {
        veil->SetTransparent(c.start, c.end, RGB(255, 255, 255));
        Paint();
        EXPECT_PRED2(Near, Pixel(50, 10), c.top) << c.what;
        EXPECT_PRED2(Near, Pixel(50, 109), c.bottom) << c.what;
    }
}

// The 20 x 10 picture sits in a 40 x 20 control at (10, 10). Normal mode puts it at x 0 and y 5 to
// 15, so (2, 1) and (25, 10) show the back. Tiling repeats it from the corner, so (22, 12) maps to
// (2, 2) in A. Stretching doubles it, so (35, 18) maps to (17, 9) in B. The custom rect is the B
// half alone, stretched over the control.
TEST_F(PictureTest, EachShowModeLaysThePictureOutItsOwnWay)
{
    constexpr uint32_t A = 0x0000C0, B = 0x00C000, Back = 0x000000;
    Strip("pic.png", 10, 10, {0xFF000000 | A, 0xFF000000 | B}); // one 20 x 10 frame: A then B
    auto* back = Create<CArea>(L"CArea", 1, CRect(0, 0, 400, 300));
    back->SetTransparent(0, 0, RGB(0, 0, 0));
    struct Case {
        const char* what;
        enumShowMode mode;
        std::vector<std::pair<CPoint, uint32_t>> expect; // relative to the control
    };
    const Case cases[] = {
        {"own size, left and centred", SHOW_NORMAL, {{{2, 7}, A}, {{15, 7}, B}, {{2, 1}, Back}, {{25, 10}, Back}}},
        {"tiled, cut at the edges", SHOW_TILE, {{{22, 12}, A}, {{35, 15}, B}, {{2, 2}, A}}},
        {"stretched", SHOW_STRETCH, {{{5, 1}, A}, {{35, 18}, B}}},
        {"custom rect", SHOW_CUSTOM, {{{2, 2}, B}, {{38, 18}, B}}},
    };
    auto* pic = Create<MPicture>(L"MPicture", 2, CRect(10, 10, 50, 30));
    ASSERT_EQ(pic->SetImage(L"pic.png", 1), 1);
    pic->SetCustomRect(CRect(10, 0, 20, 10));
    for (const Case& c : cases) {
        pic->SetShowMode(c.mode, 4);
        Paint();
        for (const auto& [at, colour] : c.expect)
            EXPECT_EQ(Pixel(10 + at.x, 10 + at.y), colour) << c.what << " at " << at.x << "," << at.y;
    }
    // Asking again for the mode already set answers 0.
    EXPECT_EQ(pic->SetShowMode(SHOW_CUSTOM, 4), 0);

    // A picture that cannot be loaded leaves only the background.
    EXPECT_EQ(pic->SetImage(L"missing.png", 1), 0);
    Paint();
    EXPECT_EQ(Pixel(12, 12), Back);
}

TEST_F(PictureTest, TransparentPartsOfCachedPicturesShowWhatLiesBelow)
{
    // Each control's cache starts as a copy of the window's picture below it; the control's own
    // picture then goes over that copy. Its clear half must keep the copy, not replace it.
    constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00;
    Strip("back.png", 400, 300, {0xFF000000 | Red});
    Strip("half.png", 10, 10, {0x00000000, 0xFF000000 | Green}); // clear, then green
    Strip("halfdim.png", 10, 10, {0x80000000, 0xFF000000 | Green}); // half-covering black, then green
    Create<MPicture>(L"MPicture", 1, CRect(0, 0, 400, 300))->SetImage(L"back.png", 1);
    struct Case {
        const char* what;
        const wchar_t* cls;
        const wchar_t* picture;
        int frames;
        uint32_t left; // the picture's first 10 x 10 over red
    };
    const Case cases[] = {
        {"picture", L"MPicture", L"half.png", 1, Red},
        {"image button (two state frames of 10 x 10)", L"CImageButton", L"half.png", 2, Red},
        {"half-covering picture", L"MPicture", L"halfdim.png", 1, 0x800000},
    };
    // Each control gets its own 20-pixel band at x 10 and uses its top as its id. A two-frame
    // button is only 10 wide, so only single-frame rows have a right half at x 25.
    int top = 10;
    for (const Case& c : cases) {
        auto* control = Create<MControlFont>(c.cls, static_cast<unsigned>(top), CRect(10, top, 10 + 20 / c.frames, top + 10));
        ASSERT_NE(control, nullptr);
        control->SetImage(c.picture, c.frames);
        top += 20;
    }
    Paint();
    top = 10;
    for (const Case& c : cases) {
        // The clear left half keeps the red copy. Black at alpha 0x80 leaves about half the red,
        // which Near accepts as 0x800000.
        EXPECT_PRED2(Near, Pixel(14, top + 5), c.left) << c.what;
        if (c.frames == 1) {
            EXPECT_EQ(Pixel(25, top + 5), Green) << c.what;
        }
        top += 20;
    }
}

// A one-frame picture loads but cannot start, so every timer tick reports nothing and the frame
// stays 0.
TEST_F(PictureTest, AStillPictureRefusesToRun)
{
    Strip("still.png", 10, 10, {0xFF123456});
    auto* gif = Create<CGifPicture>(L"CGifPicture", 1, CRect(10, 10, 50, 50));
    ASSERT_EQ(gif->SetImage(L"still.png", 4), 1);
    EXPECT_EQ(gif->GetFrameTotal(), 1);
    EXPECT_EQ(gif->SetRunState(1, 0), 0);
    EXPECT_EQ(gif->IsRunning(), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(gif->OnControlTimer(), 0);
    EXPECT_EQ(gif->GetCurrentFrame(), 0);
}

TEST_F(PictureTest, ARunningAnimationAdvancesEveryFifthTickAndWraps)
{
    // A 1 x 1 GIF of two frames: black, then white.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                                 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0,
                                 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x4C, 1, 0, 0x3B};
    // Written where the following SetImage call finds it by bare name.
    std::ofstream(temp.Path() / "skins/theme1/two.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(gif), sizeof gif);
    auto* anim = Create<CGifPicture>(L"CGifPicture", 1, CRect(10, 10, 50, 50));
    ASSERT_EQ(anim->SetImage(L"two.gif", 4), 1);
    ASSERT_EQ(anim->GetFrameTotal(), 2);
    EXPECT_EQ(anim->SetRunState(1, 0), 1);
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        anim->OnControlTimer();
        frames.push_back(anim->GetCurrentFrame());
    }
    // The frame changes on the 5th tick to 1 and on the 10th back to 0, so the second change wraps
    // past the last frame.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 0}));
    Paint();
    EXPECT_EQ(Pixel(30, 30), 0x000000u);
    // Frame 0 is current after ten ticks. Stopping with a second argument of 1 leaves the white
    // frame on screen.
    anim->SetRunState(0, 1);
    Paint();
    EXPECT_EQ(Pixel(30, 30), 0xFFFFFFu);
}

} // namespace
} // namespace TarnUI::test
