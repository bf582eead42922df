/*
 * Tests the less common buttons, most of them through the control fixture's window and owner
 * notes. The switch swaps between two picture strips by its setting, icon buttons in a group keep
 * one down, and the timed button ends by itself. Some buttons can only be made inside a panel. The
 * balloon tests build an MDialog window instead, because the balloon belongs to the dialog.
 */
#include "ControlFixture.h"

#include "tarnui/controls/CHelpButton.h"
#include "tarnui/controls/CIconButton.h"
#include "tarnui/controls/CImageButton.h"
#include "tarnui/controls/CSwitchButton.h"
#include "tarnui/controls/CTextButton.h"
#include "tarnui/controls/CTimerButton.h"
#include "tarnui/controls/DownloadButton.h"
#include "tarnui/controls/UpgradeButton.h"
#include "tarnui/core/ControlFactory.h"
#include "tarnui/windows/MDialog.h"

namespace TarnUI::test {
namespace {

using ExtraButtonsTest = ControlFixture;
using Notes = std::vector<std::string>;

TEST_F(ExtraButtonsTest, TheFactoryMakesEachAndTheUpgradeAndDownloadButtonsOnlyInAPanel)
{
    for (const wchar_t* name : {L"CTextButton", L"CSwitchButton", L"CIconButton", L"CTimerButton", L"CHelpButton"})
        EXPECT_NE(manager.CreateControl(&owner, name, 1, CRect(0, 0, 10, 10)), nullptr);
    MPanel* panel = AddPanel(9, CRect(0, 0, 200, 200));
    for (const wchar_t* name : {L"UpgradeButton", L"DownloadButton"}) {
        // The manager refuses these two names at top level, while a panel's own CreateControl
        // makes them.
        EXPECT_EQ(manager.CreateControl(&owner, name, 1, CRect(0, 0, 10, 10)), nullptr);
        EXPECT_NE(panel->CreateControl(name, 1, CRect(0, 0, 10, 10)), nullptr);
    }
}

TEST_F(ExtraButtonsTest, ASwitchTogglesOnAClickInsideAndDrawsThePictureOfItsSetting)
{
    Strip("sw_on.png", 20, 10, {0xFF00A000, 0xFF00B000, 0xFF00C000, 0xFF00D000});
    Strip("sw_off.png", 20, 10, {0xFFA00000, 0xFFB00000, 0xFFC00000, 0xFFD00000});
    auto* s = Create<CSwitchButton>(L"CSwitchButton", 4, CRect(10, 10, 110, 30));
    ASSERT_EQ(s->SetImage(L"sw_off.png", L"sw_on.png", 4), 1);
    // This second call is the one in effect. Per the expectations, its first name is drawn while
    // checked and its second while unchecked, using frame 0 when normal, 1 when hovered and 3 when
    // disabled.
    s->SetImage(L"sw_on.png", L"sw_off.png", 4);
    Paint();
    EXPECT_EQ(Pixel(15, 20), 0xA00000u); // off, normal
    Move(15, 20);
    Click(15, 20);
    Paint();
    EXPECT_EQ(s->GetCheck(), 1);
    EXPECT_EQ(Pixel(15, 20), 0x00B000u); // on, hovered
    Click(15, 20);
    // Each click sends code 2 with the new setting as lparam: 1, then 0 after the second click.
    EXPECT_EQ(owner.notes, (Notes{"4:2:0:1", "4:2:0:0"}));
    // A press inside released outside changes nothing; keys do nothing.
    owner.notes.clear();
    s->OnLButtonDown(0, CPoint(15, 20));
    s->OnLButtonUp(0, CPoint(300, 200));
    EXPECT_EQ(s->OnControlKeyDown(VK_SPACE, 1, 0), 0);
    EXPECT_TRUE(owner.notes.empty());
    EXPECT_EQ(s->GetCheck(), 0);
    // SetCheck sets an enabled switch; disabling it afterwards shows the disabled frame of the
    // checked picture.
    s->SetCheck(1);
    s->SetEnabled(0);
    Paint();
    EXPECT_EQ(Pixel(15, 20), 0x00D000u); // on, disabled
}

TEST_F(ExtraButtonsTest, IconButtonsOfAGroupStayDownOneAtATime)
{
    auto* a = Create<CIconButton>(L"CIconButton", 1, CRect(10, 10, 50, 50));
    auto* b = Create<CIconButton>(L"CIconButton", 2, CRect(60, 10, 100, 50));
    auto* other = Create<CIconButton>(L"CIconButton", 3, CRect(110, 10, 150, 50));
    for (CIconButton* i : {a, b})
        i->SetGroupName(L"tools");
    other->SetGroupName(L"view");
    // other is checked in a different group first, to show that a change in this group leaves it
    // alone.
    other->SetCheck(1);
    Move(20, 20);
    Click(20, 20);
    EXPECT_EQ(a->GetCheck(), 1);
    // A checked icon button keeps the Pressed state after the pointer is released over it.
    EXPECT_EQ(a->GetState(), MButton::Pressed);
    Move(70, 20);
    Click(70, 20);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(a->GetState(), MButton::Normal);
    EXPECT_EQ(other->GetCheck(), 1);
    // Each click reports code 1 and code 2 under the clicked button's id; the button released by
    // the group sends nothing.
    EXPECT_EQ(owner.notes, (Notes{"1:1:0:0", "1:2:0:0", "2:1:0:0", "2:2:0:0"}));
}

TEST_F(ExtraButtonsTest, ATimedRunEndsAfterTenSecondsWithOneClick)
{
    auto* t = Create<CTimerButton>(L"CTimerButton", 6, CRect(10, 10, 110, 40), L"Wait");
    t->SetEnabled(0);
    t->SetRun(1);
    EXPECT_EQ(t->IsRunning(), 0); // refused while disabled
    t->SetEnabled(1);
    t->SetRun(1);
    // Twelve one-second steps, each followed by OnTimer, run past ten seconds; only one code 2
    // note is expected however many ticks follow the end.
    for (int second = 0; second < 12; ++second) {
        host.Advance(1000);
        t->OnTimer();
    }
    EXPECT_EQ(t->IsRunning(), 0);
    EXPECT_EQ(owner.notes, (Notes{"6:2:0:0"}));
}

TEST_F(ExtraButtonsTest, AnUpgradeButtonShowsItsBadgeOnlyWhileAnUpgradeWaits)
{
    Strip("upgrade.png", 60, 30, {0xFF202020, 0xFF303030, 0xFF404040, 0xFF505050});
    MPanel* panel = AddPanel(9, CRect(0, 0, 400, 300));
    auto* u = dynamic_cast<UpgradeButton*>(panel->CreateControl(L"UpgradeButton", 8, CRect(10, 10, 70, 40)));
    ASSERT_NE(u, nullptr);
    ASSERT_EQ(u->SetImage(L"upgrade.png", 4), 1);
    Paint();
    // The 60 x 30 frame matches the 60 x 30 button, so (68, 18), near its right edge, still reads
    // frame 0.
    EXPECT_EQ(Pixel(30, 25), 0x202020u); // the frame of the button's own size, 1:1
    EXPECT_EQ(Pixel(68, 18), 0x202020u);
    u->SetUpgradeStatus(1);
    Paint();
    EXPECT_EQ(Pixel(62, 21), 0xFF0000u); // inside the 16-pixel circle at the top-right
    u->SetUpgradeStatus(0);
    Paint();
    EXPECT_EQ(Pixel(62, 21), 0x202020u);
}

TEST_F(ExtraButtonsTest, TextAndDownloadButtonsDrawTheirStateColourAndProgress)
{
    manager.AddTempFont(Manager::GetFontName().GetString(), 106u); // the library's own font
    auto* t = Create<CTextButton>(L"CTextButton", 1, CRect(10, 10, 210, 60), L"WWW");
    t->SetFont(L"", 40, 0);
    t->SetAlignment(1, 4);
    t->SetTextButtonColor(gp::Color(0xFF00FF00), gp::Color(0xFFFF0000), gp::Color(0xFF0000FF), gp::Color(0xFF808080));
    // Exact colour counts over the whole button: the first colour is drawn while normal, and
    // hovering replaces it completely with the second.
    auto count = [&](uint32_t rgb) { return CountColour(CRect(10, 10, 210, 60), rgb); };
    Paint();
    EXPECT_GT(count(0x00FF00), 0);
    Move(100, 30);
    Paint();
    EXPECT_GT(count(0xFF0000), 0);
    EXPECT_EQ(count(0x00FF00), 0);

    MPanel* panel = AddPanel(9, CRect(0, 100, 400, 300));
    auto* d = dynamic_cast<DownloadButton*>(panel->CreateControl(L"DownloadButton", 2, CRect(10, 110, 110, 140)));
    ASSERT_NE(d, nullptr);
    struct Case {
        int set;
        int kept;
    };
    // Per these cases, 0 and 42 are kept, while 100 and -5 read back as -1.
    for (const Case c : {Case{42, 42}, Case{100, -1}, Case{0, 0}, Case{-5, -1}}) {
        d->SetDownloadProcess(c.set);
        EXPECT_EQ(d->GetDownloadProcess(), c.kept) << c.set;
    }
}

// A dialog window, so the buttons' balloons have a window to show in.
class BalloonButtonTest : public ::testing::Test {
protected:
    BalloonButtonTest()
    {
        // The dialog owns its paint manager and balloon window, so the controls here are created
        // through dialog.GetPaintManager with the dialog as owner.
        hwnd = dialog.Create(nullptr, L"Main", WS_POPUP | WS_VISIBLE, 0, CRect(100, 100, 500, 400));
        host.Activate(hwnd);
        host.PumpUntilIdle();
    }
    void Move(int x, int y)
    {
        host.MoveMouse(POINT(100 + x, 100 + y));
        host.PumpUntilIdle();
    }
    // Shown is false both when no balloon window exists yet and when it is hidden.
    bool Shown() const { return dialog.GetAirBladder() && dialog.GetAirBladder()->IsWindowVisible(); }

