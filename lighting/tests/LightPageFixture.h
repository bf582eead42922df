/*
 * Shared setup for the lighting page tests. It builds a small layout, opens a real config store in
 * a temporary folder, connects an emulated keyboard on a virtual clock, and wires the recording
 * fakes into a new LightPage. Make must run before the other helpers, since it creates the bus,
 * device, light operations, keyboard view and page that they use. Pick, Row and Queued then drive
 * that page and inspect what it stored and queued.
 */
#pragma once

#include "device/KeyboardDevice.h"
#include "device/LightOperations.h"
#include "device/tests/EmulatedLink.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/VirtualClock.h"
#include "lighting/LightPage.h"
#include "lighting/tests/FakeLightViews.h"
#include "store/ConfigStore.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace corvane::test {

// A small layout: the modes cover every kind of capability the page treats apart.
inline LayoutState TestLayout(int device_type)
{
    LayoutState layout;
    layout.device_type = device_type;
    layout.default_mode = 3;
    layout.default_brightness = 4;
    layout.default_speed = 3;
    layout.brightness_max = 5;
    layout.speed_max = 4;
    // Pairs of (mode, capability bits). Each mode is named 800 + mode, so mode 3 is named 803.
    const std::pair<int, int> modes[] = {{1, 0x031}, {3, 0x067}, {5, 0x00B},  {6, 0x093}, {8, 0x101},
                                         {9, 0x200}, {10, 0x401}, {11, 0x801}, {12, 0x203}};
    for (const auto& [mode, bits] : modes)
        layout.light_modes.push_back({tarn::CString::Formatted(L"%d", 800 + mode), mode, bits, 4});
    // Four keys, codes 4 to 7, matching the items of the keyboard view that Make creates.
    for (int code : {4, 5, 6, 7})
        layout.keys.push_back({code, L"", L"", code, -1, -1, {}});
    return layout;
}

// The page over a real store in a temporary folder, the emulated keyboard and recording views.
class LightPageTestBase : public ::testing::Test {
protected:
    LightPageTestBase() { std::filesystem::create_directories(temp / "db"); }
    ~LightPageTestBase() override
    {
        // The page is destroyed before the store is closed, since it was built over the store.
        page.reset();
        store.Close();
    }

    // A fresh database (or the one kept from the last Make when `keep_store`) and a new page.
    LightPage& Make(int device_type, int connection_mode = 0, bool keep_store = false)
    {
        // The old page goes first, because it refers to the store, the bus and the views that are
        // about to be replaced.
        page.reset();
        if (!keep_store) {
            store.Close();
            // Deleting the database file makes each Make start empty; with keep_store, the open
            // file and its rows carry over.
            store.DeleteDatabaseFile(temp.Path(), L"Test");
        }
        EXPECT_TRUE(store.OpenForDevice(temp.Path(), L"Test"));
        host.layout = TestLayout(device_type);
        host.connection_mode = connection_mode;
        host.tasks.clear();
        bus = std::make_unique<EmulatedHidBus>(clock);
        device = std::make_unique<KeyboardDevice>(*bus, clock);
        // A negative connection mode connects the emulated keyboard as link 0.
        keyboard_emulated = &ConnectEmulated(*bus, *device, device_type, {connection_mode < 0 ? 0 : connection_mode});
        light = std::make_unique<LightOperations>(*device, clock);
        keyboard = std::make_unique<FakeLightKeyboard>(std::vector<int>{4, 5, 6, 7});
        // The views are reset in place rather than replaced, because the new page is given
        // references to these very members.
        view = FakeLightPageView{};
        effects = FakeLightEffects{};
        page = std::make_unique<LightPage>(
            LightPage::Parts{store, host, *light, clock, texts, view, *keyboard, effects});
        return *page;
    }

    // Loads the page and picks a mode as the user does in the list.
    void Pick(int mode)
    {
        // Fails the test when the mode is not listed, such as mode 9 on a wireless link.
        ASSERT_TRUE(view.SelectModeEntry(mode)) << mode;
        // The mode list's notification makes the page read the fake's selection.
        page->OnNotify(LightPageView::ModeList, 2);
    }

    LightRecord Row(int mode)
    {
        LightRecord row;
        // Reads the row of light profile 1; the test fails if the mode has no row.
        EXPECT_TRUE(store.GetLightMode(1, mode, row)) << mode;
        return row;
    }

    int Queued(int code, bool wait) const
    {
        // Counts queued tasks with this code and wait flag, whether started or not.
        return static_cast<int>(std::count_if(host.tasks.begin(), host.tasks.end(), [&](const FakeLightHost::Queued& t) {
            return t.code == code && t.wait == wait;
        }));
    }

    TempFolder temp{"lighting"};
    ConfigStore store;
    VirtualClock clock;
    std::unique_ptr<EmulatedHidBus> bus;
    std::unique_ptr<KeyboardDevice> device;
    EmulatedKeyboard* keyboard_emulated = nullptr;
    std::unique_ptr<LightOperations> light;
    FakeLightHost host;
    FakeTexts texts;
    FakeLightPageView view;
    std::unique_ptr<FakeLightKeyboard> keyboard;
    FakeLightEffects effects;
    std::unique_ptr<LightPage> page;
};

} // namespace corvane::test
