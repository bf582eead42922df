// The lighting page's list, mode selection and setting handlers against a real store, the
// emulated keyboard and recording views.
#include "lighting/LightRowEdits.h"
#include "lighting/tests/LightPageFixture.h"

namespace corvane::test {
namespace {

using View = LightPageView;
using Group = LightPageView::Group;

class LightPageTest : public LightPageTestBase {};

TEST_F(LightPageTest, NewDatabaseGetsOneDefaultRowPerLayoutModeWithTheDefaultModeActive)
{
    // One type at 200 or above and one below; the rows differ only in direction.
    for (const int type : {201, 100}) {
        Make(type).LoadLightPage();
        std::vector<LightRecord> rows;
        // One row for each of the nine layout modes, returned in the layout's order.
        ASSERT_EQ(store.GetLightModes(1, rows), 9) << type;
        const std::vector<int> file_order = {1, 3, 5, 6, 8, 9, 10, 11, 12};
        for (size_t i = 0; i < rows.size(); ++i) {
            const LightRecord& r = rows[i];
            EXPECT_EQ(r.mode, file_order[i]);
            EXPECT_EQ(r.name, tarn::CString::Formatted(L"%d", 800 + r.mode));
            // config_func copies each layout mode's capability bits.
            EXPECT_EQ(r.config_func, host.layout.light_modes[i].attribute);
            EXPECT_EQ(std::tuple(r.brightness, r.speed, r.colorful, r.colorindex, r.color_value),
                      std::tuple(4, 3, 1, 0, 255));
            // Type 201 starts with direction 2, and type 100 with 0.
            EXPECT_EQ(r.direction, type == 201 ? 2 : 0) << type;
            EXPECT_EQ(r.status, r.mode == 3 ? 1 : 0);
        }
        EXPECT_EQ(view.Modes(), file_order);
        // Entry texts come from the text lookup, so mode 3 shows T803 rather than the stored name
        // 803.
        EXPECT_EQ(view.entries[1].text, L"T803");
        EXPECT_EQ(view.GetCurItemData(), 3);
        EXPECT_EQ(page->CurrentLightMode(), 3);
        EXPECT_EQ(page->CurrentConfigFunc(), 0x067);
        EXPECT_TRUE(host.tasks.empty()) << "showing the stored mode sends nothing";
    }

    // Rows are made only for an empty light profile: a mode added to the layout later is not listed.
    store.SetActiveLightMode(1, 8);
    // Mode 13 joins the layout after the rows exist.
    host.layout.light_modes.push_back({L"813", 13, 0x1, 4});
    page->LoadLightPage();
    EXPECT_EQ(store.CountLightModes(1), 9);
    EXPECT_EQ(view.GetCurItemData(), 8);
}

TEST_F(LightPageTest, WirelessLinksLeaveOutOnlyTheModeThatIsMusicAlone)
{
    const std::vector<int> all = {1, 3, 5, 6, 8, 9, 10, 11, 12};
    const std::vector<int> wireless = {1, 3, 5, 6, 8, 10, 11, 12};
    // Link 0 lists every mode. Links 1 and 2 leave out mode 9, whose bits are 0x200 alone, and
    // keep mode 12 with 0x203.
    for (const int link : {0, 1, 2}) {
        Make(201, link).LoadLightPage();
        EXPECT_EQ(view.Modes(), link == 0 ? all : wireless) << link;
    }
    // A stored music mode that the link does not list leaves the page with no mode.
    store.SetActiveLightMode(1, 9);
    // keep_store keeps mode 9 active, but link 1 does not list it.
    Make(201, 1, true).LoadLightPage();
    EXPECT_EQ(page->CurrentLightMode(), -1);
    // With no mode shown, a brightness change queues nothing.
    page->OnBrightness(2);
    EXPECT_TRUE(host.tasks.empty());
}

TEST_F(LightPageTest, PickingAModeShowsItsControlsAndSendsItUnlessAnEffectTakesOver)
{
    struct Case {
        int type;
        int mode;
        int queued_with_wait;         // task 7 with the wait dialog
        std::vector<int> view_modes;  // the keyboard view's modes, in order
        LightEffects::MusicControls music;
        bool screen;
        int take_overs;
    };
    using M = LightEffects::MusicControls;
    // Modes 9 and 12 hand over to an effect and queue no mode task; the music family follows the
    // type, and only type 201 takes over the music settings. Mode 10 on type 100 shows the screen
    // effect.
    const Case cases[] = {
        {201, 3, 1, {102}, M::None, false, 0},
        {201, 8, 1, {102, 103}, M::None, false, 0},
        {201, 9, 0, {102, 104}, M::FamilyB, false, 1},
        {100, 9, 0, {102, 104}, M::FamilyA, false, 0},
        {201, 12, 0, {102, 104}, M::FamilyB, false, 1},
        {100, 10, 0, {102, 104}, M::None, true, 0},
        {100, 11, 1, {102}, M::None, false, 0},
    };
    for (const Case& c : cases) {
        Make(c.type).LoadLightPage();
        // Cleared after loading, so only the modes set by the pick are compared.
        keyboard->modes.clear();
        Pick(c.mode);
        const std::string at = std::to_string(c.type) + " mode " + std::to_string(c.mode);
        EXPECT_EQ(Queued(7, true), c.queued_with_wait) << at;
        EXPECT_EQ(host.tasks.size(), static_cast<size_t>(c.queued_with_wait)) << at;
        EXPECT_EQ(light->ModeSent(), c.queued_with_wait == 0) << at << ": the mode command goes first";
        EXPECT_EQ(keyboard->modes, c.view_modes) << at;
        EXPECT_EQ(effects.music, c.music) << at;
        EXPECT_EQ(effects.screen, c.screen) << at;
        EXPECT_EQ(effects.take_overs, c.take_overs) << at;
        EXPECT_EQ(store.GetActiveLightMode(1), c.mode) << at;
        EXPECT_EQ(page->CurrentConfigFunc(), Row(c.mode).config_func) << at;
        // Only mode 8 shows the colour set and frame selection, and only mode 11 shows the area
        // rows.
        EXPECT_EQ(view.groups[Group::ColourSet], c.mode == 8) << at;
        EXPECT_EQ(keyboard->frame_select, c.mode == 8) << at;
        EXPECT_EQ(view.groups[Group::AreaRows], c.mode == 11) << at;
    }
}

TEST_F(LightPageTest, TheRowIsShownInTheControlsOfItsCapabilities)
{
    Make(201).LoadLightPage();
    // Row 6 is stored with values that differ from the defaults, so each control shown can be told
    // apart from its default.
    LightRecord row = Row(6);
    row.brightness = 2;
    row.speed = 1;
    row.direction = 1;
    row.colorful = 0;
    row.colorindex = 5;
    row.color_value = 0x00336699;
    store.UpdateLightMode(1, 6, row);
    Pick(6); // 0x093: brightness, speed, colour sliders, second colour row

    EXPECT_TRUE(view.groups[Group::Brightness] && view.groups[Group::Speed] && view.groups[Group::ColourSliders]
                && view.groups[Group::SecondColourRow]);
    EXPECT_FALSE(view.groups[Group::LeftRight] || view.groups[Group::UpDown] || view.groups[Group::Swatch]
                 || view.groups[Group::Multicolour] || view.groups[Group::FirstColourRow]);
    EXPECT_EQ(view.sliders[View::BrightnessSlider], 2);
    EXPECT_EQ(view.sliders[View::SpeedSlider], 1);
    EXPECT_EQ(keyboard->speed, 1);
    // Colour index 5 checks the sixth second-row button.
    EXPECT_EQ(view.Checked(View::SecondRowButton, 8), View::SecondRowButton + 5);
    // Sliders 111 to 113 read the colour's bytes from the low byte up: 0x336699 gives 0x99, 0x66
    // and 0x33.
    EXPECT_EQ((std::vector<int>{view.sliders[111], view.sliders[112], view.sliders[113]}),
              (std::vector<int>{0x99, 0x66, 0x33}));
    // The third box shows 0x33 as 51, in decimal.
    EXPECT_EQ(view.texts[View::RedBox + 2], L"51");
    EXPECT_EQ(view.swatch, 0x336699u);
    EXPECT_FALSE(view.checks[View::MulticolourBox]);
    // The keyboard view gets 0x336699 as 3368601, with white off.
    EXPECT_EQ(keyboard->log.back(), "SetLightModeColor 0 3368601");

    // A multicolour row shows red in the sliders, whatever colour it keeps.
    Pick(3);
    EXPECT_EQ(view.sliders[View::RedSlider], 255);
    EXPECT_EQ(view.sliders[View::RedSlider + 1], 0);
    EXPECT_TRUE(view.checks[View::MulticolourBox]);
    // For a multicolour row the keyboard view gets white on, with red as the colour.
    EXPECT_EQ(keyboard->log.back(), "SetLightModeColor 1 255");
    EXPECT_EQ(view.Checked(View::FirstRowButton, 8), View::FirstRowButton);
}

TEST_F(LightPageTest, DirectionButtonsWriteEachFamilysNumbers)
{
    struct Case {
        int type;
        bool left;
        int stored;
    };
    // Stored directions: types 201 and 250 store 1 for left and 2 for right; type 100 stores 0 for
    // left and 1 for right; type 300 stores 1 for right.
    for (const Case c : {Case{201, true, 1}, Case{201, false, 2}, Case{250, true, 1}, Case{100, true, 0},
                         Case{100, false, 1}, Case{300, false, 1}}) {
        Make(c.type).LoadLightPage();
        page->OnNotify(c.left ? View::LeftButton : View::RightButton, 2);
        // No mode was picked, so the button acts on mode 3, the default.
        EXPECT_EQ(Row(3).direction, c.stored) << c.type << (c.left ? " left" : " right");
        // Reading the row back checks the button that wrote it.
        page->LoadLightPage();
        EXPECT_EQ(view.checks[View::LeftButton], c.left) << c.type;
        EXPECT_EQ(view.checks[View::RightButton], !c.left) << c.type;
    }
}

TEST_F(LightPageTest, QuickSettingChangesQueueOneTaskWhileItWaits)
{
    Make(201).LoadLightPage();
    // The fake slider is moved before each notification, since the page reads the position from
    // the view.
    view.sliders[View::BrightnessSlider] = 2;
    page->OnNotify(View::BrightnessSlider, 2);
    view.sliders[View::BrightnessSlider] = 1;
    page->OnNotify(View::BrightnessSlider, 2);
    // The second move finds the first task still waiting and queues nothing more.
    EXPECT_EQ(host.tasks.size(), 1u);
    EXPECT_EQ(Queued(7, true), 1);
    EXPECT_EQ(Row(3).brightness, 1) << "the waiting task reads the last position when it runs";

    // Once the worker has taken the task, it has read the row: a new move needs a new task.
    host.StartNext();
    page->OnSpeed(2);
    EXPECT_EQ(Queued(7, true), 2);
    EXPECT_EQ(keyboard->speed, 2);
    // Another task waiting does not hold the change back.
    host.tasks = {{8, true, false}};
    page->OnNotify(View::FirstRowButton + 3, 2);
    // First-row button 3 stores colour index 3.
    EXPECT_EQ(Row(3).colorindex, 3);
    EXPECT_EQ(Queued(7, true), 1);
    // Colour changes go without the wait dialog, and not twice either.
    page->OnColourChosen(0x00FF00);
    EXPECT_EQ(Queued(7, false), 0);
    // Starting both queued tasks leaves no settings task waiting, so the next colour change queues
    // one, without the wait dialog.
    host.StartNext();
    host.StartNext();
    page->OnColourChosen(0x00FF00);
    EXPECT_EQ(Queued(7, false), 1);
}

TEST_F(LightPageTest, MulticolourBoxAndChosenColours)
{
    Make(201).LoadLightPage();
    // A colour other than red is stored first, so the test can see it replaced.
    LightRecord row = Row(3);
    row.color_value = 0x123456;
    store.UpdateLightMode(1, 3, row);

    // Clearing the box turns the colour back to red.
    view.checks[View::MulticolourBox] = false;
    page->OnNotify(View::MulticolourBox, 2);
    EXPECT_EQ(std::pair(Row(3).colorful, Row(3).color_value), std::pair(0, 255));
    EXPECT_EQ(view.swatch, 255u);
    EXPECT_EQ(view.texts[View::RedBox], L"255");
    EXPECT_EQ(keyboard->log.back(), "SetLightModeColor 0 255");
    // The box change queues one settings task without the wait dialog.
    EXPECT_EQ(Queued(7, false), 1);

    // A preset while the box is checked clears it and keeps the preset.
    page->OnMulticolour(true);
    EXPECT_EQ(Row(3).colorful, 1);
    page->OnNotify(View::FirstPreset + 2, 2); // green
    EXPECT_EQ(std::pair(Row(3).colorful, Row(3).color_value), std::pair(0, 0x00FF00));
    EXPECT_FALSE(view.checks[View::MulticolourBox]);
    // The green preset leaves the green slider at 255.
    EXPECT_EQ(view.sliders[View::RedSlider + 1], 255);
    EXPECT_EQ(keyboard->log.back(), "SetLightModeColor 0 65280");

    // The palette's top byte is dropped: 0xFF804020 is stored as 0x804020.
    view.palette = 0xFF804020;
    page->OnNotify(View::Palette, 27);
    EXPECT_EQ(Row(3).color_value, 0x804020);
    page->OnNotify(View::FirstPreset + 8, 2); // the second black
    EXPECT_EQ(Row(3).color_value, 0);
}

TEST_F(LightPageTest, ColourNumberBoxesAreKeptWithinAByte)
{
    Make(201).LoadLightPage();
    // Starts from 0x000010, so each case changes one byte of a known colour.
    page->OnColourChosen(0x000010);
    struct Case {
        int box;
        const wchar_t* text;
        const wchar_t* rewritten; // nullptr: the box is left as typed
        int32_t colour;
    };
    // Red 300 is clamped to 255 and the box rewritten. Green 12 gives 0x0C. An empty blue box
    // leaves blue at 0. Blue 999 is clamped to 255. Red 0 clears the low byte, giving 0xFF0C00.
    const Case cases[] = {
        {View::RedBox, L"300", L"255", 0x0000FF},
        {View::RedBox + 1, L"12", nullptr, 0x000CFF},
        {View::RedBox + 2, L"", nullptr, 0x000CFF},
        {View::RedBox + 2, L"999", L"255", 0xFF0CFF},
        {View::RedBox, L"0", nullptr, 0xFF0C00},
    };
    for (const Case& c : cases) {
        view.texts[c.box] = c.text;
        view.text_writes.clear();
        // Code 26 is the text change; code 2 on a box acts on nothing, as the end of this test
        // checks.
        page->OnNotify(c.box, 26);
        EXPECT_EQ(view.texts[c.box], c.rewritten ? c.rewritten : c.text) << c.box << " " << c.text;
        EXPECT_EQ(view.text_writes.size(), c.rewritten ? 1u : 0u) << "the other boxes hold their values already";
        // Each slider sits three controls before its box and shows that box's byte of the stored
        // colour.
        EXPECT_EQ(view.sliders[c.box - 3], LightRowEdits::ColourByte(static_cast<uint32_t>(c.colour), c.box - View::RedBox));
        EXPECT_EQ(Row(3).color_value, c.colour) << c.box << " " << c.text;
    }
    // A slider moves its box, not itself.
    page->OnColourSlider(View::RedSlider + 1, 7);
    EXPECT_EQ(view.texts[View::RedBox + 1], L"7");
    EXPECT_EQ(Row(3).color_value, 0xFF0700);
    page->OnNotify(View::RedBox, 2);
    EXPECT_EQ(Row(3).color_value, 0xFF0700) << "only a text change acts on a box";
}

TEST_F(LightPageTest, AreaButtonsWriteTheirRowsNibble)
{
    Make(201).LoadLightPage();
    Pick(11);
    host.tasks.clear();
    const LightRecord before = Row(11);
    page->OnNotify(View::FirstAreaButton + 8 * 2 + 5, 2); // row 3, cyan
    page->OnNotify(View::FirstAreaButton + 8 * 3 + 6, 2); // row 4, white
    page->OnNotify(156, 2);                               // between rows 1 and 2: nothing
    const LightRecord after = Row(11);
    // Row 3's colour 5 goes into direction's high nibble, and the low nibble is kept.
    EXPECT_EQ(after.direction, (before.direction & 0x0F) | 0x50);
    // Row 4's colour 6 goes into colorindex.
    EXPECT_EQ(after.colorindex, 6);
    EXPECT_EQ(after.speed, before.speed);
    // Among row 3's seven buttons, the sixth, colour 5, is checked.
    EXPECT_EQ(view.Checked(View::FirstAreaButton + 16, 7), View::FirstAreaButton + 16 + 5);
    // Area changes queue one settings task without the wait dialog.
    EXPECT_EQ(Queued(7, false), 1);
    EXPECT_TRUE(view.groups[Group::AreaRows]);
}

TEST_F(LightPageTest, SlidersStartAtTheirDefaultsWithTheLayoutsMaxima)
{
    // SetUpControls alone sets the ranges and defaults, without loading a row.
    Make(201).SetUpControls();
    EXPECT_EQ(view.ranges[View::BrightnessSlider], std::pair(1, 5));
    EXPECT_EQ(view.ranges[View::SpeedSlider], std::pair(1, 4));
    EXPECT_EQ(view.ranges[View::RedSlider + 2], std::pair(0, 255));
    EXPECT_EQ(view.sliders[View::BrightnessSlider], 4);
    EXPECT_EQ(view.sliders[View::SpeedSlider], 3);
    // Each slot entry is text 86 followed by the slot's number.
    EXPECT_EQ(view.slot_entries, (std::vector<tarn::CString>{L"T86 1", L"T86 2", L"T86 3"}));
}

TEST_F(LightPageTest, ALanguageChangeRefillsTheListAndKeepsWhatIsShown)
{
    Make(201, 1).LoadLightPage();
    Pick(5);
    host.tasks.clear();
    // The fake list is emptied, so the test proves that ApplyTexts fills it again.
    view.entries.clear();
    view.current = -1;
    page->ApplyTexts();
    EXPECT_EQ(view.Modes(), (std::vector<int>{1, 3, 5, 6, 8, 10, 11, 12})) << "the wireless rule holds";
    EXPECT_EQ(view.GetCurItemData(), 5);
    EXPECT_EQ(view.sliders[View::SpeedSlider], 3);
    EXPECT_EQ(view.slot_entries.size(), 3u);
    EXPECT_TRUE(host.tasks.empty());
}

TEST_F(LightPageTest, ControlsOfOtherPagesAndOtherNotificationsAreNotTaken)
{
    Make(201).LoadLightPage();
    EXPECT_FALSE(page->OnNotify(127, 2)); // music lighting
    EXPECT_FALSE(page->OnNotify(141, 2)); // screen colours
    // Other notification codes on the page's own controls are still taken, yet they queue nothing.
    EXPECT_TRUE(page->OnNotify(View::BrightnessSlider, 8));
    EXPECT_TRUE(page->OnNotify(View::ModeList, 3));
    EXPECT_TRUE(host.tasks.empty());
}

} // namespace
} // namespace corvane::test
