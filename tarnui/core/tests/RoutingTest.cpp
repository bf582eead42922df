/*
 * Checks how the manager routes pointer, wheel, key and timer-free focus input to controls. Input
 * is injected through the fixture's headless host, and the host is pumped until idle. Each Box
 * records what it receives in the journal as "id kind x,y". Only(...) picks out the entries of the
 * named kinds, and owner.notes holds the notifications sent to the owner. Boxes added later are
 * hit-tested before earlier ones.
 */
#include "CoreFixture.h"

#include "tarnui/platform/ToolTip.h"

#include <cstdlib>
#include <string>

namespace TarnUI::test {
namespace {

using RoutingTest = CoreFixture;

// Where the boxes overlap, box 2 was added last and is on top. A box that already holds the hover
// keeps it for as long as the pointer stays inside it.
TEST_F(RoutingTest, TheLastControlUnderThePointerTakesHoverPressAndRelease)
{
    Open();
    Box* under = AddBox(1, CRect(10, 10, 60, 60));
    Box* over = AddBox(2, CRect(40, 40, 90, 90));
    Move(20, 20);
    EXPECT_EQ(manager.GetHoverControl(), under);
    Move(50, 50); // still inside the hover control: it keeps the pointer
    EXPECT_EQ(manager.GetHoverControl(), under);
    Move(200, 200);
    EXPECT_EQ(manager.GetHoverControl(), nullptr);
    Move(50, 50);
    EXPECT_EQ(manager.GetHoverControl(), over);
    journal.clear();
    Click(50, 50);
    // Points arrive in window coordinates. Box 2 starts at 40,40, yet it is sent 50,50 rather than
    // 10,10.
    EXPECT_EQ(Only({"down", "up"}), (Journal{"2 down 50,50", "2 up 50,50"}));
    EXPECT_EQ(manager.GetFocusControl(), over);
    EXPECT_TRUE(owner.notes.empty());

    // A hidden control or one without mouse response is passed over.
    over->SetRresponse(0);
    // The pointer leaves first, so the next move has to pick a hover control again.
    Move(200, 200);
    Move(55, 55);
    EXPECT_EQ(manager.GetHoverControl(), under);
    // With box 2 already passed over, hiding box 1 leaves nothing under the pointer.
    under->SetVisible(0);
    Move(56, 56);
    EXPECT_EQ(manager.GetHoverControl(), nullptr);
}

TEST_F(RoutingTest, APressTellsATopLevelControlItHasTheFocusOnce)
{
    Open();
    Box* a = AddBox(1, CRect(10, 10, 60, 60));
    Box* b = AddBox(2, CRect(100, 10, 150, 60));
    Move(20, 20);
    journal.clear();
    Click(20, 20);
    // Moves the host clock 1000 ms, so the next press does not count as a double-click.
    host.Advance(1000); // the next press is not a double-click
    Click(20, 20);
    // Two presses on the same control give one "focus 1", because a control that already has the
    // focus is not told again.
    EXPECT_EQ(Only({"focus"}), (Journal{"1 focus 1"}));
    EXPECT_EQ(manager.GetFocusControl(), a);
    Move(120, 20);
    journal.clear();
    Click(120, 20);
    // The control losing the focus is told 0 before the new one is told 1.
    EXPECT_EQ(Only({"focus"}), (Journal{"1 focus 0", "2 focus 1"}));
    EXPECT_EQ(manager.GetFocusControl(), b);
}

// A press that no control takes sends WM_NCLBUTTONDOWN, which hands the drag to the window frame.
// It is sent only while window drag is enabled.
TEST_F(RoutingTest, APressNoControlTakesDragsTheWindowOnlyWhenEnabled)
{
    Open();
    Box* box = AddBox(1, CRect(10, 10, 60, 60));
    struct Case {
        const char* what;
        CPoint at;
        int wndDrag;
        size_t drags;
    };
    const Case cases[] = {
        {"empty spot, drag on", {200, 200}, 1, 1},
        {"empty spot, drag off", {200, 200}, 0, 0},
        {"on a control", {20, 20}, 1, 0},
    };
    for (const Case& c : cases) {
        manager.EnableWndDrag(c.wndDrag);
        messages.clear();
        Move(c.at.x, c.at.y);
        Click(c.at.x, c.at.y);
        host.Advance(1000); // no double-click with the next case
        // std::count returns a signed difference type, so the expected count is cast to long
        // before comparing.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), WM_NCLBUTTONDOWN), static_cast<long>(c.drags))
            << c.what;
    }
    (void)box;
}

TEST_F(RoutingTest, DoubleClicksFollowTheControlsFlag)
{
    Open();
    Box* plain = AddBox(1, CRect(10, 10, 60, 60));
    Box* wants = AddBox(2, CRect(100, 10, 150, 60));
    wants->SetDblClk(1);
    Move(20, 20);
    journal.clear();
    Click(20, 20);
    Click(20, 20);
    // Box 1 has no double-click flag, so its second press arrives as a plain down.
    EXPECT_EQ(Only({"down", "up", "dbl"}), (Journal{"1 down 20,20", "1 up 20,20", "1 down 20,20", "1 up 20,20"}));
    host.Advance(1000);
    Move(110, 20);
    journal.clear();
    Click(110, 20);
    Click(110, 20);
    // With the flag set, the second press arrives as "dbl" and is still followed by an up.
    EXPECT_EQ(Only({"down", "up", "dbl"}),
              (Journal{"2 down 110,20", "2 up 110,20", "2 dbl 110,20", "2 up 110,20"}));
    (void)plain;
}

// A wheel delta smaller than one notch of 120 produces no step. A delta of -240 produces two
// scroll-down steps, each sent at the pointer's window point.
TEST_F(RoutingTest, WheelStepsAreWholeNotchesAndGoToTheHoverFirst)
{
    Open();
    Box* beneath = AddBox(1, CRect(100, 0, 200, 100));
    Box* hover = AddBox(2, CRect(100, 10, 150, 60));
    struct Case {
        int delta;
        int hoverAnswer;
        Journal expected;
    };
    const Case cases[] = {
        {60, 1, {}},
        {-60, 1, {}},
        {120, 1, {"2 scroll-up 110,20"}},
        {-240, 1, {"2 scroll-down 110,20", "2 scroll-down 110,20"}},
        // Declined by the hover control: offered to the others in order.
        {-120, 0, {"2 scroll-down 110,20", "1 scroll-down 110,20"}},
    };
    Move(110, 20);
    for (const Case& c : cases) {
        // Sets what the hover box answers to a scroll; 0 declines it.
        hover->answerScroll = c.hoverAnswer;
        journal.clear();
        host.Wheel(c.delta);
        host.PumpUntilIdle();
        EXPECT_EQ(journal, c.expected) << c.delta;
    }
    (void)beneath;
}

TEST_F(RoutingTest, ScrollBarsOfAScrolledPanelGetWindowPoints)
{
    Open();
    // The panel's offset shifts its content down by 100.
    Panel* panel = AddPanel(10, CRect(0, 0, 300, 300));
    panel->offset = CPoint(0, 100);
    Box* bar = AddBox(panel, &journal, 1, CRect(280, 0, 300, 300));
    Box* content = AddBox(panel, &journal, 5, CRect(0, 100, 200, 300));
    Move(290, 50);
    Click(290, 50);
    Move(50, 50); // content coordinates (50, 150)
    Click(50, 50);
    // Box 1 sits at the panel's edge and gets the window point 290,50 unchanged. Content box 5
    // gets 50,50 shifted by the offset, that is 50,150.
    EXPECT_EQ(Only({"down", "up"}), (Journal{"1 down 290,50", "1 up 290,50", "5 down 50,150", "5 up 50,150"}));
    EXPECT_EQ(Only({"move"}).at(1), "5 move 290,150");
    (void)bar;
    (void)content;
}

// Box 2 is on top but disabled, so the press at 60,60 falls to box 1. A press on an empty part of
// the panel clears the panel's mouse child and gives the focus to the panel itself.
TEST_F(RoutingTest, NestedPressesGoToTheLastEnabledChildElseFocusThePanel)
{
    Open();
    Panel* panel = AddPanel(10, CRect(0, 0, 300, 300));
    Box* low = AddBox(panel, &journal, 1, CRect(10, 10, 100, 100));
    Box* high = AddBox(panel, &journal, 2, CRect(50, 50, 150, 150));
    high->SetEnabled(0);
    Move(60, 60);
    journal.clear();
    Click(60, 60);
    EXPECT_EQ(Only({"down", "up"}), (Journal{"1 down 60,60", "1 up 60,60"}));
    EXPECT_EQ(Only({"focus"}).back(), "1 focus 1");
    EXPECT_EQ(panel->GetMouseChild(), low);
    Move(200, 200);
    journal.clear();
    Click(200, 200);
    EXPECT_EQ(manager.GetFocusControl(), panel);
    EXPECT_EQ(panel->GetMouseChild(), nullptr);
}

TEST_F(RoutingTest, KeysGoToTheHoverThenInOrderAndAlwaysNotify)
{
    Open();
    Box* a = AddBox(1, CRect(10, 10, 60, 60));
    Box* b = AddBox(2, CRect(100, 10, 150, 60));
    // With modifier 0x11, which ModifierCode reports for Ctrl, box 2 claims Ctrl+S.
    b->SetAccelerator('S', 0x11);
    Move(20, 20);
    journal.clear();
    host.KeyDown(VK_CONTROL);
    host.KeyDown('S');
    host.KeyUp('S');
    host.KeyUp(VK_CONTROL);
    host.PumpUntilIdle();
    // The hover declines (and still notifies 14), then the others in order until b takes its
    // accelerator; the hover is not asked twice.
    EXPECT_EQ(journal, (Journal{"1 key 17/17", "2 key 17/17", "1 key 83/17", "2 key 83/17"}));
    // The last notification reads: control 2, code 14, key 83, modifier 17.
    EXPECT_EQ(owner.notes.back(), "2:14:83:17");
    (void)a;
}

// The codes are Shift 0x10, Ctrl 0x11 and Alt 0x12, ORed together. Ctrl+Shift gives 0x11 | 0x10 =
// 0x11, which cannot be told from Ctrl alone. Ctrl+Alt gives 0x11 | 0x12 = 0x13.
TEST_F(RoutingTest, ModifierCodesOrTogetherSoCtrlShiftIsCtrl)
{
    Open();
    struct Case {
        std::vector<UINT> held;
        unsigned code;
    };
    const Case cases[] = {
        {{}, 0},
        {{VK_SHIFT}, 0x10},
        {{VK_CONTROL}, 0x11},
        {{VK_MENU}, 0x12},
        {{VK_CONTROL, VK_SHIFT}, 0x11},
        {{VK_CONTROL, VK_MENU}, 0x13},
    };
    for (const Case& c : cases) {
        for (UINT k : c.held)
            host.KeyDown(k);
        // The held keys are pumped through before ModifierCode reads the key state.
        host.PumpUntilIdle();
        EXPECT_EQ(PaintManager::ModifierCode(), c.code);
        for (UINT k : c.held)
            host.KeyUp(k);
        host.PumpUntilIdle();
    }
}

// Only boxes 1 and 3 take part in the Tab cycle. Box 2 is hidden, box 4 is disabled and box 5
// never got a tab stop. Focus moves in the order the boxes were added.
TEST_F(RoutingTest, TabMovesFocusOverVisibleEnabledTabStopsAndWraps)
{
    Open();
    Box* a = AddBox(1, CRect(0, 0, 10, 10));
    Box* hidden = AddBox(2, CRect(0, 0, 10, 10));
    Box* b = AddBox(3, CRect(0, 0, 10, 10));
    Box* disabled = AddBox(4, CRect(0, 0, 10, 10));
    Box* noStop = AddBox(5, CRect(0, 0, 10, 10));
    for (Box* x : {a, hidden, b, disabled})
        x->SetTabStop(1);
    hidden->SetVisible(0);
    disabled->SetEnabled(0);
    // A hand-built WM_KEYDOWN for Tab, handed straight to PreTranslateMessage. Modifiers come from
    // the host's key state at that moment.
    MSG tab;
    tab.hwnd = hwnd;
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    auto press = [&](std::vector<UINT> held) {
        for (UINT k : held)
            host.KeyDown(k);
        host.PumpUntilIdle();
        // Answers 1 when the manager used the Tab to move the focus.
        const int consumed = manager.PreTranslateMessage(&tab);
        for (UINT k : held)
            host.KeyUp(k);
        host.PumpUntilIdle();
        return consumed;
    };
    EXPECT_EQ(press({}), 1);
    EXPECT_EQ(manager.GetFocusControl(), a);
    press({});
    EXPECT_EQ(manager.GetFocusControl(), b);
    press({});
    EXPECT_EQ(manager.GetFocusControl(), a); // wrapped
    press({VK_SHIFT});
    EXPECT_EQ(manager.GetFocusControl(), b); // Shift+Tab wraps backwards
    // Ctrl+Tab is not consumed and leaves the focus where it was.
    EXPECT_EQ(press({VK_CONTROL}), 0);
    EXPECT_EQ(manager.GetFocusControl(), b);
    EXPECT_EQ(Only({"focus"}), (Journal{"1 focus 1", "1 focus 0", "3 focus 1", "3 focus 0", "1 focus 1",
                                        "1 focus 0", "3 focus 1"}));
    (void)noStop;
}

// When the pointer leaves the window, the hover control gets a move at -1,-1 and the hover is
// cleared. A click outside during a press gets the pressed control an up at -1,-1.
TEST_F(RoutingTest, LeavingOrDeactivatingEndsTheGesture)
{
    Open();
    Box* box = AddBox(1, CRect(10, 10, 60, 60));
    Move(20, 20);
    journal.clear();
    host.MoveMouse(POINT(900, 900));
    host.PumpUntilIdle();
    EXPECT_EQ(journal, Journal{"1 move -1,-1"});
    EXPECT_EQ(manager.GetHoverControl(), nullptr);

    Move(20, 20);
    host.Press();
    host.PumpUntilIdle();
    journal.clear();
    host.ClickOutside();
    host.PumpUntilIdle();
    EXPECT_EQ(journal, Journal{"1 up -1,-1"});
    EXPECT_EQ(manager.GetHoverControl(), nullptr);
    // Lets the host's button go, so the press does not stay held.
    host.Release();
    host.PumpUntilIdle();
    (void)box;
}

// Removing a control clears every reference the manager and its panel hold to it: mouse child,
// tooltip id, timers, hover and focus.
TEST_F(RoutingTest, ADestroyedControlLeavesNoReferenceBehind)
{
    Open();
    Panel* panel = AddPanel(10, CRect(0, 0, 200, 200));
    Box* child = AddBox(panel, &journal, 11, CRect(10, 10, 100, 100));
    child->SetTooltip(L"tip");
    Move(20, 20);
    Click(20, 20);
    ASSERT_EQ(panel->GetMouseChild(), child);
    ASSERT_EQ(manager.GetTooltipCtrlID(), 11u);
    ASSERT_EQ(manager.SetTimer(child, 1, 100), 1);
    manager.AddMTimer(child);
    manager.AddMTimer(child);
    panel->RemoveControl(child);
    EXPECT_EQ(panel->GetMouseChild(), nullptr);
    EXPECT_EQ(manager.GetTooltipCtrlID(), 0u);
    // Answers 0 because removing the child already took it off the multimedia list, even though it
    // was added twice.
    EXPECT_EQ(manager.DeleteFSTimer(child), 0);
    host.Advance(300); // the killed timer calls nobody

    Box* top = AddBox(1, CRect(250, 10, 300, 60));
    Move(260, 20);
    Click(260, 20);
    ASSERT_EQ(manager.GetHoverControl(), top);
    ASSERT_EQ(manager.GetFocusControl(), top);
    manager.RemoveControl(top);
    EXPECT_EQ(manager.GetHoverControl(), nullptr);
    EXPECT_EQ(manager.GetFocusControl(), nullptr);
    // Input at the removed box's spot must find no stale pointer to it.
    Move(261, 21);
    Click(261, 21);
}

} // namespace
} // namespace TarnUI::test

