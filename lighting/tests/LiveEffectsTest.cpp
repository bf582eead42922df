/*
 * Tests how LiveEffects decides, from the current page, the music and screen modes, the device
 * type and the connection, whether an idle pass samples a picture, paints it on the view and
 * streams it as a live frame to an emulated keyboard. The fixture wires a virtual clock, an
 * emulated HID bus, a keyboard device, a colour transfer, a fake view with key codes 0x04 and
 * 0x05, a visualizer and a screen light over a one-colour sampler. Two callbacks count take-overs
 * and change notices. Each test sets a page and a mode, runs IdlePass, then reads the keyboard's
 * live frame table or the view.
 */
#include "lighting/LiveEffects.h"

#include "catalogue/LayoutState.h"
#include "device/KeyboardDevice.h"
#include "device/tests/EmulatedLink.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/VirtualClock.h"
#include "lighting/MusicPalette.h"
#include "lighting/ScreenLight.h"
#include "lighting/tests/FakeLightViews.h"

#include <gmock/gmock.h>
#include <atomic>
#include <gtest/gtest.h>

namespace corvane {
namespace {

using ::testing::ElementsAre;

// A screen of one colour.
class OneColourScreen : public ScreenSampler {
public:
    // Setting this to 0 makes the whole picture black, which IdlePass paints but does not send.
    std::atomic<uint32_t> colour{0x102030}; // 0xRRGGBB
    bool Grab(int width, int height, Picture& picture) override
    {
        // The picture points into pixels_ with a stride equal to its width, so it stays valid only
        // until the next Grab.
        pixels_.assign(static_cast<size_t>(width * height), colour);
        picture = {pixels_.data(), width, height, width};
        return true;
    }

private:
    std::vector<uint32_t> pixels_;
};

class LiveEffectsTest : public ::testing::Test {
protected:
    LiveEffectsTest()
    {
        // Keeps a pointer to the emulated keyboard of type 100 so the tests can read its tables.
        keyboard = &test::ConnectEmulated(bus, device, 100, {0});
        layout.device_type = 100;
        layout.row_count = 2;
        layout.col_count = 3;
        // Two keys in the two-by-three matrix get lighting indexes 0 and 1. Their colours fill the
        // first three bytes each of the live frame.
        layout.matrix[0][0] = 0x04; // index 0
        layout.matrix[1][2] = 0x05; // index 1
        layout.lighting_index = {{0x04, 0}, {0x05, 1}};
        effects.SetUpPage(layout);
    }

    // Bytes 0 to 2 belong to lighting index 0 and bytes 3 to 5 to index 1.
    std::vector<int> FrameStart() const
    {
        const auto& frame = keyboard->GetTables().live_frame;
        return std::vector<int>(frame.begin(), frame.begin() + 6);
    }

