// The whole live lighting paths at their real rates, as CPU share of one core:
// - music: the level path's capture thread, and a worker pass every 16 ms painting the picture from
//   its capture and sending it as a family A live frame, while another process plays music into a
//   private PulseAudio server;
// - screen: a worker pass every 16 ms sampling the X server of $DISPLAY and sending a live frame,
//   with a still screen, with a corner of it and with all of it changing every 16 ms.
// Each path's figure is our process's CPU plus the server CPU it causes: the server's CPU while
// the path runs minus the server's CPU over as long a window just before, with the same player
// (or nothing) and without us. The server plays the music whether or not we listen, so only the
// difference is ours. The keyboard is the emulator, whose pauses are virtual.
//
// Run: Xvfb :25 -screen 0 1920x1080x24 -nolisten tcp &
//      DISPLAY=:25 build/bench/bench/live_lighting_load [SECONDS] [music|screen] [--shm]
// (--shm: the sound server hands audio over shared memory, as desktop servers do.)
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
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <string>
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

// A music player in a process of its own: CD-format sound (a chord, so every window sees
// something) until it is killed.
pid_t StartPlayer()
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const pa_sample_spec format{PA_SAMPLE_S16NE, 44100, 2};
    int error = 0;
    pa_simple* out = pa_simple_new(nullptr, "player", PA_STREAM_PLAYBACK, nullptr, "music", &format, nullptr, nullptr, &error);
    if (!out)
        _exit(1);
    std::vector<int16_t> chunk(2 * 441);
    for (size_t n = 0;;) {
        for (size_t k = 0; k < chunk.size(); k += 2, ++n) {
            const double t = static_cast<double>(n) / 44100.0;
            const double v = std::sin(2 * std::numbers::pi * 110.0 * t) + std::sin(2 * std::numbers::pi * 440.0 * t) +
                             std::sin(2 * std::numbers::pi * 1760.0 * t);
            chunk[k] = chunk[k + 1] = static_cast<int16_t>(6000.0 * v);
        }
        if (pa_simple_write(out, chunk.data(), chunk.size() * sizeof(int16_t), &error) < 0)
            _exit(1);
    }
}

void StopChild(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

double Percent(double seconds_used, int seconds)
{
    return 100.0 * seconds_used / seconds;
}

// The machine's floor for any path at 60 frames per second: the CPU one thread spends to sleep
// until a 16 ms deadline and wake, doing nothing else (tens of microseconds on a virtual machine,
// a few on bare metal).
void PrintWakeCost()
{
    constexpr int Wakes = 125;
    timespec before{};
    timespec after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    auto deadline = steady_clock::now();
    for (int k = 0; k < Wakes; ++k) {
        deadline += milliseconds(16);
        std::this_thread::sleep_until(deadline);
    }
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    const double us = static_cast<double>(after.tv_sec - before.tv_sec) * 1e6 +
                      static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e3;
    std::printf("a bare timed wake-up here: %.1f us of CPU, so 62.5 per second take %.2f %% of one core\n", us / Wakes,
                us / Wakes * 62.5 / 1e4);
}

// Our threads' CPU over a window, by thread name.
class OwnThreads {
public:
    OwnThreads() : before_(ThreadCpuSeconds("self")) {}
    // Prints each thread's share and answers the whole process's.
    double Print(int seconds) const
    {
        double total = 0;
        std::string parts;
        for (const auto& [name, used] : ThreadCpuSeconds("self")) {
            const auto was = before_.find(name);
            const double delta = used - (was == before_.end() ? 0.0 : was->second);
            total += delta;
            char part[96];
            std::snprintf(part, sizeof(part), "%s%s %.2f %%", parts.empty() ? "" : ", ", name.c_str(), Percent(delta, seconds));
            parts += part;
        }
        std::printf("  this process: %.2f %% of one core (%s)\n", Percent(total, seconds), parts.c_str());
        return Percent(total, seconds);
    }

private:
    std::map<std::string, double> before_;
};

// A server's CPU over `seconds` with nothing of ours running.
double ServerAlone(long server, int seconds)
{
    const double before = ProcessCpuSeconds(server);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return ProcessCpuSeconds(server) - before;
}

void PrintTotal(const char* what, double own, double with_us, double alone, int seconds, double goal)
{
    const double ours = Percent(with_us - alone, seconds);
    std::printf("  %s: %.2f %% while we run, %.2f %% without us, so %.2f %% is ours\n", what,
                Percent(with_us, seconds), Percent(alone, seconds), ours);
    std::printf("  total: %.2f %% of one core (goal: under %.0f %%)\n", own + ours, goal);
}

void MusicPath(int seconds, bool shared_memory, ColourTransfer& transfer, const LayoutState& layout, LightOperations& light)
{
    test::PrivatePulseServer server({"corvane_load"}, shared_memory);
    if (!server.Started()) {
        std::printf("music path: skipped, %s\n", server.Reason().c_str());
        return;
    }
    const pid_t player = StartPlayer();
    std::this_thread::sleep_for(1s);
    const double player_before = ProcessCpuSeconds(player);
    const double alone = ServerAlone(server.Pid(), seconds);
    const double player_alone = ProcessCpuSeconds(player) - player_before;

    CountingView view;
    Visualizer visualizer(std::make_unique<PulseMusicCapture>());
    ScreenLight screen(nullptr);
    LiveEffects effects({visualizer, screen, transfer, view, nullptr});
    MusicLevel level(light, {[&] { return effects.MusicShown(); }, nullptr});
    SoundCapture capture([&](const int16_t* s, size_t count) { (void)level.OnPacket(s, count); });
    effects.SetUpPage(layout);
    visualizer.RestartCapture();
    capture.Start();
    effects.SetPageCurrent(true);
    effects.ShowMusic(LightEffects::MusicControls::FamilyA);
    std::this_thread::sleep_for(500ms);
    const OwnThreads own;
    const double served = ProcessCpuSeconds(server.Pid());
    const double played = ProcessCpuSeconds(player);
    const int frames = RunPasses(effects, layout, seconds);
    std::printf("music path (%d s, %s, %d frames sent):\n", seconds,
                shared_memory ? "audio over shared memory" : "audio over the socket", frames);
    const double own_share = own.Print(seconds);
    const double with_us = ProcessCpuSeconds(server.Pid()) - served;
    std::printf("  player (not counted): %.2f %% while we run, %.2f %% without us\n",
                Percent(ProcessCpuSeconds(player) - played, seconds), Percent(player_alone, seconds));
    PrintTotal("sound server", own_share, with_us, alone, seconds, 1.0);
    capture.Stop();
    StopChild(player);
}

// Keeps the screen changing, as a video would: a 64 × 64 square in the corner (a video in a
// window, at little cost of its own) or the whole screen changes colour every 16 ms. Runs in a
// process of its own until it is killed.
[[noreturn]] void Animate(bool whole_screen)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        _exit(1);
    const int screen = DefaultScreen(display);
    const unsigned width = whole_screen ? static_cast<unsigned>(DisplayWidth(display, screen)) : 64;
    const unsigned height = whole_screen ? static_cast<unsigned>(DisplayHeight(display, screen)) : 64;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, CopyFromParent,
                                        InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);
    for (unsigned long k = 0;; ++k) {
        XSetForeground(display, gc, k % 2 ? 0xFF2020 : 0x20FF20);
        XFillRectangle(display, window, gc, 0, 0, width, height);
        XSync(display, False);
        std::this_thread::sleep_for(16ms);
    }
}

