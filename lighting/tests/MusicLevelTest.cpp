#include "lighting/MusicLevel.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

TEST(MusicLevelTest, LevelOfAPacket)
{
    struct Case {
        int16_t sample; // placed ten values before the end
        size_t count;
        float gain;
        int level;
    };
    const Case cases[] = {
        {-32768, 12, 1.0f, 128}, {-32768, 12, 2.0f, 255}, {32767, 10, 1.0f, 127}, {32767, 10, 1.5f, 190},
        {255, 12, 1.0f, 0},      {256, 12, 1.0f, 1},      {-32768, 12, 0.0f, 0},  {-32768, 9, 1.0f, 0},
        {-32768, 0, 1.0f, 0},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> samples(c.count + 1, 0);
        samples.back() = 32767; // beyond the packet: never read
        if (c.count >= 10)
            samples[c.count - 10] = c.sample;
        EXPECT_EQ(MusicLevel::Of(samples.data(), c.count, c.gain), c.level) << c.sample << " x" << c.count << " gain " << c.gain;
    }
    EXPECT_EQ(MusicLevel::Of(nullptr, 0, 1.0f), 0);
}

} // namespace
} // namespace corvane
