/*
 * Tests the real key-function picker: the fixture registers its class, writes a skin holding a
 * four-frame state picture and one media icon, creates the picker inside a panel and snapshots its
 * item list. The tests then check the built layout, matching and pressing of items with the notes
 * sent to the owner, hover tooltips, and which state frame each button paints. Item rects are
 * relative to the picker, so the helpers shift them by the picker's offset into window client
 * coordinates.
 */
#include "tarnui/core/Manager.h"
#include "tarnui/core/tests/CoreFixture.h"
#include "tarnui/keyboard/KeyFuncControl.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/Printers.h"
#include "testsupport/TempFolder.h"

#include <filesystem>
#include <set>

namespace TarnUI::test {
namespace {

// These match the first three frames written into the state picture, in that order; the fourth,
// black frame is never expected by these tests.
constexpr COLORREF kNormal = RGB(200, 0, 0);
constexpr COLORREF kHover = RGB(0, 200, 0);
constexpr COLORREF kPressed = RGB(0, 0, 200);
// The picker's top-left corner in the panel and the window; every item rect is offset by this
// before it is hit or sampled.
constexpr int kLeft = 20;
constexpr int kTop = 30;

class KeyFuncControlTest : public CoreFixture {
protected:
    KeyFuncControlTest()
    {
        // The fixture stands a panel in for the picker; this test wants the real one.
        RegisterControlClass(L"KeyFuncControl", [](const ControlArgs& a) -> MControl* {
            return new KeyFuncControl(a.parent, a.id, a.rect, a.visible);
        });
        // A state picture of four flat frames, and one media icon.
        const auto theme = skin.Path() / "skins" / "theme1";
        std::filesystem::create_directories(theme / "icon");
        // The pixel vector starts empty and is filled row by row: for each of the 28 rows, 30
        // pixels of each frame in turn, giving a 120-pixel row with four 30-pixel frames side by
        // side.
        corvane::test::Picture states{4 * 30, 28, {}};
        for (int y = 0; y < 28; ++y) {
            for (uint32_t frame : {0xFFC80000u, 0xFF00C800u, 0xFF0000C8u, 0xFF000000u}) {
                for (int x = 0; x < 30; ++x)
                    states.pixels.push_back(frame);
            }
        }
        corvane::test::WritePng((theme / "img_customkey.png").string(), states);
        corvane::test::Picture icon{20, 20, std::vector<uint32_t>(400, 0xFFFFFFFF)};
        // Only this icon file is written, so at most the media buttons that use it get an icon.
        corvane::test::WritePng((theme / "icon" / "icon_pc.png").string(), icon);
        // The trailing slash is part of the folder value; the destructor sets it back to empty so
        // later tests do not load this temporary skin.
        Manager::SetProgramFolder(skin.Path().wstring() + L"/");

        Open(960, 300);
        panel = AddPanel(50, CRect(0, 0, 960, 300));
        panel->filled = false;
        // Control id 69 is the prefix of every note the owner records for this picker.
        picker = static_cast<KeyFuncControl*>(panel->CreateControl(L"KeyFuncControl", 69, CRect(kLeft, kTop, kLeft + 930, kTop + 240)));
        // The frame count given here must match the four frames drawn into the picture above.
        picker->SetImage(L"img_customkey.png", 4);
        picker->InitItemInfo();
        items = picker->GetItems();
    }
    ~KeyFuncControlTest() override { Manager::SetProgramFolder(L""); }