pid_t StartAnimation(bool whole_screen)
{
    const pid_t pid = fork();
    if (pid == 0) {
        char self[] = "/proc/self/exe";
        char corner[] = "--animate-corner";
        char all[] = "--animate-all";
        char* args[] = {self, whole_screen ? all : corner, nullptr};
        execv(self, args);
        _exit(127);
    }
    return pid;
}

void ScreenRun(const char* what, int seconds, long server, ColourTransfer& transfer, const LayoutState& layout)
{
    const double alone = ServerAlone(server, seconds);
    CountingView view;
    Visualizer visualizer(nullptr);
    ScreenLight screen(std::make_unique<X11ScreenSampler>());
    LiveEffects effects({visualizer, screen, transfer, view, nullptr});
    effects.SetUpPage(layout);
    effects.SetPageCurrent(true);
    effects.ShowScreen(true);
    std::this_thread::sleep_for(500ms);
    const int samples = screen.Samples();
    const OwnThreads own;
    const double served = ProcessCpuSeconds(server);
    const int frames = RunPasses(effects, layout, seconds);
    const double with_us = ProcessCpuSeconds(server) - served;
    std::printf("screen path, %s (%d s, %d samples, %d frames sent):\n", what, seconds, screen.Samples() - samples, frames);
    PrintTotal("X server", own.Print(seconds), with_us, alone, seconds, 2.0);
}

void ScreenPath(int seconds, ColourTransfer& transfer, const LayoutState& layout)
{
    Display* display = XOpenDisplay(nullptr);
    for (int k = 0; k < 20 && !display; ++k)
        display = XOpenDisplay(nullptr); // a loaded server refuses now and then
    const long server = XServerPid();
    if (!display || !server) {
        std::printf("screen path: skipped, no local X display\n");
        if (display)
            XCloseDisplay(display);
        return;
    }
    // Something on the screen that is not black, so frames go out.
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, 0x3366CC);
    XClearWindow(display, root);
    XSync(display, False);
    ScreenRun("still screen", seconds, server, transfer, layout);
    for (const bool whole_screen : {false, true}) {
        const pid_t animation = StartAnimation(whole_screen);
        std::this_thread::sleep_for(500ms);
        ScreenRun(whole_screen ? "whole screen changing every 16 ms" : "corner changing every 16 ms", seconds, server,
                  transfer, layout);
        StopChild(animation);
    }
    XCloseDisplay(display);
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 5;
    std::string only;
    bool shared_memory = false;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--shm") == 0)
            shared_memory = true;
        else if (std::strcmp(argv[k], "music") == 0 || std::strcmp(argv[k], "screen") == 0)
            only = argv[k];
        else
            seconds = std::max(1, std::atoi(argv[k]));
    }
    if (argc > 1 && std::strncmp(argv[1], "--animate", 9) == 0)
        Animate(std::strcmp(argv[1], "--animate-all") == 0);
    pthread_setname_np(pthread_self(), "worker");
    VirtualClock clock;
    EmulatedHidBus bus{clock};
    KeyboardDevice device{bus, clock};
    test::ConnectEmulated(bus, device, 100, {0});
    ColourTransfer transfer{device, clock};
    LightOperations light{device, clock};
    const LayoutState layout = FullLayout();
    PrintWakeCost();
    if (only != "screen")
        MusicPath(seconds, shared_memory, transfer, layout, light);
    if (only != "music")
        ScreenPath(seconds, transfer, layout);
    return 0;
}
