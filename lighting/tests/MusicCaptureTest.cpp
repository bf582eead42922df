// The capture of both music paths against a PulseAudio server the test starts itself.
#include "lighting/FrequencyAnalyser.h"
#include "lighting/MusicLevel.h"
#include "lighting/PulseMusicCapture.h"
#include "platform/audio/SoundCapture.h"
#include "testsupport/PrivatePulseServer.h"

#include <gtest/gtest.h>

#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// Plays a 997 Hz sine at half scale (not a whole number of cycles per 10 ms packet, so the level samples every phase) into one sink until it is destroyed.
class TonePlayer {
public:
    explicit TonePlayer(const std::string& sink) : thread_([this, sink] { Play(sink); }) {}
    ~TonePlayer()
    {
        stop_ = true;
        thread_.join();
    }
    bool Failed() const { return failed_; }

private:
    void Play(const std::string& sink)
    {
        const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32NE, 44100, 1};
        int error = 0;
        pa_simple* out = pa_simple_new(nullptr, "tone", PA_STREAM_PLAYBACK, sink.c_str(), "tone", &sampleFormat, nullptr,
                                       nullptr, &error);
        if (!out) {
            failed_ = true;
            return;
        }
        std::vector<float> chunk(441);
        size_t n = 0;
        while (!stop_) {
            for (float& v : chunk)
                v = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 997.0 * static_cast<double>(n++) / 44100.0));
            if (pa_simple_write(out, chunk.data(), chunk.size() * sizeof(float), &error) < 0) {
                failed_ = true;
                break;
            }
        }
        pa_simple_free(out);
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::thread thread_;
};

// Records the levels the capture thread computes.
struct LevelLog {
    std::mutex lock;
    std::vector<int> levels;
    std::vector<size_t> counts; // samples per poll, 0 for a poll that found none

    SoundCapture::Handler Handler()
    {
        return [this](const int16_t* samples, size_t count) {
            std::lock_guard guard(lock);
            levels.push_back(MusicLevel::Of(samples, count, 1.0f));
            counts.push_back(samples ? count : 0);
        };
    }
    // The polls from `from` on that found no samples.
    size_t EmptySince(size_t from)
    {
        std::lock_guard guard(lock);
        return static_cast<size_t>(std::count(counts.begin() + static_cast<std::ptrdiff_t>(std::min(from, counts.size())), counts.end(), 0u));
    }
    // The largest level of the packets from `from` on.
    int MaxSince(size_t from)
    {
        std::lock_guard guard(lock);
        int max = -1;
        for (size_t k = from; k < levels.size(); ++k)
            max = std::max(max, levels[k]);
        return max;
    }
    size_t Count()
    {
        std::lock_guard guard(lock);
        return levels.size();
    }
};

