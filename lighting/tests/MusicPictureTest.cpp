#include "lighting/RealFft.h"
#include "lighting/FrequencyAnalyser.h"
#include "lighting/Visualizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <deque>
#include <memory>
#include <numbers>
#include <random>

namespace corvane {
namespace {

// A capture that hands out prepared packets, then reports nothing waiting (or a failure).
class ScriptedCapture : public MusicCapture {
public:
    std::deque<Packet> packets;
    bool fail_when_empty = false;
    int restarts = 0;
    int reads = 0;

    bool Restart() override
    {
        ++restarts;
        return true;
    }
    bool Next(Packet& packet) override
    {
        ++reads;
        if (packets.empty()) {
            packet = {};
            return !fail_when_empty;
        }
        packet = packets.front();
        packets.pop_front();
        return true;
    }
};

// A mono tone with `period` history slots per cycle: four equal floats per slot.
MusicCapture::Packet Tone(int period, int slots, float amplitude)
{
    MusicCapture::Packet packet;
    for (int slot = 0; slot < slots; ++slot) {
        const float v = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * slot / period));
        for (int k = 0; k < 4; ++k)
            packet.samples.push_back(v);
    }
    packet.frames = static_cast<int>(packet.samples.size());
    return packet;
}

TEST(MusicPictureTest, RealFftMatchesTheDirectTransform)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::array<float, 512> w;
    for (float& x : w)
        x = value(random);
    const std::array<float, 512> input = w;
    RealFft512(w);
    const auto dft = [&](int k) {
        std::complex<double> sum;
        for (int n = 0; n < 512; ++n)
            sum += static_cast<double>(input[static_cast<size_t>(n)]) * std::polar(1.0, -2.0 * std::numbers::pi * k * n / 512);
        return sum / 512.0;
    };
    EXPECT_NEAR(w[0], dft(0).real(), 1e-5);
    EXPECT_NEAR(w[1], dft(256).real(), 1e-5);
    for (int k = 1; k < 256; ++k) {
        EXPECT_NEAR(w[static_cast<size_t>(2 * k)], dft(k).real(), 1e-5) << k;
        EXPECT_NEAR(w[static_cast<size_t>(2 * k + 1)], dft(k).imag(), 1e-5) << k;
    }
}

TEST(MusicPictureTest, ToneLightsItsBinAndSilenceDecaysToTheFloor)
{
    FrequencyAnalyser analyser;
    ScriptedCapture capture;
    capture.packets.push_back(Tone(16, 256, 0.02f)); // bin 16: columns 64..67
    FrequencyAnalyser::Settings settings;
    settings.smoothing = 2; // none, to see the bins themselves
    ASSERT_TRUE(analyser.Analyse(settings, &capture));
    EXPECT_EQ(capture.reads, 2); // the packet, then "nothing waiting" ends the drain
    const auto& s = analyser.BandLevels();
    const size_t peak = static_cast<size_t>(std::max_element(s.begin(), s.end()) - s.begin());
    EXPECT_EQ(peak / 4, 16u);
    EXPECT_EQ(s[64], s[67]);
    EXPECT_GT(s[64], 0.1f);
    EXPECT_EQ(analyser.Levels()[65], s[65]); // temporal factor 1

    // Without capture the history stays, so each frame keeps the same peak: decay never goes
    // below what the unchanged history gives. With the tone gone (silence pushed), it decays.
    capture.packets.push_back(Tone(16, 256, 0.0f));
    float previous = s[64];
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_TRUE(analyser.Analyse(settings, &capture));
        EXPECT_LE(s[64], previous * 0.8f + 1e-6f);
        previous = s[64];
    }
    EXPECT_LT(previous, 0.001f);
}

TEST(MusicPictureTest, FailedReadOrShortPacketEndsTheDrain)
{
    FrequencyAnalyser analyser;
    ScriptedCapture capture;
    capture.fail_when_empty = true;
    capture.packets.push_back({{0.5f, 0.5f, 0.5f}, 3}); // three floats: nothing to average
    EXPECT_FALSE(analyser.Analyse({}, &capture));
    EXPECT_EQ(capture.reads, 2);
    for (float level : analyser.Levels())
        EXPECT_EQ(level, 0.0f);
    EXPECT_TRUE(analyser.Analyse({}, nullptr)); // no capture: analysis goes on, silently
}

TEST(MusicPictureTest, SmoothingModeOneAveragesNeighbours)
{
    FrequencyAnalyser analyser;
    ScriptedCapture capture;
    capture.packets.push_back(Tone(16, 256, 0.02f));
    FrequencyAnalyser::Settings raw;
    raw.smoothing = 2;
    FrequencyAnalyser smoothed;
    ScriptedCapture same;
    same.packets = capture.packets;
    ASSERT_TRUE(analyser.Analyse(raw, &capture));
    ASSERT_TRUE(smoothed.Analyse({}, &same));
    const auto& r = analyser.BandLevels();
    const auto& s = smoothed.BandLevels();
    // Column 0 is the mean of columns 0..8 of the raw bins; the peak is spread and lowered.
    float first = 0.0f;
    for (int k = 0; k <= 8; ++k)
        first += r[static_cast<size_t>(k)];
    EXPECT_NEAR(s[0], first / 9.0f, 1e-6);
    EXPECT_LT(s[65], r[65]);
    EXPECT_GT(s[60], r[60]);
}

TEST(MusicPictureTest, PaintFollowsTheRowRuleAndTheBassBar)
{
    auto foreground = std::make_unique<Visualizer::Image>();
    auto background = std::make_unique<Visualizer::Image>();
    auto image = std::make_unique<Visualizer::Image>();
    foreground->fill(1);
    background->fill(2);
    std::array<float, FrequencyAnalyser::Bands> levels;
    levels.fill(0.5f);
    Visualizer::Paint(levels, *foreground, *background, *image);
    const auto at = [&](int a, int row) { return (*image)[static_cast<size_t>(row * 256 + a)]; };
    EXPECT_EQ(at(10, 32), 2u); // 0.5 is not above 32/64
    EXPECT_EQ(at(10, 33), 1u);
    EXPECT_EQ(at(10, 63), 1u);
    // Row 0: 0.45 > d / 128 for d up to 57, i.e. columns 70..185.
    EXPECT_EQ(at(69, 0), 2u);
    EXPECT_EQ(at(70, 0), 1u);
    EXPECT_EQ(at(185, 0), 1u);
    EXPECT_EQ(at(186, 0), 2u);
}

TEST(MusicPictureTest, HueAdvancesAndWrapsAndSettingsApplyOnTheNextFrame)
{
    Visualizer visualizer(std::make_unique<ScriptedCapture>());
    visualizer.SetHue(355.0f);
    visualizer.RenderFrame();
    EXPECT_EQ(visualizer.Hue(), 360.0f);
    visualizer.RenderFrame(); // 360 wraps to 0 before the tables are built
    EXPECT_EQ(visualizer.Hue(), 5.0f);

    Visualizer::Settings settings;
    settings.foreground = 1;
    settings.background = 2;
    settings.background_brightness = 50;
    visualizer.SetSettings(settings);
    visualizer.RenderFrame();
    auto image = std::make_unique<Visualizer::Image>();
    visualizer.CopyImage(*image);
    EXPECT_EQ((*image)[63 * 256], 0x00007Eu); // silence: the background, red at brightness 50
}

} // namespace
} // namespace corvane
