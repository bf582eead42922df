// One screen colour sample on the X server of $DISPLAY (run it on a 1920 × 1080 Xvfb): the
// server scales the screen to 480 × 270 with XRender, the small image comes over shared memory
// and is reduced to the 18 × 6 cells. The reference kernel grabs the whole screen with a plain
// XGetImage and does the whole reduction on the CPU. The time of each sample is CPU time: this
// process's plus the X server's (from its lock file's pid and /proc/PID/task/*/schedstat), since
// most of a grab's cost is the server's. The sample must cost at most a twentieth of the reference.
// ScreenSampleAllChanged is the sample while a video fills the screen: before each one the whole
// screen is painted (outside the timing), and the sampler reads what the server reports drawn.
//
// Run: Xvfb :25 -screen 0 1920x1080x24 -nolisten tcp &  DISPLAY=:25 build/<preset>/bench/screen_sample_bench
#include "bench/ProcessCpu.h"
#include "bench/RatioMain.h"
#include "lighting/ScreenLight.h"
#include "platform/screen/X11ScreenSampler.h"

#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <memory>
#include <thread>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Seconds of CPU this process and the X server have used.
double Cpu(long server)
{
    return OwnCpuSeconds() + (server > 0 ? ProcessCpuSeconds(server) : 0.0);
}

// The first sample, false (and the benchmark skipped) without a display.
bool Started(benchmark::State& state, ScreenLight& light)
{
    light.SetUp(18, 6);
    for (int k = 0; k < 40; ++k) {
        if (light.SampleOnce())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a loaded server refuses now and then
    }
    state.SkipWithError("no X display: set DISPLAY to a 1920 x 1080 Xvfb");
    return false;
}

void Sample(benchmark::State& state, X11ScreenSampler::Path path)
{
    // Every sample reads the screen, as if it changed all the time.
    ScreenLight light(std::make_unique<X11ScreenSampler>(X11ScreenSampler::Options{"", path, false}));
    if (!Started(state, light))
        return;
    const long server = XServerPid();
    if (server == 0)
        state.SetLabel("X server's time not counted");
    for (auto _ : state) {
        const double before = Cpu(server);
        benchmark::DoNotOptimize(light.SampleOnce());
        state.SetIterationTime(Cpu(server) - before);
    }
}

void ScreenSample(benchmark::State& state)
{
    Sample(state, X11ScreenSampler::Path::Render);
}

void ScreenSampleAllChanged(benchmark::State& state)
{
    ScreenLight light(std::make_unique<X11ScreenSampler>());
    if (!Started(state, light))
        return;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("the painting connection was refused");
        return;
    }
    const long server = XServerPid();
    const int screen = DefaultScreen(display);
    GC gc = XCreateGC(display, RootWindow(display, screen), 0, nullptr);
    unsigned long colour = 0x204060;
    for (auto _ : state) {
        colour ^= 0xFFFFFF;
        XSetForeground(display, gc, colour);
        XFillRectangle(display, RootWindow(display, screen), gc, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                       static_cast<unsigned>(DisplayHeight(display, screen)));
        XSync(display, False);
        const double before = Cpu(server);
        benchmark::DoNotOptimize(light.SampleOnce());
        state.SetIterationTime(Cpu(server) - before);
    }
    XFreeGC(display, gc);
    XCloseDisplay(display);
}

// The full screen over shared memory and the reduction on the CPU, for a server without XRender.
void ScreenSampleWithoutRender(benchmark::State& state)
{
    Sample(state, X11ScreenSampler::Path::SharedFull);
}

void ReferenceSample(benchmark::State& state)
{
    Sample(state, X11ScreenSampler::Path::PlainFull);
}

BENCHMARK(ScreenSample)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenSampleAllChanged)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ScreenSampleWithoutRender)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ReferenceSample)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return corvane::bench::RunWithRatios(argc, argv,
                                         {{"screen sample, X server included", "ScreenSample", "ReferenceSample", 0.05, true},
                                          {"screen sample while all of it changes, X server included",
                                           "ScreenSampleAllChanged", "ReferenceSample", 0.05, true},
                                          {"screen sample without XRender, X server included", "ScreenSampleWithoutRender",
                                           "ReferenceSample", 1.0, true}});
}