// Waits until `done` holds, checking every 20 ms.
template <typename Done>
bool WaitFor(Done done, std::chrono::milliseconds limit = 10s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Runs the analyser at its frame rate until the loudest band passes `floor` or the time is up;
// answers the loudest band of the last frame.
float LoudestBand(FrequencyAnalyser& analyser, MusicCapture& capture, float floor, std::chrono::milliseconds limit)
{
    float loudest = 0.0f;
    WaitFor(
        [&] {
            (void)analyser.Analyse({}, &capture);
            loudest = *std::max_element(analyser.Levels().begin(), analyser.Levels().end());
            return loudest > floor;
        },
        limit);
    return loudest;
}

#define START_SERVER(server)                                                                                           \
    if (!(server).Started())                                                                                           \
    GTEST_SKIP() << "no private PulseAudio server: " << (server).Reason()

TEST(MusicCaptureTest, LevelPathHearsSilenceThenTheTone)
{
    test::PrivatePulseServer server({"corvane_a"});
    START_SERVER(server);
    LevelLog log;
    SoundCapture capture(log.Handler());
    capture.SetPeriod(20ms);
    capture.Start();
    ASSERT_TRUE(WaitFor([&] { return log.Count() >= 5; })) << "no packets polled";
    EXPECT_TRUE(capture.Capturing());
    EXPECT_EQ(log.MaxSince(0), 0) << "the null sink plays silence";

    const size_t before = log.Count();
    TonePlayer tone("corvane_a");
    // Half scale: |s| up to 16384, so level up to 64; the sample at count - 10 lands anywhere on the sine.
    EXPECT_TRUE(WaitFor([&] { return log.MaxSince(before) >= 56; })) << "largest level " << log.MaxSince(before);
    EXPECT_LE(log.MaxSince(before), 64);
    EXPECT_FALSE(tone.Failed());
    capture.Stop();
    EXPECT_FALSE(capture.Capturing());
}

TEST(MusicCaptureTest, EveryPollFindsSoundWhenThePeriodGrows)
{
    test::PrivatePulseServer server({"corvane_a"});
    START_SERVER(server);
    TonePlayer tone("corvane_a");
    LevelLog log;
    SoundCapture capture(log.Handler());
    capture.SetPeriod(20ms);
    capture.Start();
    // The server takes a moment to play at the stream's pace.
    ASSERT_TRUE(WaitFor([&] { return log.Count() > 0 && log.EmptySince(log.Count() - 1) == 0; })) << "no sound heard";
    // The server gathers sound for longer pieces now; each poll must still find some.
    capture.SetPeriod(150ms);
    std::this_thread::sleep_for(400ms);
    const size_t from = log.Count();
    ASSERT_TRUE(WaitFor([&] { return log.Count() >= from + 8; }));
    EXPECT_EQ(log.EmptySince(from), 0u);
    EXPECT_FALSE(tone.Failed());
}

TEST(MusicCaptureTest, PictureDrainTakesWhatWaitsInOneRead)
{
    test::PrivatePulseServer server({"corvane_a"});
    START_SERVER(server);
    TonePlayer tone("corvane_a");
    PulseMusicCapture capture;
    ASSERT_TRUE(capture.Restart());
    MusicCapture::Packet packet;
    ASSERT_TRUE(WaitFor([&] { return capture.Next(packet) && packet.frames > 0; })) << "no sound heard";
    // Everything waiting came in that read: the drain's next call ends it at once.
    ASSERT_TRUE(capture.Next(packet));
    EXPECT_EQ(packet.frames, 0);
    // Sound that arrives later goes into the next frame's drain.
    EXPECT_TRUE(WaitFor([&] { return capture.Next(packet) && packet.frames > 0; }, 2s));
}

TEST(MusicCaptureTest, PictureBandsRiseWithTheToneAndFollowTheDefaultSink)
{
    test::PrivatePulseServer server({"corvane_a", "corvane_b"});
    START_SERVER(server);
    ASSERT_TRUE(server.Pactl("set-default-sink corvane_a"));
    PulseMusicCapture capture;
    ASSERT_TRUE(capture.Restart());
    LevelLog log;
    SoundCapture level(log.Handler());
    level.SetPeriod(20ms);
    level.Start();

    FrequencyAnalyser analyser;
    EXPECT_LT(LoudestBand(analyser, capture, 0.05f, 300ms), 0.05f) << "silence on the default sink";

    TonePlayer tone("corvane_b");
    EXPECT_LT(LoudestBand(analyser, capture, 0.05f, 500ms), 0.05f) << "the tone plays on another sink";

    ASSERT_TRUE(server.Pactl("set-default-sink corvane_b"));
    EXPECT_GT(LoudestBand(analyser, capture, 0.5f, 10s), 0.5f) << "the picture follows the new default sink";

    // The level path keeps the sink it started on.
    const size_t after = log.Count();
    ASSERT_TRUE(WaitFor([&] { return log.Count() >= after + 10; }));
    EXPECT_EQ(log.MaxSince(after), 0);
}

TEST(MusicCaptureTest, NoServerMeansNoCaptureAndNoPackets)
{
    test::TempFolder folder("nopulse");
    setenv("PULSE_SERVER", ("unix:" + (folder / "none").string()).c_str(), 1);
    PulseMusicCapture picture;
    EXPECT_FALSE(picture.Restart());
    MusicCapture::Packet packet;
    EXPECT_FALSE(picture.Next(packet));

    LevelLog log;
    SoundCapture level(log.Handler());
    level.Start();
    level.Stop(); // joins a thread that ended by itself, or stops it
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_FALSE(level.Capturing());
    unsetenv("PULSE_SERVER");
}

} // namespace
} // namespace corvane
