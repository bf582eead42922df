// The whole live lighting paths at their real rates, as CPU share of one core: the music path
// (the level path's capture thread, the picture's capture, analyser and render thread, and a
// worker pass every 16 ms sending a family A live frame) with a tone playing on a private
// PulseAudio server, and the screen path (sampling at 60 per second and a live frame per pass)
// on the X server of $DISPLAY. The servers' CPU is printed beside ours. The keyboard is the
// emulator, whose pauses are virtual.
//
// Run: Xvfb :25 -screen 0 1920x1080x24 -nolisten tcp &  DISPLAY=:25 build/<preset>/bench/live_lighting_load [SECONDS]
#include "bench/ProcessCpu.h"
#include "catalogue/LayoutState.h"
#include "device/KeyboardDevice.h"
#include "device/LightOperations.h"
#include "device/tests/EmulatedLink.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/VirtualClock.h"
#include "lighting/LightKeyboardView.h"
#include "lighting/LiveEffects.h"
#include "lighting/MusicLevel.h"
#include "lighting/PulseMusicCapture.h"
#include "lighting/ScreenLight.h"
#include "platform/audio/SoundCapture.h"
#include "platform/screen/X11ScreenSampler.h"
#include "testsupport/PrivatePulseServer.h"

#include <X11/Xlib.h>
#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <thread>

using namespace corvane;
using namespace corvane::bench;
using namespace std::chrono;

namespace {

class CountingView : public LightKeyboardView {
public:
    void SetKeyboardCtrlMode(int) override {}
    void SetLightSpeed(int) override {}
    void SetLightModeColor(int, uint32_t) override {}
    void SetCustomColor(uint32_t) override {}
    void EnableFrameSelect(bool) override {}
    void SetKeyColor(int code, uint32_t colour) override { colours_[code] = colour; }
    void Repaint() override {}
    std::vector<KeyColour> GetKeyItems() override
    {
        std::vector<KeyColour> items;
        for (const auto& [code, colour] : colours_)
            items.push_back({code, colour});
        return items;
    }

private:
    std::map<int, uint32_t> colours_;
};

// A keyboard of the 104-key shape: 6 rows of 21 columns, one LED each.
LayoutState FullLayout()
{
    LayoutState layout;
    layout.device_type = 100;
    layout.row_count = 6;
    layout.col_count = 21;
    int code = 4;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 21 && code < 120; ++j, ++code) {
            layout.matrix[static_cast<size_t>(i)][static_cast<size_t>(j)] = static_cast<uint8_t>(code);
            layout.lighting_index[code] = code - 4;
        }
    }
    return layout;
}

// Worker passes on fixed 16 ms deadlines for `seconds`; answers the frames sent.
int RunPasses(LiveEffects& effects, const LayoutState& layout, int seconds)
{
    int sent = 0;
    auto deadline = steady_clock::now();
    const auto end = deadline + std::chrono::seconds(seconds);
    while (steady_clock::now() < end) {
        sent += effects.IdlePass(layout, 0) ? 1 : 0;
        deadline += milliseconds(16);
        std::this_thread::sleep_until(deadline);
    }
    return sent;
}

void PrintShare(const char* what, double own, double server, const char* server_name, int seconds, int frames)
{
    std::printf("%s: %.2f %% of one core in this process, %.2f %% in the %s, %d frames sent in %d s\n", what,
                100.0 * own / seconds, 100.0 * server / seconds, server_name, frames, seconds);
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    VirtualClock clock;
    EmulatedHidBus bus{clock};
    KeyboardDevice device{bus, clock};
    test::ConnectEmulated(bus, device, 100, {0});
    ColourTransfer transfer{device, clock};
    LightOperations light{device, clock};
    CountingView view;
    const LayoutState layout = FullLayout();

    {
        test::PrivatePulseServer server({"corvane_load"});
        if (!server.Started()) {
            std::printf("music path: skipped, %s\n", server.Reason().c_str());
        } else {
            std::atomic<bool> playing{true};
            std::thread tone([&] {
                const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32NE, 48000, 2};
                int error = 0;
                pa_simple* out = pa_simple_new(nullptr, "load", PA_STREAM_PLAYBACK, nullptr, "tone", &sampleFormat, nullptr, nullptr, &error);
                std::vector<float> chunk(960);
                size_t n = 0;
                while (out && playing) {
                    for (size_t k = 0; k < chunk.size(); k += 2, ++n)
                        chunk[k] = chunk[k + 1] = 0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(n) / 48000.0));
                    if (pa_simple_write(out, chunk.data(), chunk.size() * sizeof(float), &error) < 0)
                        break;
                }
                if (out)
                    pa_simple_free(out);
            });
            Visualizer visualizer(std::make_unique<PulseMusicCapture>());
            ScreenLight screen(nullptr);
            LiveEffects effects({visualizer, screen, transfer, view, nullptr});
            MusicLevel level(light, {[&] { return effects.MusicShown(); }, nullptr});
            SoundCapture capture([&](const int16_t* s, size_t count) { (void)level.OnPacket(s, count); });
            effects.SetUpPage(layout);
            visualizer.RestartCapture();
            visualizer.StartRender();
            capture.Start();
            effects.SetPageCurrent(true);
            effects.ShowMusic(LightEffects::MusicControls::FamilyA);
            std::this_thread::sleep_for(500ms);
            const double own = OwnCpuSeconds();
            const double served = ProcessCpuSeconds(server.Pid());
            const int frames = RunPasses(effects, layout, seconds);
            const double own_used = OwnCpuSeconds() - own;
            const double server_used = ProcessCpuSeconds(server.Pid()) - served;
            capture.Stop();
            visualizer.Stop();
            playing = false;
            tone.join();
            PrintShare("music path", own_used, server_used, "sound server (tone player included)", seconds, frames);
        }
    }

    Display* display = XOpenDisplay(nullptr);
    for (int k = 0; k < 20 && !display; ++k)
        display = XOpenDisplay(nullptr); // a loaded server refuses now and then
    if (!display) {
        std::printf("screen path: skipped, no X display\n");
        return 0;
    }
    // Something on the screen that is not black, so frames go out.
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, 0x3366CC);
    XClearWindow(display, root);
    XSync(display, False);
    {
        Visualizer visualizer(nullptr);
        ScreenLight screen(std::make_unique<X11ScreenSampler>());
        LiveEffects effects({visualizer, screen, transfer, view, nullptr});
        effects.SetUpPage(layout);
        effects.SetPageCurrent(true);
        effects.ShowScreen(true);
        std::this_thread::sleep_for(500ms);
        const long server = XServerPid();
        const double own = OwnCpuSeconds();
        const double served = server ? ProcessCpuSeconds(server) : 0;
        const int frames = RunPasses(effects, layout, seconds);
        const double own_used = OwnCpuSeconds() - own;
        const double server_used = server ? ProcessCpuSeconds(server) - served : 0;
        std::printf("screen path: %d samples\n", screen.Samples());
        PrintShare("screen path", own_used, server_used, server ? "X server" : "X server (not found, not counted)", seconds, frames);
    }
    XCloseDisplay(display);
    return 0;
}
