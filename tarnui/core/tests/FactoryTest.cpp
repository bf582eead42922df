/*
 * Checks how controls are made by name at the window level and inside panels, which list each new
 * control joins, and how panels pass their manager and notifications on. Each test opens the
 * fixture's window first, then builds controls through the manager or a panel and inspects them
 * through the manager's lists and lookups. A final plain test checks the static conversion of a
 * position item against a start and an extent.
 */
#include "CoreFixture.h"

namespace TarnUI::test {
namespace {

using FactoryTest = CoreFixture;

// Each case states whether the window-level factory and the panel factory should accept the name.
// Names match with case, so the lower-case form and the empty string make nothing.
TEST_F(FactoryTest, EachLevelCreatesOnlyItsOwnNames)
{
    Open();
    struct Case {
        const wchar_t* name;
        bool window;
        bool panel;
    };
    const Case cases[] = {
        {L"MButton", true, true},       {L"KeyFuncControl", false, true}, {L"BatteryCtrl", true, false},
        {L"mbutton", false, false},     {L"", false, false},              {L"NoSuchControl", false, false},
        {L"MTabLayout", true, true},
    };
    Panel* panel = AddPanel(50, CRect(0, 0, 100, 100));
    ASSERT_NE(panel, nullptr);
    unsigned id = 100;
    for (const Case& c : cases) {
        // Narrows each wide character to a byte only to label failing expectations.
        const std::string name(c.name, c.name + std::wcslen(c.name));
        // The id is bumped before every call, so each attempt, failing or not, uses a fresh id.
        EXPECT_EQ(manager.CreateControl(&owner, c.name, ++id, CRect(0, 0, 5, 5)) != nullptr, c.window) << name;
        EXPECT_EQ(panel->CreateControl(c.name, ++id, CRect(0, 0, 5, 5)) != nullptr, c.panel) << name;
    }
    // A listed name whose class is not built yet makes nothing either.
    EXPECT_EQ(manager.CreateControl(&owner, L"MRichEdit", 1, CRect()), nullptr);
    // Three of the seven names are accepted at window level (MButton, BatteryCtrl, MTabLayout).
    // With the panel that makes four, so controls a panel makes do not join the manager's list.
    EXPECT_EQ(manager.GetControls().size(), 4u); // the panel and three made at window level
}

// The leading argument picks the list: 0 the areas, 1 the controls, 7 neither. The trailing two
// ask for enabled and visible, which the class rules may override.
TEST_F(FactoryTest, KindsPickTheListAndTheClassRulesPickEnabled)
{
    Open();
    MControl* area = manager.CreateControl(0, &owner, L"CArea", 1, CRect(), L"", 1, 0);
    MControl* text = manager.CreateControl(1, &owner, L"MText", 2, CRect(), L"", 1, 1);
    MControl* button = manager.CreateControl(1, &owner, L"MButton", 3, CRect(), L"", 0, 0);
    MControl* loose = manager.CreateControl(7, &owner, L"MButton", 4, CRect(), L"", 1, 1);
    ASSERT_TRUE(area && text && button && loose);
    EXPECT_EQ(area->IsEnabled(), 1);   // always enabled
    EXPECT_EQ(text->IsEnabled(), 0);   // never takes a click through routing
    EXPECT_EQ(button->IsEnabled(), 0); // as asked
    EXPECT_EQ(button->IsVisible(), 0);
    EXPECT_EQ(button->GetRresponse(), 1);
    EXPECT_EQ(button->GetManager(), &manager);
    EXPECT_EQ(manager.GetAreas(), std::vector<MControl*>{area});
    EXPECT_EQ(manager.GetControls(), (std::vector<MControl*>{text, button}));
    delete loose; // unregistered: the caller owns it
}

TEST_F(FactoryTest, PanelsPassTheirManagerOnAndFindIdsDepthFirst)
{
    Open();
    Panel* outer = AddPanel(10, CRect(0, 0, 200, 200));
    // An MTabLayout made by a panel is itself a panel here, so boxes can be added inside it.
    auto* inner = static_cast<Panel*>(outer->CreateControl(L"MTabLayout", 11, CRect(10, 10, 100, 100)));
    Box* deep = AddBox(inner, &journal, 12, CRect(20, 20, 30, 30));
    // The area reuses id 12, the nested box's id, so the lookup below shows which search order
    // wins.
    Box* area = static_cast<Box*>(outer->CreateArea(L"CArea", 12, CRect(0, 0, 5, 5)));
    EXPECT_EQ(deep->GetManager(), &manager);
    EXPECT_EQ(manager.GetControl(12), deep); // children before area children
    EXPECT_EQ(outer->GetControl(11), inner);
    EXPECT_EQ(outer->GetAreaControls(), std::vector<MControl*>{area});

    // A panel made without a manager hands it to what it holds once attached.
    Panel loose(&owner, 20, CRect(0, 0, 10, 10));
    MControl* child = loose.CreateControl(L"MButton", 21, CRect(0, 0, 5, 5));
    EXPECT_EQ(child->GetManager(), nullptr);
    loose.SetManager(&manager);
    EXPECT_EQ(child->GetManager(), &manager);
    // Empties the local panel before it goes out of scope.
    loose.RemoveAllControl();
}

TEST_F(FactoryTest, NotificationsClimbThroughPanelsToTheOwner)
{
    Open();
    Panel* outer = AddPanel(10, CRect(0, 0, 200, 200));
    auto* inner = static_cast<Panel*>(outer->CreateControl(L"MTabLayout", 11, CRect(10, 10, 100, 100)));
    Box* box = AddBox(inner, &journal, 12, CRect(20, 20, 30, 30));
    // The owner records id:message:wparam:lparam, so one entry shows the message crossed both
    // panels unchanged.
    box->SendMessageW(2, 5, 6);
    EXPECT_EQ(owner.notes, std::vector<std::string>{"12:2:5:6"});
    EXPECT_EQ(box->IsParentVisible(), 1);
    // Hiding the outermost panel is enough for the box two levels down to report an invisible
    // parent.
    outer->SetVisible(0);
    EXPECT_EQ(box->IsParentVisible(), 0);
}

TEST(PositionItem, ResolvesEachMode)
{
    struct Case {
        FS_POSITION_ITEM item;
        int expected;
    };
    const Case cases[] = {
        {{0, 0, 5}, 15},  {{0, 1, 5}, 95},   {{1, 0, 5}, 60}, {{1, 1, 5}, 50},
        {{2, 0, 50}, 55}, {{2, 0, 150}, 100}, {{3, 0, 5}, 0},
    };
    // Each item is resolved against 10 and 100. The expected values pin every mode, including mode
    // 3 giving 0 and a large mode-2 value stopping at 100.
    for (const Case& c : cases)
        EXPECT_EQ(MControl::PositionItem2Value(c.item, 10, 100), c.expected) << c.item.mode << "/" << c.item.value;
}

} // namespace
} // namespace TarnUI::test
