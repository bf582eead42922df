// One frame of the music picture with the colour wheel (foreground type 17): analyse 15 ms of
// 48 kHz stereo sound, bring the tables up to date, paint the 256 × 64 image and hand it over.
// The reference kernel is the same frame done the straightforward way: both tables rebuilt cell
// by cell every frame (an atan2 and an HSV per cell) and the image painted column by column.
// The frame must cost at most a twentieth of the reference.
//
// Run: build/<preset>/bench/visualizer_bench   (extra Google Benchmark flags are passed through)
#include "bench/RatioMain.h"
#include "lighting/MusicPalette.h"
#include "lighting/FrequencyAnalyser.h"
#include "lighting/Visualizer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace corvane;

namespace {

// Endless music: every frame's drain gets one packet of 720 stereo frames, then nothing waiting.
class LoopingCapture : public MusicCapture {
public:
    LoopingCapture()
    {
        for (int k = 0; k < 1440; ++k)
            packet_.samples.push_back(0.3f * static_cast<float>(std::sin(k * 0.05) + std::sin(k * 0.31)));
        packet_.frames = 720;
    }
    bool Restart() override { return true; }
    bool Next(Packet& packet) override
    {
        waiting_ = !waiting_;
        if (waiting_)
            packet = packet_;
        else
            packet = {};
        return true;
    }

private:
    Packet packet_;
    bool waiting_ = false;
};

Visualizer::Settings WheelSettings()
{
    Visualizer::Settings settings;
    settings.foreground = 17;
    return settings;
}

void VisualizerFrame(benchmark::State& state)
{
    Visualizer visualizer(std::make_unique<LoopingCapture>());
    visualizer.SetSettings(WheelSettings());
    visualizer.RestartCapture();
    for (auto _ : state)
        visualizer.RenderFrame();
}

void ReferenceFrame(benchmark::State& state)
{
    LoopingCapture capture;
    FrequencyAnalyser analyser;
    const Visualizer::Settings settings = WheelSettings();
    FrequencyAnalyser::Settings analysis;
    analysis.gain = settings.gain;
    auto foreground = std::make_unique<MusicPalette::Table>();
    auto background = std::make_unique<MusicPalette::Table>();
    auto image = std::make_unique<MusicPalette::Table>();
    float hue = 0.0f;
    for (auto _ : state) {
        (void)analyser.Analyse(analysis, &capture);
        if (hue >= 360.0f)
            hue = 0.0f;
        MusicPalette::Fill(settings.background, settings.background_brightness, hue, *background);
        MusicPalette::Fill(settings.foreground, 100, hue, *foreground);
        const auto& levels = analyser.Levels();
        for (int a = 0; a < 256; ++a) {
            for (int i = 0; i < 64; ++i) {
                const size_t k = static_cast<size_t>(i * 256 + a);
                (*image)[k] = levels[static_cast<size_t>(a)] > static_cast<float>(64 - i) / 64.0f ? (*foreground)[k] : (*background)[k];
            }
        }
        hue += 5.0f;
        benchmark::DoNotOptimize(image->data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(VisualizerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReferenceFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return corvane::bench::RunWithRatios(argc, argv, {{"visualiser frame", "VisualizerFrame", "ReferenceFrame", 0.05}});
}
