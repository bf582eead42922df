/*
 * Checks how MusicLevel turns a packet of 16-bit samples into a level that tops out at 255 under a
 * gain. It also checks how its packet handler, once the shown predicate holds, sends that level to
 * an emulated keyboard on each poll. The first test calls Of directly; the second drives
 * LightOperations over an emulated HID bus and reads the bus transcript back, entry by entry,
 * against the polls made.
 */
#include "lighting/MusicLevel.h"

#include "device/KeyboardDevice.h"
#include "device/LightOperations.h"
#include "device/tests/EmulatedLink.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/VirtualClock.h"

#include <gtest/gtest.h>

#include <atomic>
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
    // The one value read sits at count - 10: -32768 gives 128 at gain 1 and saturates at 255 at
    // gain 2, 256 gives 1 while 255 gives 0, and counts under ten give 0 whatever the sample.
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
    // A null packet of zero samples is silence, not an error.
    EXPECT_EQ(MusicLevel::Of(nullptr, 0, 1.0f), 0);
}

// The handler on the capture thread's side, against a family B keyboard on the cable.
TEST(MusicLevelTest, HandlerSendsOneLevelPerPollWhileShown)
{
    VirtualClock clock;
    EmulatedHidBus bus{clock};
    KeyboardDevice device{bus, clock};
    test::ConnectEmulated(bus, device, 201, {0});
    LightOperations light{device, clock};
    std::atomic<bool> shown{false};
    std::vector<uint32_t> painted;
    MusicLevel level(light, {[&] { return shown.load(); }, [&](uint32_t colour) { painted.push_back(colour); }});
    level.SetEffect(3);

    std::vector<int16_t> loud(12, 0);
    loud[2] = -32768;
    // Until the shown predicate returns true, OnPacket returns -1 and sends nothing.
    EXPECT_EQ(level.OnPacket(loud.data(), loud.size()), -1) << "no music mode on the lighting page";
    EXPECT_TRUE(bus.GetTranscript().Entries().empty());

    shown = true;
    const std::vector<int16_t> short_packet(9, -32768);
    struct Poll {
        const int16_t* samples;
        size_t count;
        float gain;
        int level;
    };
    const Poll polls[] = {
        {loud.data(), loud.size(), 1.0f, 128},
        {loud.data(), loud.size(), 2.0f, 255},                   // limited
        {loud.data(), loud.size(), 0.0f, 0},                     // sensitivity slider at 0
        {short_packet.data(), short_packet.size(), 2.0f, 0},     // fewer than ten values: silence
        {nullptr, 0, 2.0f, 0},                                   // nothing captured in this period
    };
    for (const Poll& p : polls) {
        level.SetGain(p.gain);
        EXPECT_EQ(level.OnPacket(p.samples, p.count), p.level);
    }
    const auto entries = bus.GetTranscript().Entries();
    // One bus entry per poll, polls at level 0 included, so silence is sent rather than skipped.
    ASSERT_EQ(entries.size(), std::size(polls));
    for (size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(Transcript::Format(entries[k]).substr(0, 4), "cmd0");
        EXPECT_EQ(entries[k].pause_ms, 0) << "the level goes out without the feature reports' lead pause";
        // Only the sixth and seventh bytes vary with the test: the effect from SetEffect and this
        // poll's level.
        const std::vector<uint8_t> want = {0x07, 0x23, 0x45, 0x67, 0x89, 3, static_cast<uint8_t>(polls[k].level), 0x00};
        ASSERT_GE(entries[k].bytes.size(), 8u);
        EXPECT_EQ(std::vector<uint8_t>(entries[k].bytes.begin(), entries[k].bytes.begin() + 8), want) << k;
    }
    EXPECT_EQ(painted, std::vector<uint32_t>{0xFFFF00}) << "the view turns cyan once per showing";
}

} // namespace
} // namespace corvane
