/*
 * Tests MusicLayer, which keeps music layer rows in a temporary store, shows them on the page
 * controls, hands their settings to the Visualizer and passes the level-path controls to a
 * callback. The fixture's WatchingClock records each pause the layer takes and whether the picture
 * was being painted during it. A separate VirtualClock drives the emulated device. The constructor
 * makes the lighting page current with family A music shown, so layer changes can restart the
 * picture.
 */
#include "lighting/MusicLayer.h"

#include "catalogue/LayoutState.h"
#include "device/KeyboardDevice.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/VirtualClock.h"
#include "lighting/LiveEffects.h"
#include "lighting/MusicLayerView.h"
#include "lighting/ScreenLight.h"
#include "lighting/tests/FakeLightViews.h"
#include "testsupport/TempStore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// Records the four values last shown. The reset shows 0, 60, 0, 100, and the getters return fields
// the test sets directly.
class FakeMusicControls : public MusicLayerView {
public:
    void ResetPictureControls() override { shown = {0, 60, 0, 100}; }
    void ShowPictureSettings(int foreground, int amplitude, int background, int brightness) override
    {
        shown = {foreground, amplitude, background, brightness};
    }
    int MusicEffect() override { return effect; }
    int Sensitivity() override { return sensitivity; }
    int Rhythm() override { return rhythm; }

    std::array<int, 4> shown{};
    int effect = 1;
    int sensitivity = 50;
    int rhythm = 0;
};

// Notes each pause and whether the picture was being painted during it.
class WatchingClock : public Clock {
public:
    Visualizer* visualizer = nullptr;
    std::vector<bool> active_in_pause;
    std::vector<Millis> pauses;

    Millis Now() override { return now_; }
    // Records the pause length as deadline minus now and whether the visualizer was active. It
    // then jumps time forward without sleeping and never moves it backward.
    void SleepUntil(Millis deadline) override
    {
        active_in_pause.push_back(visualizer && visualizer->Active());
        pauses.push_back(deadline - now_);
        now_ = std::max(now_, deadline);
    }
    // Never blocks: it adds the full timeout and checks ready once.
    bool WaitFor(std::condition_variable&, std::unique_lock<std::mutex>&, Millis timeout,
                 const std::function<bool()>& ready) override
    {
        now_ += timeout;
        return ready();
    }
    bool IsVirtual() const override { return true; }

private:
    Millis now_{0};
};

class MusicLayerTest : public ::testing::Test {
protected:
    MusicLayerTest()
    {
        clock.visualizer = &visualizer;
        layout.device_type = 100;
        layout.row_count = 1;
        layout.col_count = 1;
        effects.SetPageCurrent(true);
        effects.ShowMusic(LightEffects::MusicControls::FamilyA);
    }

    // A missing row fails the expectation but still returns a default record.
    MusicLayerRecord Row1()
    {
        MusicLayerRecord row;
        EXPECT_TRUE(temp.store.GetMusicLayer(1, row));
        return row;
    }

    test::TempStore temp;
    WatchingClock clock;
    VirtualClock device_clock;
    EmulatedHidBus bus{device_clock};
    KeyboardDevice device{bus, device_clock};
    ColourTransfer transfer{device, device_clock};
    test::FakeLightKeyboard view{{}};
    test::FakeTexts texts;
    FakeMusicControls controls;
    Visualizer visualizer{nullptr};
    ScreenLight screen{nullptr};
    LiveEffects effects{{visualizer, screen, transfer, view, nullptr}};
    std::vector<std::tuple<int, float, long long>> levels;
    // Each call logs the effect, the gain and the period in milliseconds, for ApplyLevelControls
    // to be checked.
    MusicLayer layer{{temp.store, clock, texts, controls, visualizer, effects,
                      [this](int e, float g, std::chrono::milliseconds p) { levels.emplace_back(e, g, p.count()); }}};
    LayoutState layout;
};

