#include "app/MainWindowIds.h"
#include "app/TaskCodes.h"
#include "programs/tests/MainWindowFixture.h"
#include "store/ConfigStore.h"
#include "tarnui/controls/DListBox.h"
#include "tarnui/controls/MSlider.h"
#include "tarnui/controls/MTabCtrl.h"
#include "tarnui/keyboard/KeyboardCtrl.h"

#include <chrono>
#include <thread>

namespace corvane::test {
namespace {

using namespace std::chrono_literals;

constexpr int StaticMode = 1;
constexpr int BreathingMode = 2;
constexpr int WaveMode = 3; // the layouts' default mode
constexpr int CustomMode = 8;
constexpr int MusicMode = 9;
constexpr int ScreenMode = 10;

class Lighting : public MainWindowFixture {
protected:
    void StartOnLightingPage(const std::string& links)
    {
        Start(links);
        Passes();
        ShowTab(MainTab::Lighting);
    }
    void ShowTab(int position)
    {
        Control<TarnUI::MTabCtrl>(MainId::TabBar)->SetSelectItem(position);
        host.PumpUntilIdle();
    }
    EmulatedKeyboard& Keyboard() { return *services->EmulatedBus().Keyboards().front(); }

    // Does `act`, which may show the wait dialog, with the worker's passes run inside its loop.
    void WithWorker(const std::function<void()>& act)
    {
        host.Schedule(10, [this] {
            if (dialog)
                dialog->WorkerPass();
        });
        act();
        Passes();
    }
    // Picks a mode in the list as a click on its entry does.
    void PickMode(int mode)
    {
        auto* list = Control<TarnUI::DListBox>(71);
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->SetCurData(mode), 0) << "mode " << mode << " is listed";
        WithWorker([&] { dialog->OnMessage(71, 2, 0, 0); });
    }
    int LiveFrames() { return Keyboard().GetTables().live_frames; }
    // Worker passes in real time (the music picture renders on its own thread) until `done`.
    bool PassUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            dialog->WorkerPass();
            host.PumpUntilIdle();
            if (done())
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
};

// The keyboard numbers family B's modes from 0.
TEST_F(Lighting, ModeSelectionsAndSettingsReachTheKeyboard)
{
    for (const auto& [links, offset] : {std::pair{"100:cable", 0}, std::pair{"201:cable", 1}}) {
        SCOPED_TRACE(links);
        StartOnLightingPage(links);
        ASSERT_EQ(Control<TarnUI::DListBox>(71)->GetCurData(), WaveMode) << "the stored mode is shown";

        // The settings task sends the stored settings, also when nobody picked a mode yet
        // (family A sends the effect only: its mode goes with the first write after a pick).
        dialog->QueueTask(TaskCode::ApplyLight);
        Passes();
        EXPECT_EQ(Keyboard().Light().brightness, 4 - offset) << "the layout's default brightness";

        for (int mode : {StaticMode, BreathingMode}) {
            PickMode(mode);
            EXPECT_EQ(Keyboard().Light().mode, mode - offset) << mode;
            EXPECT_EQ(dialog->Core().Store().GetActiveLightMode(ConfigStore::LightProfile), mode);
        }
        auto* brightness = Control<TarnUI::MSlider>(75);
        ASSERT_TRUE(brightness->IsVisible());
        brightness->SetProgress(2);
        WithWorker([&] { dialog->OnMessage(75, 2, 0, 0); });
        LightRecord row;
        ASSERT_TRUE(dialog->Core().Store().GetLightMode(ConfigStore::LightProfile, BreathingMode, row));
        EXPECT_EQ(row.brightness, 2);
        EXPECT_EQ(Keyboard().Light().brightness, 2 - offset);
        EXPECT_FALSE(host.Stalled());
        dialog.reset();
    }
}

TEST_F(Lighting, PaintedKeysAreStoredAndUploaded)
{
    StartOnLightingPage("100:cable");
    PickMode(CustomMode);
    auto* view = Control<TarnUI::KeyboardCtrl>(MainId::LightView);
    ASSERT_EQ(view->GetKeyboardCtrlMode(), 103);
    dialog->OnMessage(119, 2, 0, 0); // the green preset: the painting colour, nothing sent
    host.PumpUntilIdle();

    // A click on the Escape key in the view paints it.
    constexpr unsigned KeyEscape = 0x29; // Escape, top left
    tarn::POINT point{};
    for (const auto& key : view->GetKeyItems()) {
        if (key.code == KeyEscape) {
            const tarn::CRect r = view->GetRealRect(key.rect);
            point = {view->GetRect().left + r.CenterPoint().x, view->GetRect().top + r.CenterPoint().y};
        }
    }
    ASSERT_NE(point.x, 0) << "the layout has the Escape key";
    tarn::ClientToScreen(hwnd, &point);
    host.MoveMouse(point);
    WithWorker([&] { host.Click(point); });

    EXPECT_EQ(view->GetKeyColor(KeyEscape), 0x00FF00u);
    std::vector<KeyLightRecord> rows;
    dialog->Core().Store().GetKeyLights(ConfigStore::CustomLightSet, rows);
    EXPECT_EQ(rows.size(), view->GetKeyItems().size()) << "every key of the view, painted or not";
    const auto painted = std::find_if(rows.begin(), rows.end(), [](const KeyLightRecord& r) { return r.key_code == static_cast<int>(KeyEscape); });
    ASSERT_NE(painted, rows.end());
    EXPECT_EQ(painted->key_rgb, 0x00FF00);
    const int index = dialog->Core().GetLayout().Snapshot().lighting_index.at(KeyEscape);
    const auto& colours = Keyboard().GetTables().colours_a;
    const size_t at = static_cast<size_t>(index) * 4;
    EXPECT_EQ(std::vector<int>(colours.begin() + static_cast<long>(at), colours.begin() + static_cast<long>(at) + 4),
              (std::vector<int>{0x00, 0xFF, 0x00, 0xFF}));
    EXPECT_FALSE(host.Stalled());
}

// The picture renders on its own thread while the worker passes stream it (a TSan case too).
TEST_F(Lighting, MusicModeStreamsLiveFramesOnlyWhileThePageShows)
{
    StartOnLightingPage("100:cable");
    sources.music->playing = true;
    PickMode(MusicMode);
    EXPECT_EQ(Control<TarnUI::KeyboardCtrl>(MainId::LightView)->GetKeyboardCtrlMode(), 104);
    EXPECT_TRUE(dialog->GetControl(127)->IsVisible()) << "family A's picture controls";
    EXPECT_FALSE(dialog->GetControl(135)->IsVisible());

    ASSERT_TRUE(PassUntil([&] { return LiveFrames() >= 3; })) << "frames seen: " << LiveFrames();
    EXPECT_TRUE(Keyboard().Light().live_enabled);
    const auto& frame = Keyboard().GetTables().live_frame;
    EXPECT_TRUE(std::any_of(frame.begin(), frame.end(), [](uint8_t b) { return b >= 2; }));

    ShowTab(MainTab::Settings);
    const int frames = LiveFrames();
    EXPECT_FALSE(PassUntil([&] { return LiveFrames() > frames; }, 300ms)) << "no frame off the page";

    // Back on the page the stream goes on; silence paints black, which is not sent.
    ShowTab(MainTab::Lighting);
    ASSERT_TRUE(PassUntil([&] { return LiveFrames() > frames; }));
    sources.music->playing = false;
    EXPECT_TRUE(PassUntil([&] {
        const int before = LiveFrames();
        for (int i = 0; i < 5; ++i)
            dialog->WorkerPass();
        return LiveFrames() == before;
    }));
}

TEST_F(Lighting, ScreenModeStreamsTheScreenColour)
{
    StartOnLightingPage("100:cable");
    sources.screen->colour = 0x2040C0;
    PickMode(ScreenMode);
    ASSERT_TRUE(PassUntil([&] { return LiveFrames() >= 1; }));
    const auto& frame = Keyboard().GetTables().live_frame;
    EXPECT_EQ((std::vector<int>{frame[0], frame[1], frame[2]}), (std::vector<int>{0x20, 0x40, 0xC0}));
}

} // namespace
} // namespace corvane::test
