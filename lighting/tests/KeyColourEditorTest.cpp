// The custom light mode's per-key colours and colour slots, through the lighting page.
#include "lighting/tests/LightPageFixture.h"

namespace corvane::test {
namespace {

using View = LightPageView;

class KeyColourTest : public LightPageTestBase {
protected:
    // Sets 128, 129 and 130 hold the rows of colour slots 0, 1 and 2 in these tests.
    std::vector<KeyLightRecord> Set(int32_t number)
    {
        std::vector<KeyLightRecord> rows;
        store.GetKeyLights(number, rows);
        return rows;
    }
    std::map<int, int32_t> Colours(int32_t number)
    {
        std::map<int, int32_t> colours;
        for (const KeyLightRecord& r : Set(number))
            colours[r.key_code] = r.key_rgb;
        return colours;
    }
    // The fake view toggles the key first; the page is then notified (control 72, code 2) so that
    // it reads the changed items back.
    void Click(int key_code)
    {
        keyboard->Click(key_code);
        page->OnNotify(72, 2);
    }
};

TEST_F(KeyColourTest, ANewDatabaseShowsEveryKeyBlackInTheCustomMode)
{
    // Type 201 has no colour slots, so mode 8 shows set 128.
    Make(201).LoadLightPage();
    Pick(8);
    for (const KeyColour& item : keyboard->items)
        EXPECT_EQ(item.colour, 0u) << item.key_code;
    EXPECT_EQ(keyboard->mode, LightKeyboardView::KeyColours);
    EXPECT_TRUE(keyboard->frame_select);
    EXPECT_EQ(keyboard->custom, 255u) << "a multicolour row paints red";
    EXPECT_EQ(clock.Now(), std::chrono::milliseconds(10)) << "the view takes its mode before the colours";
    EXPECT_TRUE(view.groups[View::Group::ColourSet] && view.groups[View::Group::ColourSliders]
                && view.groups[View::Group::Swatch]);
    EXPECT_FALSE(view.groups[View::Group::Multicolour]);
    EXPECT_TRUE(view.enabled_controls[View::SlotSelector] && view.enabled_controls[View::BrightnessSlider]);
    EXPECT_TRUE(Set(128).empty()) << "showing the set stores nothing";
}

TEST_F(KeyColourTest, AClickSavesOneRowPerKeyAndUploadsTheSet)
{
    Make(201).LoadLightPage();
    // Key 99 is not among the layout's keys 4 to 7, so the first save drops its row.
    store.ReplaceKeyLights({{0, 1, 128, 5, 0x00AA00}, {0, 1, 128, 99, 0x0000AA}});
    Pick(8);
    host.tasks.clear();
    EXPECT_EQ(keyboard->ColourOf(5), 0x00AA00u);

    Click(5); // a coloured key turns black
    Click(6); // a black key takes the painting colour
    EXPECT_EQ(Colours(128), (std::map<int, int32_t>{{4, 0}, {5, 0}, {6, 255}, {7, 0}}))
        << "every key item of the view has a row, and keys no longer in the layout have none";
    EXPECT_EQ(Set(128).size(), 4u);
    // Two clicks queue two key-colour tasks with the wait dialog, and no settings task.
    EXPECT_EQ(Queued(8, true), 2) << "each click uploads the set";
    EXPECT_EQ(Queued(7, true) + Queued(7, false), 0);

    // The painting colour follows the colour controls, is stored, and nothing is sent for it.
    page->OnColourChosen(0x00FF00);
    EXPECT_EQ(keyboard->custom, 0x00FF00u);
    // The painting colour is kept in mode 8's own row, with the multicolour flag cleared.
    EXPECT_EQ(std::pair(Row(8).colorful, Row(8).color_value), std::pair(0, 0x00FF00));
    EXPECT_EQ(host.tasks.size(), 2u);
    Click(7);
    EXPECT_EQ(Colours(128)[7], 0x00FF00);
    // Choosing the mode again shows the stored colours and paints with the stored colour.
    Pick(3);
    Pick(8);
    EXPECT_EQ(keyboard->ColourOf(6), 255u);
    EXPECT_EQ(keyboard->custom, 0x00FF00u);
    // Red sits in the low byte, so the green slider shows 255 for 0x00FF00.
    EXPECT_EQ(view.sliders[View::RedSlider + 1], 255);

    // A click outside the custom mode stores nothing.
    Pick(3);
    host.tasks.clear();
    Click(4);
    EXPECT_TRUE(host.tasks.empty());
}

TEST_F(KeyColourTest, SlotsTwoAndThreeAreBlackUntilPaintedAndKeepTheirOwnSets)
{
    // Type 100 is below 200, so it has colour slots.
    Make(100).LoadLightPage();
    store.ReplaceKeyLights({{0, 1, 128, 4, 0x0000FF}});
    Pick(8);
    host.tasks.clear();

    // The fake selector reports slot 1 when the page reads it after the notification.
    view.slot_index = 1;
    page->OnNotify(View::SlotSelector, 2);
    EXPECT_EQ(page->ColourSlot(), 1);
    EXPECT_EQ(keyboard_emulated->Light().slot, 1) << "the keyboard switches to the slot at once";
    for (const KeyColour& item : keyboard->items)
        EXPECT_EQ(item.colour, 0u) << "slot 2 holds no colours yet";
    EXPECT_TRUE(host.tasks.empty());

    Click(5);
    EXPECT_EQ(Colours(129), (std::map<int, int32_t>{{4, 0}, {5, 255}, {6, 0}, {7, 0}}));
    EXPECT_EQ(Colours(128), (std::map<int, int32_t>{{4, 0x0000FF}})) << "slot 1's set is kept";

    // OnSlotSelected takes the slot index directly, without going through the selector.
    page->OnSlotSelected(0);
    EXPECT_EQ(keyboard->ColourOf(4), 0x0000FFu);
    EXPECT_EQ(keyboard->ColourOf(5), 0u);
    page->OnSlotSelected(2);
    EXPECT_EQ(keyboard->ColourOf(4), 0u);
    // Set 130 is written straight to the store; selecting slot 2 again reloads it from there.
    store.ReplaceKeyLights(130, {{0, 1, 130, 6, 0x010203}});
    page->OnSlotSelected(2);
    EXPECT_EQ(keyboard->ColourOf(6), 0x010203u);
}

TEST_F(KeyColourTest, OnlyKeyboardsBelow200HaveColourSlots)
{
    // Both types are 200 or above: selecting a slot is ignored, and nothing more is sent on the
    // bus.
    for (const int type : {200, 201}) {
        Make(type).LoadLightPage();
        Pick(8);
        const size_t sent = bus->GetTranscript().Entries().size();
        page->OnSlotSelected(1);
        EXPECT_EQ(page->ColourSlot(), 0) << type;
        EXPECT_EQ(bus->GetTranscript().Entries().size(), sent) << type;
    }
}

} // namespace
} // namespace corvane::test