    // Linear search of the snapshot by item value; an unknown value records a non-fatal failure
    // and gives -1.
    int IndexOf(int data) const
    {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].data == data)
                return static_cast<int>(i);
        }
        ADD_FAILURE() << "no item " << data;
        return -1;
    }
    // A point of the item in client coordinates, `in` pixels inside its top-left corner.
    CPoint At(int data, int in = 3) const
    {
        const CRect r = items.at(static_cast<size_t>(IndexOf(data))).rect;
        // Example: item A has rect (88, 142, 124, 170), so with in = 3 the point is (20 + 88 + 3,
        // 30 + 142 + 3) = (111, 175).
        return {kLeft + r.left + in, kTop + r.top + in};
    }
    CPoint Middle(int data) const
    {
        const CRect r = items.at(static_cast<size_t>(IndexOf(data))).rect;
        return {kLeft + r.CenterPoint().x, kTop + r.CenterPoint().y};
    }

    corvane::test::TempFolder skin{"key-picker"};
    Panel* panel = nullptr;
    KeyFuncControl* picker = nullptr;
    std::vector<FUNC_ITEM> items;
};

TEST_F(KeyFuncControlTest, OnlyAPanelMakesThePickerAndItHoldsEveryFunctionOnce)
{
    // The manager's own factory refuses the class; only the panel's factory builds a picker.
    EXPECT_EQ(manager.CreateControl(&owner, L"KeyFuncControl", 70, CRect(0, 0, 10, 10)), nullptr);
    ASSERT_NE(picker, nullptr);
    EXPECT_STREQ(picker->GetClassNameW(), L"KeyFuncControl");

    picker->InitItemInfo();
    items = picker->GetItems();
    // Calling init again must rebuild the list at the same size rather than append to it.
    ASSERT_EQ(items.size(), static_cast<size_t>(KeyFuncControl::kItemCount)) << "a second init starts afresh";

    struct Case {
        size_t index;
        const wchar_t* name;
        int data;
        CRect rect;
    };
    const Case cases[] = {
        {0, L"", 249, CRect(0, 0, 43, 28)},
        {17, L"", 247, CRect(850, 0, 893, 28)},
        {18, L"Esc", 41, CRect(0, 38, 36, 66)},
        {33, L"Pause", 72, CRect(694, 38, 730, 66)},
        {47, L"Back", 42, CRect(507, 76, 595, 104)},
        {75, L"+", 87, CRect(867, 109, 903, 170)},
        {77, L"A", 4, CRect(88, 142, 124, 170)},
        {119, L"Right", 79, CRect(694, 208, 730, 236)},
        {121, L".", 99, CRect(789, 208, 864, 236)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(items[c.index].name, CString(c.name)) << c.index;
        EXPECT_EQ(items[c.index].data, c.data) << c.index;
        EXPECT_EQ(items[c.index].rect, c.rect) << c.index;
        EXPECT_EQ(items[c.index].key + items[c.index].key2, 0);
    }
    // No two buttons overlap and no value is offered twice.
    std::set<int> values;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(values.insert(items[i].data).second) << items[i].data;
        for (size_t j = i + 1; j < items.size(); ++j) {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(items[i].rect, items[j].rect)) << i << " and " << j;
        }
    }
    // Media buttons carry their icon; a missing icon file leaves the button without one.
    EXPECT_NE(items[0].icon, nullptr);
    // The second item's icon file was never written.
    EXPECT_EQ(items[1].icon, nullptr);
}