    VirtualClock clock;
    EmulatedHidBus bus{clock};
    KeyboardDevice device{bus, clock};
    ColourTransfer transfer{device, clock};
    EmulatedKeyboard* keyboard = nullptr;
    LayoutState layout;
    test::FakeLightKeyboard view{{0x04, 0x05}};
    Visualizer visualizer{nullptr};
    // ScreenLight owns the sampler through the unique_ptr, and this raw pointer lets the test
    // change its colour. It is declared before screen, so it is built first.
    OneColourScreen* screen_picture = new OneColourScreen;
    ScreenLight screen{std::unique_ptr<ScreenSampler>(screen_picture)};
    int take_overs = 0;
    int changes = 0;
    // Declared last, so every member it refers to is built before it.
    LiveEffects effects{{visualizer, screen, transfer, view, [this] { ++take_overs; }, [this] { ++changes; }}};
};

TEST_F(LiveEffectsTest, ScreenModeStreamsTheGridOnTheCable)
{
    effects.SetPageCurrent(true);
    effects.ShowMusic(LightEffects::MusicControls::None);
    effects.ShowScreen(true);
    EXPECT_TRUE(screen.Active());
    ASSERT_TRUE(effects.IdlePass(layout, 0));
    // 0x102030 splits into 0x10, 0x20 and 0x30, and both indexes get the same three bytes.
    EXPECT_THAT(FrameStart(), ElementsAre(0x10, 0x20, 0x30, 0x10, 0x20, 0x30)) << "red, green, blue per key index";
    EXPECT_EQ(keyboard->GetTables().live_frames, 1);
    EXPECT_EQ(screen.Samples(), 1) << "each pass samples the screen it sends";

    // The pass still samples and paints, which is why the count below reaches 2.
    screen_picture->colour = 0;
    EXPECT_FALSE(effects.IdlePass(layout, 0)) << "a black screen is painted but not sent";
    EXPECT_EQ(view.ColourOf(0x05), 0u);

    effects.ShowScreen(false);
    EXPECT_FALSE(screen.Active()) << "leaving the screen mode stops the sampling";
    EXPECT_FALSE(screen.SampleIfShown());
    // Two passes each sampled once, and SampleIfShown added no sample after the mode ended.
    EXPECT_EQ(screen.Samples(), 2);
}

TEST_F(LiveEffectsTest, MusicModeReadsThePictureAtTheKeysPositions)
{
    effects.SetPageCurrent(true);
    effects.ShowMusic(LightEffects::MusicControls::FamilyA);
    EXPECT_TRUE(visualizer.Active());
    Visualizer::Settings settings;
    settings.foreground = 1;
    settings.background = 13; // a gradient: each row of keys reads another colour
    visualizer.SetSettings(settings);
    ASSERT_TRUE(effects.IdlePass(layout, 0)); // paints the picture: silence, the background everywhere
    // Two rows of three columns: rows 17 and 48, columns 0 and 170 of the picture.
    MusicPalette::Table expected;
    // The expected colours come from the same palette table the visualizer paints: background 13,
    // brightness 100 and level 0.0. Entries are read as row * 256 + column.
    MusicPalette::Fill(13, 100, 0.0f, expected);
    EXPECT_EQ(view.ColourOf(0x04), expected[17 * 256 + 0]);
    EXPECT_EQ(view.ColourOf(0x05), expected[48 * 256 + 170]);
    EXPECT_NE(view.ColourOf(0x04), view.ColourOf(0x05));
    EXPECT_EQ(visualizer.Hue(), 5.0f) << "one picture per pass";

    // While its settings change the picture holds: the pass sends the last one again.
    effects.PausePicture(true);
    // With the picture paused, the hue stays at 5 and key 0x04 keeps its colour despite the new
    // background. Unpausing lets the next pass advance the hue by 5 again.
    settings.background = 2;
    visualizer.SetSettings(settings);
    ASSERT_TRUE(effects.IdlePass(layout, 0));
    EXPECT_EQ(visualizer.Hue(), 5.0f);
    EXPECT_EQ(view.ColourOf(0x04), expected[17 * 256 + 0]);
    effects.PausePicture(false);
    ASSERT_TRUE(effects.IdlePass(layout, 0));
    EXPECT_EQ(visualizer.Hue(), 10.0f);
    EXPECT_EQ(view.ColourOf(0x04), 0x0000FEu) << "the new background: red, scaled by 255 / 256";
}

TEST_F(LiveEffectsTest, NoFrameUnlessAFamilyAKeyboardShowsAnEffectOnTheCable)
{
    struct Case {
        const char* what;
        bool page_current;
        LightEffects::MusicControls music;
        bool screen;
        int device_type;
        int connection_mode;
    };
    using M = LightEffects::MusicControls;
    // Each case breaks exactly one condition that a live frame needs.
    const Case cases[] = {
        {"another page is current", false, M::None, true, 100, 0},
        {"device type 200 has no live frames", true, M::None, true, 200, 0},
        {"a wireless link", true, M::None, true, 100, 1},
        {"family B music: the level path", true, M::FamilyB, false, 100, 0},
        {"no effect mode", true, M::None, false, 100, 0},
    };
    for (const Case& c : cases) {
        effects.SetPageCurrent(c.page_current);
        effects.ShowMusic(c.music);
        effects.ShowScreen(c.screen);
        layout.device_type = c.device_type;
        EXPECT_FALSE(effects.IdlePass(layout, c.connection_mode)) << c.what;
        EXPECT_FALSE(visualizer.Active()) << c.what;
    }
    // No case put anything on the bus, so the emulated keyboard counts no frames.
    EXPECT_TRUE(bus.GetTranscript().Entries().empty());
    EXPECT_EQ(keyboard->GetTables().live_frames, 0);
}

TEST_F(LiveEffectsTest, FramesAreWantedOnlyWhileAFamilyAKeyboardShowsAnEffect)
{
    struct Case {
        const char* what;
        bool page_current;
        LightEffects::MusicControls music;
        bool screen;
        int device_type;
        bool wanted;
    };
    using M = LightEffects::MusicControls;
    // The family B keyboard case uses device type 201 and goes through SetUpPage, so the page's
    // device type decides the answer.
    const Case cases[] = {
        {"screen mode shown", true, M::None, true, 100, true},
        {"music picture shown", true, M::FamilyA, false, 100, true},
        {"another page is current", false, M::FamilyA, true, 100, false},
        {"family B music: the level path", true, M::FamilyB, false, 100, false},
        {"no effect mode", true, M::None, false, 100, false},
        {"a family B keyboard", true, M::None, true, 201, false},
    };
    for (const Case& c : cases) {
        const int before = changes;
        layout.device_type = c.device_type;
        effects.SetUpPage(layout);
        effects.SetPageCurrent(c.page_current);
        effects.ShowMusic(c.music);
        effects.ShowScreen(c.screen);
        EXPECT_EQ(effects.WantsFrames(), c.wanted) << c.what;
        // Four calls give four notices even when a call repeats the state before it, as
        // page_current true does in the first two cases.
        EXPECT_EQ(changes, before + 4) << c.what << ": every change is told, so a sleeping worker wakes";
    }
}

TEST_F(LiveEffectsTest, LevelPathIsShownOnlyOnTheLightingPage)
{
    // Family B music counts as shown only while the lighting page is current. Going back to None
    // hides it again.
    effects.ShowMusic(LightEffects::MusicControls::FamilyB);
    EXPECT_FALSE(effects.MusicShown());
    effects.SetPageCurrent(true);
    EXPECT_TRUE(effects.MusicShown());
    EXPECT_FALSE(visualizer.Active()) << "the firmware animates family B; no picture is painted";
    // Forwards to the take-over callback exactly once.
    effects.TakeOverMusicSettings();
    EXPECT_EQ(take_overs, 1);
    effects.ShowMusic(LightEffects::MusicControls::None);
    EXPECT_FALSE(effects.MusicShown());
}

} // namespace
} // namespace corvane