TEST_F(MusicLayerTest, FirstSetUpAddsTheLayerAndHandsItToThePicture)
{
    // A fresh store gets a single layer named T101 1. Its foreground mode is 17 on an RGB keyboard
    // and 1 otherwise.
    for (const bool rgb : {true, false}) {
        test::TempStore fresh;
        MusicLayer other{{fresh.store, clock, texts, controls, visualizer, effects, nullptr}};
        layout.rgb_keyboard = rgb;
        other.SetUpPage(layout);
        MusicLayerRecord row;
        ASSERT_TRUE(fresh.store.GetMusicLayer(fresh.store.GetSelectedMusicLayer(), row));
        EXPECT_EQ(row.name, tarn::CString(L"T101 1"));
        EXPECT_EQ(row.foremode, rgb ? 17 : 1);
        // The amplitude control shows the stored value divided by 5, while the visualizer gain
        // takes the stored value unscaled.
        EXPECT_EQ(controls.shown, (std::array<int, 4>{rgb ? 17 : 1, row.fore_amplitude / 5, 0, 100}));
        const Visualizer::Settings settings = visualizer.CurrentSettings();
        EXPECT_EQ(settings.foreground, row.foremode);
        EXPECT_EQ(settings.gain, static_cast<float>(row.fore_amplitude));
        other.SetUpPage(layout);
        EXPECT_EQ(fresh.store.CountMusicLayers(), 1) << "a later set-up adds no second layer";
    }
    // Two set-ups for each of the two keyboard kinds give four pauses. Each lasts 150 ms with the
    // picture stopped.
    EXPECT_EQ(clock.active_in_pause, std::vector<bool>(4, false)) << "the picture rests in each 150 ms pause";
    EXPECT_EQ(clock.pauses, std::vector<Clock::Millis>(4, 150ms));
    EXPECT_TRUE(visualizer.Active()) << "and goes on where a music mode is shown";
}

TEST_F(MusicLayerTest, ChangeHandlersPauseThePictureAndStoreRowOne)
{
    layer.SetUpPage(layout);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<int(const MusicLayerRecord&)> stored;
        std::function<int(const Visualizer::Settings&)> used;
        int want_stored;
        int want_used;
    };
    // OnAmplitude(40) stores 200 and sets the gain to 200, five times the control value. The other
    // handlers store their value unchanged.
    const Case cases[] = {
        {"effect", [&] { layer.OnForeground(9); }, [](const auto& r) { return r.foremode; },
         [](const auto& s) { return s.foreground; }, 9, 9},
        {"amplitude", [&] { layer.OnAmplitude(40); }, [](const auto& r) { return r.fore_amplitude; },
         [](const auto& s) { return static_cast<int>(s.gain); }, 200, 200},
        {"background", [&] { layer.OnBackground(12); }, [](const auto& r) { return r.backmode; },
         [](const auto& s) { return s.background; }, 12, 12},
        {"brightness", [&] { layer.OnBackgroundBrightness(0); }, [](const auto& r) { return r.backb_right; },
         [](const auto& s) { return s.background_brightness; }, 0, 0},
    };
    for (const Case& c : cases) {
        clock.active_in_pause.clear();
        c.change();
        // Each change causes exactly one pause with the picture stopped, and the picture is
        // running again afterwards.
        EXPECT_EQ(clock.active_in_pause, std::vector<bool>{false}) << c.what;
        EXPECT_TRUE(visualizer.Active()) << c.what;
        EXPECT_EQ(c.stored(Row1()), c.want_stored) << c.what;
        EXPECT_EQ(c.used(visualizer.CurrentSettings()), c.want_used) << c.what;
    }
    // Each change kept the others.
    const MusicLayerRecord row = Row1();
    EXPECT_EQ(row.foremode, 9);
    EXPECT_EQ(row.fore_amplitude, 200);
    EXPECT_EQ(row.backmode, 12);

    // Once no music mode is shown, a change leaves the picture stopped.
    effects.ShowMusic(LightEffects::MusicControls::None);
    layer.OnForeground(3);
    EXPECT_FALSE(visualizer.Active()) << "a change outside a music mode does not start the picture";
}

TEST_F(MusicLayerTest, LevelPathTakesThePageControls)
{
    controls.effect = 4;
    controls.sensitivity = 100;
    controls.rhythm = 0;
    layer.ApplyLevelControls();
    controls.sensitivity = 0;
    controls.rhythm = 20;
    layer.ApplyLevelControls();
    ASSERT_EQ(levels.size(), 2u);
    // Sensitivity 100 gives gain 2.0 and 0 gives 0.0, matching sensitivity / 50. Rhythm 20 gives a
    // 20 ms period.
    EXPECT_EQ(levels[0], std::make_tuple(4, 2.0f, 0LL)) << "rhythm 0 keeps the period";
    EXPECT_EQ(levels[1], std::make_tuple(4, 0.0f, 20LL));
}

} // namespace
} // namespace corvane
