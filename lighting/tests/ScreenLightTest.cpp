#include "lighting/ScreenLight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace corvane {
namespace {

// A screen of one colour at full size (so every sample is stretched on the CPU), or no screen.
class FakeSampler : public ScreenSampler {
public:
    std::atomic<uint32_t> colour{0x102030};
    std::atomic<bool> readable{true};
    std::atomic<bool> unchanged{false}; // claims nothing was drawn since the last grab
    std::atomic<int> grabs{0};

    bool Grab(int, int, Picture& picture) override
    {
        ++grabs;
        std::fill(pixels_.begin(), pixels_.end(), colour.load());
        picture = {pixels_.data(), 640, 360, 640, unchanged};
        return readable;
    }

private:
    std::vector<uint32_t> pixels_ = std::vector<uint32_t>(640 * 360);
};

uint32_t Cell(const ScreenGrid::Grid& grid, int x, int y)
{
    return grid[static_cast<size_t>(x * ScreenGrid::GridRows + y)];
}

TEST(ScreenLightTest, SamplesOnlyWhileShownForASetUpMatrixAndFollowsLaterSetUps)
{
    auto owned = std::make_unique<FakeSampler>();
    FakeSampler& sampler = *owned;
    ScreenLight light(std::move(owned));
    light.SetUp(21, 6);
    EXPECT_FALSE(light.SampleIfShown()) << "no sample before a screen mode is shown";
    light.SetUp(0, 6);
    light.SetActive(true);
    EXPECT_FALSE(light.SampleIfShown()) << "nor for an empty matrix";
    EXPECT_EQ(sampler.grabs, 0);

    light.SetUp(21, 6);
    ASSERT_TRUE(light.SampleIfShown());
    // RGB 0x102030 on screen is the colour value 0x302010 (red in the low byte).
    EXPECT_EQ(Cell(light.Grid(), 0, 0), 0x302010u);
    EXPECT_EQ(Cell(light.Grid(), 20, 5), 0x302010u);
    EXPECT_EQ(Cell(light.Grid(), 21, 0), 0u) << "beyond the matrix";

    for (int k = 0; k < 4; ++k)
        light.SetUp(18, 8); // each reconnection sets the page up again
    ASSERT_TRUE(light.SampleIfShown());
    EXPECT_EQ(Cell(light.Grid(), 17, 7), 0x302010u) << "rows 6 and 7 repeat row 5";
    light.SetUp(4, 2);
    sampler.colour = 0xFFFFFF;
    ASSERT_TRUE(light.SampleIfShown());
    EXPECT_EQ(Cell(light.Grid(), 3, 1), 0xFFFFFFu);
    EXPECT_EQ(Cell(light.Grid(), 17, 7), 0x302010u) << "cells outside the new size keep their colours";

    light.SetActive(false);
    EXPECT_FALSE(light.SampleIfShown());
    EXPECT_EQ(sampler.grabs, 3);
}

TEST(ScreenLightTest, UnreadableScreenKeepsTheGrid)
{
    auto owned = std::make_unique<FakeSampler>();
    FakeSampler& sampler = *owned;
    ScreenLight light(std::move(owned));
    light.SetUp(3, 3);
    ASSERT_TRUE(light.SampleOnce());
    sampler.colour = 0x000000;
    sampler.readable = false;
    EXPECT_FALSE(light.SampleOnce());
    EXPECT_EQ(Cell(light.Grid(), 2, 2), 0x302010u);
    sampler.readable = true;
    ASSERT_TRUE(light.SampleOnce());
    EXPECT_EQ(Cell(light.Grid(), 2, 2), 0u) << "a black screen gives black cells";
}

TEST(ScreenLightTest, AnUnchangedScreenKeepsItsCellsAndFollowsTheNewSize)
{
    auto owned = std::make_unique<FakeSampler>();
    FakeSampler& sampler = *owned;
    ScreenLight light(std::move(owned));
    sampler.unchanged = true; // nothing read yet: the first picture is reduced all the same
    light.SetUp(3, 3);
    ASSERT_TRUE(light.SampleOnce());
    EXPECT_EQ(Cell(light.Grid(), 2, 2), 0x302010u);

    sampler.colour = 0xFFFFFF; // not drawn, as far as the sampler tells
    light.SetUp(5, 8);
    ASSERT_TRUE(light.SampleOnce());
    EXPECT_EQ(Cell(light.Grid(), 4, 7), 0x302010u) << "the last cells spread over the new size";
    sampler.unchanged = false;
    ASSERT_TRUE(light.SampleOnce());
    EXPECT_EQ(Cell(light.Grid(), 4, 7), 0xFFFFFFu);
}

// The scaled picture of a sampler that knows which rows changed since its last picture.
class ScaledSampler : public ScreenSampler {
public:
    std::vector<uint32_t> pixels = std::vector<uint32_t>(480 * 270, 0x102030);
    int first = 0;
    int last = 270;

    bool Grab(int, int, Picture& picture) override
    {
        picture = {pixels.data(), 480, 270, 480, false, first, last};
        return true;
    }
};

TEST(ScreenLightTest, AScaledPictureIsReducedOnlyOverTheRowsThatChanged)
{
    auto owned = std::make_unique<ScaledSampler>();
    ScaledSampler& sampler = *owned;
    ScreenLight light(std::move(owned));
    light.SetUp(18, 6);
    sampler.first = 100;
    sampler.last = 101; // the first picture is reduced whole all the same
    ASSERT_TRUE(light.SampleOnce());
    EXPECT_EQ(Cell(light.Grid(), 0, 0), 0x302010u);
    EXPECT_EQ(Cell(light.Grid(), 17, 5), 0x302010u);

    std::fill(sampler.pixels.begin(), sampler.pixels.end(), 0xFFFFFFu);
    sampler.first = 0;
    sampler.last = 45; // the top cell row's rows
    ASSERT_TRUE(light.SampleOnce());
    EXPECT_EQ(Cell(light.Grid(), 0, 0), 0xFFFFFFu);
    EXPECT_EQ(Cell(light.Grid(), 17, 0), 0xFFFFFFu);
    EXPECT_EQ(Cell(light.Grid(), 0, 1), 0x302010u) << "rows the sampler did not name are not read again";
}

} // namespace
} // namespace corvane
