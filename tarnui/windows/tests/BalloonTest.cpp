/*
 * Checks the dialog's balloon: where it opens around an anchor point in each mode, that it never
 * takes activation, how its five-second hide timer treats repeated texts, and that a key hides
 * only the balloon shown with it.
 */
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/windows/MDialog.h"

#include <gtest/gtest.h>

namespace TarnUI {
namespace {

using namespace tarn;

class BalloonTest : public ::testing::Test {
protected:
    BalloonTest()
    {
        hwnd = dialog.Create(nullptr, L"Main", WS_POPUP | WS_VISIBLE, 0, CRect(100, 100, 900, 700));
        host.Activate(hwnd);
        host.PumpUntilIdle();
    }
    bool Shown() const { return dialog.GetAirBladder() && dialog.GetAirBladder()->IsWindowVisible(); }

    HeadlessHost host;
    MDialog dialog;
    HWND hwnd = nullptr;
};

TEST_F(BalloonTest, OpensBelowThePointWithoutTakingActivation)
{
    // An anchor at x 0 is refused, so no balloon exists and ShowAirBladder has nothing to show.
    EXPECT_EQ(dialog.SetAirBladderMsg(L"Hint", POINT(0, 300), 0), 0);
    EXPECT_EQ(dialog.GetAirBladder(), nullptr);
    EXPECT_EQ(dialog.ShowAirBladder(1), 0);

    ASSERT_EQ(dialog.SetAirBladderMsg(L"Hint", POINT(400, 300), 0), 1);
    host.PumpUntilIdle();
    MAirBladder* balloon = dialog.GetAirBladder();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(FindWindowW(L"TarnClient", L"AirBladder Window"), balloon->GetSafeHwnd());
    EXPECT_TRUE(Shown());
    // The main dialog stays active, so the balloon opened without activation.
    EXPECT_EQ(GetActiveWindow(), hwnd);
    const CRect below = balloon->GetWindowRect();
    // In mode 0 the balloon's left edge is 25 pixels left of the anchor x (400 - 25 = 375), and
    // its top is at the anchor y.
    EXPECT_EQ(below.left, 375);
    EXPECT_EQ(below.top, 300);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(balloon->GetSafeHwnd(), region), 0);
    DeleteObject(region);

    // Every mode places the same text around the anchor by its own rule.
    const int w = below.Width() - 40;
    const int h = below.Height() - 30;
    struct Case {
        AIRBLADDER_MODE mode;
        CRect rect;
    };
    const Case cases[] = {
        {1, CRect(400, 300 - h / 2 - 10, 400 + w + 40, 300 + h / 2 + 10)},
        {2, CRect(400 - w - 40, 273, 400, 300 + h - 7)},
        {4, CRect(400 - (w + 30) / 2, 300 - h - 20, 400 + (w + 30) / 2, 300)},
        {5, CRect(400, 290, 400 + w + 40, 300 + h - 45)},
        {9, CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        dialog.SetAirBladderMsg(L"Hint", POINT(400, 300), 0, c.mode);
        EXPECT_EQ(balloon->FitRect(), c.rect);
    }
}

TEST_F(BalloonTest, TheSameTextDoesNotRestartTheHideTimer)
{
    dialog.SetAirBladderMsg(L"Hint", POINT(400, 300), 0);
    host.Advance(3000);
    dialog.SetAirBladderMsg(L"Hint", POINT(400, 300), 0);
    host.Advance(2500);
    EXPECT_FALSE(Shown());

    // A new text starts the five seconds again.
    dialog.ShowAirBladder(1);
    dialog.SetAirBladderMsg(L"Other", POINT(400, 300), 0);
    host.Advance(3000);
    // Hint differs from Other, so the timer restarts here: 3000 ms later the balloon is still
    // shown, and at 5500 ms it is gone.
    dialog.SetAirBladderMsg(L"Hint", POINT(400, 300), 0);
    host.Advance(3000);
    EXPECT_TRUE(Shown());
    host.Advance(2500);
    EXPECT_FALSE(Shown());

    // Type 4 stays.
    dialog.SetAirBladderMsg(L"Stay", POINT(400, 300), MAirBladder::kStayType);
    dialog.ShowAirBladder(1);
    host.Advance(6000);
    EXPECT_TRUE(Shown());
}

TEST_F(BalloonTest, AKeyHidesOnlyItsOwnBalloon)
{
    dialog.SetAirBladderMsg(L"Hint", POINT(400, 300), MAirBladder::kStayType);
    // The balloon is shown under key 7; hiding with key 8 answers 0 and leaves it shown.
    EXPECT_EQ(dialog.ShowAirBladder(1, 7), 1);
    EXPECT_EQ(dialog.ShowAirBladder(0, 8), 0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(dialog.ShowAirBladder(0, 7), 1);
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace TarnUI
