/*
 * Drives each button class through a headless window: controls come from the paint manager and are
 * pushed either by calling their mouse handlers directly or by moving the host's mouse. Each test
 * then checks the owner's recorded "id:code:wparam:lparam" notes, the reported state and check,
 * and the presented pixels. Window coordinates map to the screen by adding 100.
 */
#include "ControlFixture.h"

#include "tarnui/controls/CColorButton.h"
#include "tarnui/controls/CImageButton.h"
#include "tarnui/controls/CRadioButton.h"
#include "tarnui/core/ControlFactory.h"

namespace TarnUI::test {
namespace {

using ButtonTest = ControlFixture;
using Notes = std::vector<std::string>;

TEST_F(ButtonTest, EveryButtonClassIsMadeByTheFactory)
{
    // Each name must both produce a control from the manager and be known at panel level, so a
    // name dropped from either table fails here.
    for (const wchar_t* name : {L"MButton", L"CImageButton", L"CCheckButton", L"CRadioButton", L"CColorButton"}) {
        EXPECT_NE(manager.CreateControl(&owner, name, 1, CRect(0, 0, 10, 10)), nullptr);
        EXPECT_TRUE(IsKnownClass(FactoryLevel::Panel, name));
    }
}

TEST_F(ButtonTest, APushButtonClicksOnlyWhenPressAndReleaseAreInside)
{
    struct Case {
        const char* what;
        CPoint release;
        int enabled;
        Notes notes;
        int state;
    };
    // The press is always at (20, 20), inside the 10..50 by 10..40 button; only the release point
    // and the enabled flag vary. Per these expectations, code 1 comes from the press and code 2
    // from a release inside, which leaves the pointer over the button and so the state Hover.
    const Case cases[] = {
        {"release inside", {20, 20}, 1, {"1:1:0:0", "1:2:0:0"}, MButton::Hover},
        {"release outside", {200, 200}, 1, {"1:1:0:0"}, MButton::Normal},
        {"disabled", {20, 20}, 0, {}, MButton::Disabled},
    };
    for (const Case& c : cases) {
        auto* b = Create<MButton>(L"MButton", 1, CRect(10, 10, 50, 40), L"OK");
        b->SetEnabled(c.enabled);
        owner.notes.clear();
        b->OnLButtonDown(0, CPoint(20, 20));
        b->OnLButtonUp(0, CPoint(c.release));
        EXPECT_EQ(owner.notes, c.notes) << c.what;
        EXPECT_EQ(b->GetState(), c.state) << c.what;
        manager.RemoveControl(b);
    }
}

TEST_F(ButtonTest, TheShownSlotFollowsHoverPressAndDisableWithoutRebuildingTheStrip)
{
    // Each 40 x 30 frame matches the button's own size, so (30, 25) reads frames 0 to 3 in turn;
    // the expected values are the strip colours with alpha masked off by Pixel.
    Strip("btn.png", 40, 30, {0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040});
    auto* b = Create<MButton>(L"MButton", 1, CRect(10, 10, 50, 40));
    ASSERT_EQ(b->SetImage(L"btn.png", 4), 1);
    Paint();
    EXPECT_EQ(Pixel(30, 25), 0x101010u);
    Move(30, 25);
    Paint();
    EXPECT_EQ(Pixel(30, 25), 0x202020u);
    // Press and Release go through the host, so the notes checked afterwards come from window
    // messages rather than direct handler calls.
    host.Press();
    host.PumpUntilIdle();
    Paint();
    EXPECT_EQ(Pixel(30, 25), 0x303030u);
    host.Release();
    host.PumpUntilIdle();
    EXPECT_EQ(owner.notes, (Notes{"1:1:0:0", "1:2:0:0"}));
    b->SetEnabled(0);
    Paint();
    EXPECT_EQ(Pixel(30, 25), 0x404040u);
}

TEST_F(ButtonTest, AnImageButtonDrawsItsFrameUnstretchedAtTheTopLeft)
{
    Strip("img.png", 10, 10, {0xFF00A000, 0xFF00B000, 0xFF00C000, 0xFF00D000});
    auto* b = Create<CImageButton>(L"CImageButton", 1, CRect(10, 10, 50, 40), L"hidden title");
    ASSERT_EQ(b->SetImage(L"img.png", 4), 1);
    Paint();
    // The 10 x 10 frame covers only window x and y 10..19, so (30, 30) lies outside it.
    EXPECT_EQ(Pixel(15, 15), 0x00A000u);
    EXPECT_NE(Pixel(30, 30), 0x00A000u); // not stretched over the button
}

TEST_F(ButtonTest, SetCheckOnADisabledCheckButtonIsRefused)
{
    auto* b = Create<CCheckButton>(L"CCheckButton", 1, CRect(10, 10, 100, 30), L"Sound");
    b->SetEnabled(0);
    EXPECT_EQ(b->SetCheck(1), 0);
    EXPECT_EQ(b->GetCheck(), 0);
    b->SetEnabled(1);
    EXPECT_EQ(b->SetCheck(1), 1);
    EXPECT_EQ(b->GetState(), 4);
    EXPECT_TRUE(owner.notes.empty()); // SetCheck never notifies
}

TEST_F(ButtonTest, AMouseClickTogglesACheckButtonWithCode2AndAPressDraggedOutDoesNot)
{
    auto* b = Create<CCheckButton>(L"CCheckButton", 1, CRect(10, 10, 100, 30), L"Sound");
    b->OnLButtonDown(0, CPoint(20, 20));
    // The states expected here run 4 higher while checked: 2 when pressed unchecked against 6 when
    // pressed checked, and 5 after the toggling release inside.
    EXPECT_EQ(b->GetState(), 2);
    b->OnLButtonUp(0, CPoint(20, 20));
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(b->GetState(), 5);
    b->OnLButtonDown(0, CPoint(20, 20));
    EXPECT_EQ(b->GetState(), 6);
    // Released outside, both the toggle and its code 2 note are skipped, which is why only one
    // note is expected.
    b->OnLButtonUp(0, CPoint(300, 20));
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(b->GetState(), 4);
    EXPECT_EQ(owner.notes, (Notes{"1:2:0:0"}));
}

TEST_F(ButtonTest, SpaceTogglesOnlyTheFocusedCheckButtonWithCode7)
{
    auto* b = Create<CCheckButton>(L"CCheckButton", 1, CRect(10, 10, 100, 30), L"Sound");
    Key(VK_SPACE); // not focused yet
    EXPECT_EQ(b->GetCheck(), 0);
    Move(20, 20);
    Click(20, 20);
    ASSERT_EQ(manager.GetFocusControl(), b);
    // SetCheck resets the check without notifying, and the notes are cleared so that only the key
    // presses' output remains.
    b->SetCheck(0);
    owner.notes.clear();
    Key(VK_SPACE);
    Key(VK_SPACE);
    Notes sevens;
    // Other notes may arrive alongside, so only those starting with "1:7:" are kept; their lparam
    // carries the check after each toggle, 1 then 0.
    for (const std::string& n : owner.notes)
        if (n.rfind("1:7:", 0) == 0)
            sevens.push_back(n);
    EXPECT_EQ(sevens, (Notes{"1:7:0:1", "1:7:0:0"}));
    EXPECT_EQ(b->GetCheck(), 0);
}

TEST_F(ButtonTest, CheckingARadioButtonClearsOnlyItsGroupInItsOwnParent)
{
    auto* a = Create<CRadioButton>(L"CRadioButton", 1, CRect(10, 10, 60, 30), L"A");
    auto* b = Create<CRadioButton>(L"CRadioButton", 2, CRect(10, 40, 60, 60), L"B");
    auto* other = Create<CRadioButton>(L"CRadioButton", 3, CRect(10, 70, 60, 90), L"C");
    MPanel* panel = AddPanel(10, CRect(200, 0, 400, 300));
    auto* inPanel = dynamic_cast<CRadioButton*>(panel->CreateControl(L"CRadioButton", 4, CRect(210, 10, 260, 30)));
    ASSERT_NE(inPanel, nullptr);
    for (CRadioButton* r : {a, b, inPanel})
        r->SetGroupName(L"mode");
    other->SetGroupName(L"speed");
    // SetControlCheck sets the check without touching the other group members, so all three start
    // checked before the click.
    b->SetControlCheck(1);
    other->SetControlCheck(1);
    inPanel->SetControlCheck(1);

    a->OnLButtonDown(0, CPoint(20, 20));
    a->OnLButtonUp(0, CPoint(20, 20));
    EXPECT_EQ(a->GetCheck(), 1);
    EXPECT_EQ(b->GetCheck(), 0);
    EXPECT_EQ(b->GetState(), 0);
    EXPECT_EQ(other->GetCheck(), 1);
    // inPanel shares the group name but has a different parent, and other shares the parent but
    // not the name, so neither is cleared.
    EXPECT_EQ(inPanel->GetCheck(), 1);
    EXPECT_EQ(owner.notes, (Notes{"1:2:0:0"}));

    // A second click never unchecks; SetCheck clears the group, SetControlCheck does not.
    a->OnLButtonDown(0, CPoint(20, 20));
    a->OnLButtonUp(0, CPoint(20, 20));
    EXPECT_EQ(a->GetCheck(), 1);
    b->SetControlCheck(1);
    EXPECT_EQ(a->GetCheck(), 1);
    // Unchecking a radio button directly is refused with 0, while SetCheck(1) on it clears b.
    EXPECT_EQ(a->SetCheck(0), 0);
    a->SetCheck(1);
    EXPECT_EQ(b->GetCheck(), 0);
    EXPECT_STREQ(a->GetClassNameW(), L"RadioButton");
}

TEST_F(ButtonTest, AColourSwatchFillsItsInsetAndAPressChecksItAloneInItsGroup)
{
    auto* red = Create<CColorButton>(L"CColorButton", 1, CRect(10, 10, 40, 40));
    auto* blue = Create<CColorButton>(L"CColorButton", 2, CRect(50, 10, 80, 40));
    red->SetColor(RGB(200, 0, 0));
    blue->SetColor(RGB(0, 0, 200));
    red->SetGroupName(L"swatch");
    blue->SetGroupName(L"swatch");
    blue->SetControlCheck(1);
    Paint();
    // Inside (2, 2, 28, 28) the colour; the 2-pixel edge keeps the window's background.
    EXPECT_EQ(Pixel(12, 12), 0xC80000u);
    EXPECT_EQ(Pixel(37, 37), 0xC80000u);
    EXPECT_NE(Pixel(11, 11), 0xC80000u);
    EXPECT_NE(Pixel(38, 38), 0xC80000u);

    red->OnLButtonDown(0, CPoint(20, 20));
    red->OnLButtonUp(0, CPoint(20, 20));
    EXPECT_EQ(red->GetCheck(), 1);
    EXPECT_EQ(red->GetState(), MButton::Pressed); // the checked swatch keeps the pressed look
    EXPECT_EQ(blue->GetCheck(), 0);
    // Unlike the radio button, the swatch reports both the press (code 1) and the click (code 2).
    EXPECT_EQ(owner.notes, (Notes{"1:1:0:0", "1:2:0:0"}));
}

} // namespace
} // namespace TarnUI::test