TEST_F(KeyFuncControlTest, PressesMarksAndTheChosenEntry)
{
    // An item is checked only when the value and both extra values all match it; value 0 matches
    // no item.
    picker->SetItemCheckByItemData(4, 0, 0);
    EXPECT_EQ(picker->GetCheckedIndex(), IndexOf(4));
    picker->SetItemCheckByItemData(4, 1, 0);
    EXPECT_EQ(picker->GetCheckedIndex(), -1) << "every value must match";
    picker->SetItemCheckByItemData(0, 0, 0);
    EXPECT_EQ(picker->GetCheckedIndex(), -1);

    // 77 is a sentinel, so the test can see that the call leaves this argument untouched.
    int first = 77, data = 0, key = 0, key2 = 0;
    CString name;
    EXPECT_FALSE(picker->GetCurItemData(first, data, key, key2, name)) << "nothing pressed yet";

    // The gap between F4 and F5.
    const CPoint gap(kLeft + 245, kTop + 50);
    Move(gap.x, gap.y);
    Click(gap.x, gap.y);
    EXPECT_FALSE(picker->GetCurItemData(first, data, key, key2, name));

    const CPoint a = At(4);
    Move(a.x, a.y);
    Click(a.x, a.y);
    ASSERT_TRUE(picker->GetCurItemData(first, data, key, key2, name));
    EXPECT_EQ(data, 4);
    EXPECT_EQ(name, CString(L"A"));
    EXPECT_EQ(first, 77) << "the first value is not written";
    // Notes read id:code:wparam:lparam; the gap click sends -1 as an unsigned index before the
    // click on A sends A's index.
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"69:1:" + std::to_string(static_cast<WPARAM>(-1)) + ":0",
                                                    "69:1:" + std::to_string(IndexOf(4)) + ":0"}));

    // A new mark forgets the press.
    picker->SetItemCheckByItemData(30, 0, 0);
    EXPECT_FALSE(picker->GetCurItemData(first, data, key, key2, name));

    // Disabled, the picker swallows presses without a word; the wheel never scrolls it.
    picker->SetEnabled(0);
    Click(a.x, a.y);
    EXPECT_EQ(owner.notes.size(), 2u);
    // A return of 1 reports the wheel as handled.
    EXPECT_EQ(picker->OnControlScroll(0, 1, a), 1);
}

TEST_F(KeyFuncControlTest, NamedMediaButtonsShowTheirNameAsTooltip)
{
    const CPoint volumeUp = Middle(234);
    const CPoint f5 = Middle(62);
    const auto hover = [&](CPoint p) {
        // Picker-local y 34 falls in the gap between the first row (ending at 28) and the second
        // (starting at 38), so each hover starts from no button.
        Move(kLeft + 5, kTop + 34); // between the rows: no button
        Move(p.x, p.y);
        Move(p.x + 1, p.y);
    };
    hover(volumeUp);
    EXPECT_EQ(picker->GetHoverIndex(), IndexOf(234));
    // Item 234 has no description yet, so hovering it raises no tooltip.
    EXPECT_EQ(picker->GetTooltipIndex(), -1) << "no name, no tooltip";

    picker->SetItemDesc(234, L"Volume up");
    hover(volumeUp);
    EXPECT_EQ(picker->GetTooltipIndex(), IndexOf(234));
    EXPECT_EQ(manager.GetTooltipCtrlID(), 69u);

    hover(f5);
    EXPECT_EQ(picker->GetTooltipIndex(), -1) << "keys never show one";
    // This point lies below the picker, whose bottom edge is at y 270.
    Move(5, 290);
    EXPECT_EQ(picker->GetHoverIndex(), -1);
}

TEST_F(KeyFuncControlTest, ButtonsShowTheFrameOfTheirState)
{
    Paint();
    EXPECT_EQ(Pixel(At(4).x, At(4).y), kNormal);
    EXPECT_EQ(Pixel(At(44).x, At(44).y), kNormal) << "the space bar, drawn as a nine-grid";

    Move(At(4).x, At(4).y);
    Paint();
    EXPECT_EQ(Pixel(At(4).x, At(4).y), kHover);

    picker->SetItemCheckByItemData(44, 0, 0);
    Paint();
    EXPECT_EQ(Pixel(At(44).x, At(44).y), kPressed);
    // A point 100 pixels into the space bar and 13 pixels down, well inside its stretched middle.
    EXPECT_EQ(Pixel(At(44, 100).x, At(44).y + 10), kPressed) << "the middle of a wide button";

    Click(At(4).x, At(4).y);
    Paint();
    EXPECT_EQ(Pixel(At(4).x, At(4).y), kPressed);

    // The media icon sits in the middle of its button; the button shows around it.
    EXPECT_EQ(Pixel(Middle(249).x, Middle(249).y), RGB(255, 255, 255));
    // Three pixels in from the corner, outside the centred icon, the normal frame still shows.
    EXPECT_EQ(Pixel(At(249).x, At(249).y), kNormal);
}

} // namespace
} // namespace TarnUI::test