    HeadlessHost host;
    MDialog dialog;
    HWND hwnd = nullptr;
};

TEST_F(BalloonButtonTest, HoverShowsTheTitleInTheBalloonAndLeavingHidesIt)
{
    PaintManager& m = dialog.GetPaintManager();
    auto* image = dynamic_cast<CImageButton*>(m.CreateControl(&dialog, L"CImageButton", 1, CRect(10, 10, 50, 50),
                                                              L"Close"));
    auto* plain = dynamic_cast<CImageButton*>(m.CreateControl(&dialog, L"CImageButton", 2, CRect(60, 10, 100, 50),
                                                              L"No mode"));
    auto* help = dynamic_cast<CHelpButton*>(m.CreateControl(&dialog, L"CHelpButton", 3, CRect(110, 10, 130, 30),
                                                            L"What this does"));
    ASSERT_TRUE(image && plain && help);
    // Of the two image buttons, only the one given a balloon mode shows a balloon; the help button
    // shows one with no mode set.
    image->SetAlrBladderMode(AIRBLADDER_RIGHT);
    Move(20, 20);
    EXPECT_TRUE(Shown());
    Move(200, 200);
    EXPECT_FALSE(Shown());
    Move(70, 20);
    EXPECT_FALSE(Shown());
    Move(120, 20);
    EXPECT_TRUE(Shown());
    // The help button's own IsBalloonShown agrees with the dialog's balloon window.
    EXPECT_EQ(help->IsBalloonShown(), 1);
    Move(200, 200);
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace TarnUI::test
