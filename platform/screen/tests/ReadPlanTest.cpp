/*
 * Tests ReadPlan on a 480 × 270 picture, whose StripHeight is (270 + 3) / 4 = 68. Started uses up
 * the first whole-picture read and checks that nothing follows. Drain then collects Next's results
 * until one is empty.
 */
#include "platform/screen/ReadPlan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace corvane {

// For gtest's messages.
void PrintTo(const PictureArea& a, std::ostream* out);
// gtest finds PrintTo by argument-dependent lookup, so it must sit in PictureArea's namespace.
void PrintTo(const PictureArea& a, std::ostream* out)
{
    *out << "{" << a.left << ", " << a.top << ", " << a.right << ", " << a.bottom << "}";
}

namespace {

constexpr int Width = 480;
constexpr int Height = 270; // strips of 68, 68, 68 and 66 rows

// The reads until the plan has nothing left (at most 10).
std::vector<PictureArea> Drain(ReadPlan& plan)
{
    std::vector<PictureArea> reads;
    // The cap of ten makes a plan that never empties fail the comparison instead of looping
    // forever.
    for (PictureArea read = plan.Next(); !read.Empty() && reads.size() < 10; read = plan.Next())
        reads.push_back(read);
    return reads;
}

ReadPlan Started()
{
    ReadPlan plan(Width, Height);
    EXPECT_EQ(plan.Next(), (PictureArea{0, 0, Width, Height})) << "the first read takes the whole picture";
    // Nothing is drawn yet, so the read after the first is empty.
    EXPECT_TRUE(plan.Next().Empty());
    return plan;
}

TEST(ReadPlanTest, ChangesUpToAStripsWorthAreReadAtOnce)
{
    struct Case {
        const char* what;
        std::vector<PictureArea> drawn;
        PictureArea read;
    };
    // The two boxes join to 100 × 250 = 25000 pixels, under the 32640 limit. The strip's-worth
    // case is exactly 480 × 68 = 32640, still read at once. The last case is clipped to columns
    // from 0 and rows up to 270.
    const std::vector<Case> cases = {
        {"a corner", {{0, 0, 18, 18}}, {0, 0, 18, 18}},
        {"two boxes, read as the box around both", {{10, 10, 20, 20}, {100, 200, 110, 260}}, {10, 10, 110, 260}},
        {"exactly a strip's worth, across two strips", {{0, 100, Width, 168}}, {0, 100, Width, 168}},
        {"reaching past the picture", {{-5, 260, 20, 300}}, {0, 260, 20, 270}},
    };
    for (const Case& c : cases) {
        ReadPlan plan = Started();
        for (const PictureArea& area : c.drawn)
            plan.Drawn(area);
        EXPECT_EQ(Drain(plan), std::vector<PictureArea>{c.read}) << c.what;
    }
}

TEST(ReadPlanTest, ALargeChangeIsReadAStripAtATime)
{
    ReadPlan plan = Started();
    // The whole picture has 129600 pixels, more than 32640, so it goes strip by strip.
    plan.Drawn({0, 0, Width, Height});
    EXPECT_EQ(Drain(plan), (std::vector<PictureArea>{
                               {0, 0, Width, 68}, {0, 68, Width, 136}, {0, 136, Width, 204}, {0, 204, Width, 270}}));

    // Only the rows and columns that changed, strip by strip.
    plan.Drawn({100, 50, 400, 250});
    // The box covers 300 × 200 = 60000 pixels, over the limit, and each strip's read is cut to the
    // rows the box covers.
    EXPECT_EQ(Drain(plan), (std::vector<PictureArea>{
                               {100, 50, 400, 68}, {100, 68, 400, 136}, {100, 136, 400, 204}, {100, 204, 400, 250}}));
}

TEST(ReadPlanTest, DrawingWhileStripsAreReadIsReadInTurn)
{
    ReadPlan plan = Started();
    plan.Drawn({0, 0, Width, Height});
    EXPECT_EQ(plan.Next(), (PictureArea{0, 0, Width, 68}));
    EXPECT_EQ(plan.Next(), (PictureArea{0, 68, Width, 136}));
    // The screen keeps changing: the strips go round, the first ones come again after the last.
    plan.Drawn({0, 0, Width, Height});
    // Two strips were read, so next_strip_ is 2 and the round starts at rows 136..204.
    EXPECT_EQ(Drain(plan), (std::vector<PictureArea>{
                               {0, 136, Width, 204}, {0, 204, Width, 270}, {0, 0, Width, 68}, {0, 68, Width, 136}}));

    // A small change in a strip read already is read after the strips still to read.
    plan.Drawn({0, 0, Width, Height});
    EXPECT_EQ(plan.Next(), (PictureArea{0, 0, Width, 68}));
    plan.Drawn({0, 10, 10, 20});
    // The small change joins strip 0's pending box. next_strip_ is 1, so strip 0 comes last.
    EXPECT_EQ(Drain(plan), (std::vector<PictureArea>{
                               {0, 68, Width, 136}, {0, 136, Width, 204}, {0, 204, Width, 270}, {0, 10, 10, 20}}));
}

TEST(ReadPlanTest, ReadAllTakesTheWholePictureAndForgetsTheStrips)
{
    ReadPlan plan = Started();
    plan.Drawn({0, 0, Width, Height});
    EXPECT_EQ(plan.Next(), (PictureArea{0, 0, Width, 68}));
    plan.ReadAll();
    // ReadAll clears every pending strip, so nothing follows the whole read.
    EXPECT_EQ(Drain(plan), std::vector<PictureArea>{(PictureArea{0, 0, Width, Height})});
}

} // namespace
} // namespace corvane
