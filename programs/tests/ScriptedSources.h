#pragma once

#include "app/LiveSources.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace corvane::test {

// The picture path's capture: a steady tone while `playing`, else silence (samples of 0).
class ScriptedMusic : public MusicCapture {
public:
    std::atomic<bool> playing{false};
    std::atomic<int> restarts{0};

    bool Restart() override
    {
        ++restarts;
        return true;
    }
    bool Next(Packet& packet) override
    {
        // One packet a poll, then nothing waiting, which ends the analyser's drain.
        pending_ = !pending_;
        packet.samples.clear();
        packet.frames = 0;
        if (!pending_)
            return true;
        const double amplitude = playing ? 0.3 : 0.0;
        for (int slot = 0; slot < 256; ++slot) {
            const auto v = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * slot / 16.0));
            packet.samples.insert(packet.samples.end(), 4, v); // four channels' worth per history slot
        }
        packet.frames = static_cast<int>(packet.samples.size());
        return true;
    }

private:
    bool pending_ = false;
};

// The screen: one colour everywhere (0xRRGGBB).
class ScriptedScreen : public ScreenSampler {
public:
    std::atomic<uint32_t> colour{0};

    bool Grab(int width, int height, Picture& picture) override
    {
        pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour.load());
        picture = {pixels_.data(), width, height, width};
        return true;
    }

private:
    std::vector<uint32_t> pixels_;
};

// What the main window under test hears and sees: never the machine's sound server or display.
// The two stay reachable here after Take hands them to the window.
struct ScriptedSources {
    std::unique_ptr<ScriptedMusic> ownMusic = std::make_unique<ScriptedMusic>();
    std::unique_ptr<ScriptedScreen> ownScreen = std::make_unique<ScriptedScreen>();
    ScriptedMusic* music = ownMusic.get();
    ScriptedScreen* screen = ownScreen.get();

    LiveSources Take()
    {
        LiveSources sources;
        sources.music = std::move(ownMusic);
        sources.screen = std::move(ownScreen);
        sources.level_capture = false;
        return sources;
    }
};

} // namespace corvane::test