namespace TarnUI::test {
namespace {

TEST_F(RoutingTest, AControlShowsItsCursorAndTooltipWhileThePointerIsOverIt)
{
    Open();
    Box* box = AddBox(1, CRect(10, 10, 60, 60));
    // "hand" maps to the system hand cursor. The unknown name used below leaves the control with
    // no cursor.
    box->SetCursorEx(L"hand");
    box->SetTooltip(L"Apply the profile");
    Box* plain = AddBox(2, CRect(100, 10, 150, 60));
    plain->SetCursorEx(L"no such cursor");
    EXPECT_EQ(plain->GetCursor(), nullptr);
    Move(20, 20);
    EXPECT_EQ(host.Cursor(), LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(manager.GetTooltipCtrlID(), 1u);
    ASSERT_TRUE(IsWindow(manager.GetTooltipWnd()));
    wchar_t text[64] = {};
    TOOLINFOW tool;
    tool.hwnd = hwnd;
    tool.uId = PaintManager::kTooltipToolId;
    tool.lpszText = text;
    // wParam gives the size of the buffer in characters. The text is read from the tool the
    // manager registered under kTooltipToolId.
    SendMessageW(manager.GetTooltipWnd(), TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"Apply the profile");
    Move(200, 200); // leaving the control clears the tooltip
    EXPECT_EQ(manager.GetTooltipCtrlID(), 0u);
}

// Under zh_CN and zh_SG the tooltip margins are 2,3,4,2; under other locales they are 4,2,4,2.
// Each case opens and tears down its own window, so each tooltip is created under that case's
// LC_ALL.
TEST_F(RoutingTest, TheTooltipTakesNarrowerMarginsUnderASimplifiedChineseLocale)
{
    const char* saved = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string restore = saved ? saved : "";
    struct Case {
        const char* locale;
        RECT margin;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", RECT(2, 3, 4, 2)},
        {"zh_SG.GBK", RECT(2, 3, 4, 2)},
        {"de_DE.UTF-8", RECT(4, 2, 4, 2)},
    };
    for (const Case& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        Open();
        ASSERT_EQ(manager.SetTooltip(L"Tip", CRect()), 1);
        RECT margin;
        SendMessageW(manager.GetTooltipWnd(), TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
        EXPECT_EQ(margin, c.margin) << c.locale;
        manager.DestroyData();
        // The handle is cleared so that the next Open() creates a fresh window.
        DestroyWindow(hwnd);
        hwnd = nullptr;
    }
    if (saved)
        setenv("LC_ALL", restore.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

} // namespace
} // namespace TarnUI::test
