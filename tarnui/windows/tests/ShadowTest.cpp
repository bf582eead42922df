/*
 * Checks MShadow, the window that draws a shadow around a dialog, in a headless host. The fixture
 * makes one visible, active MDialog at (100, 100, 500, 400). Tests attach a shadow to it either
 * through MShadow::Create on the dialog's paint manager or through the dialog's CreateShadow, then
 * read the shadow window's rect, visibility and presented pixels. The setter test needs no window:
 * each setter returns 1 when it takes a value and 0 when it refuses.
 */
#include "tarnui/core/Manager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/windows/MDialog.h"
#include "tarnui/windows/MShadow.h"

#include <gtest/gtest.h>

#include <vector>

namespace TarnUI {
namespace {

using namespace tarn;

// A window that counts the presses it gets.
class Below : public MDialog {
public:
    // Counts each press and returns 0 without calling MDialog.
    LRESULT OnLButtonDown(unsigned, CPoint) override
    {
        ++presses;
        return 0;
    }
    int presses = 0;
};

class ShadowTest : public ::testing::Test {
protected:
    ShadowTest()
    {
        hwnd = dialog.Create(nullptr, L"Main", WS_POPUP | WS_VISIBLE, 0, CRect(100, 100, 500, 400));
        host.Activate(hwnd);
        host.PumpUntilIdle();
    }
    HeadlessHost host;
    MDialog dialog;
    HWND hwnd = nullptr;
};

TEST_F(ShadowTest, SettersRefuseValuesOutOfRange)
{
    MShadow shadow;
    struct Case {
        const char* name;
        int result;
    };
    // The cases run in order against one shadow, so the getters below see the last accepted value
    // of each setting.
    const Case cases[] = {
        {"darkness 256", shadow.SetDarkness(256)},  {"darkness 255", shadow.SetDarkness(255)},
        {"position 36,0", shadow.SetPosition(36, 0)}, {"position 0,-36", shadow.SetPosition(0, -36)},
        {"position -35,35", shadow.SetPosition(-35, 35)}, {"size 36", shadow.SetSize(36)},
        {"size -35", shadow.SetSize(-35)},          {"sharpness 36", shadow.SetSharpness(36)},
        {"sharpness 0", shadow.SetSharpness(0)},
    };
    // Each pair brackets a bound: darkness 255, position ±35 per coordinate, size -35 and
    // sharpness 0 are taken, one step beyond is refused.
    const int expected[] = {0, 1, 0, 0, 1, 0, 1, 0, 1};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result, expected[i]) << cases[i].name;
    // Refusals changed nothing.
    EXPECT_EQ(shadow.GetDarkness(), 255u);
    EXPECT_EQ(shadow.GetPosition(), CPoint(-35, 35));
    EXPECT_EQ(shadow.GetSize(), -35);
    EXPECT_EQ(shadow.GetSharpness(), 0u);
}

TEST_F(ShadowTest, FollowsItsParentAndLetsClicksThrough)
{
    MShadow shadow;
    ASSERT_TRUE(shadow.Create(&dialog.GetPaintManager()));
    ASSERT_EQ(shadow.SetSize(4), 1);
    HWND wnd = shadow.GetShadowWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(wnd));
    RECT r;
    GetWindowRect(wnd, &r);
    // With size 4 the shadow is the parent's rect moved by (1, 1) and grown by 8 in width and
    // height: (101, 101, 509, 409).
    EXPECT_EQ(CRect(r), CRect(101, 101, 509, 409));
    EXPECT_EQ(GetActiveWindow(), hwnd);

    dialog.MoveWindow(200, 150, 400, 300);
    GetWindowRect(wnd, &r);
    // After the move to (200, 150, 600, 450) the same offsets hold, so the shadow follows its
    // parent.
    EXPECT_EQ(CRect(r), CRect(201, 151, 609, 459));

    // A click on the shadow's edge outside the dialog reaches the window below it.
    Below below;
    below.Create(nullptr, L"Below", WS_POPUP | WS_VISIBLE, 0, CRect(580, 430, 700, 600));
    // Below goes to the bottom of the z-order without activation, so the shadow lies over it and
    // the dialog stays active.
    SetWindowPos(below.GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // (605, 455) is inside the shadow (up to 609, 459) and inside Below, but outside the dialog
    // (up to 600, 450).
    host.Click(POINT(605, 455));
    host.PumpUntilIdle();
    EXPECT_EQ(below.presses, 1);

    dialog.ShowWindow(SW_MINIMIZE);
    EXPECT_FALSE(IsWindowVisible(wnd));
    dialog.ShowWindow(SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(wnd));

    dialog.DestroyWindow();
    EXPECT_FALSE(IsWindow(wnd));
}

TEST_F(ShadowTest, APictureShadowReachesPastTheParentByItsCornerAndKeepsItsCorners)
{
    Manager::SetProgramFolder(CString::FromUtf8(CORVANE_PROGRAM_DIR "/"));
    ASSERT_EQ(dialog.CreateShadow(1), 1);
    // A missing file is refused and leaves the shadow without a picture.
    EXPECT_EQ(dialog.SetShadowImage(L"no_such_shadow.png", CRect(10, 8, 12, 14)), 0);
    EXPECT_FALSE(dialog.GetShadow().HasImage());
    ASSERT_EQ(dialog.SetShadowImage(L"bk_prompt.png", CRect(10, 8, 12, 14)), 1);
    HWND wnd = dialog.GetShadow().GetShadowWnd();
    RECT r;
    GetWindowRect(wnd, &r);
    // The parent (100, 100, 500, 400) grown by the corner's borders, moved by the offsets (5, 5).
    EXPECT_EQ(CRect(r), CRect(95, 97, 517, 419));
    // A negative border is refused.
    EXPECT_EQ(dialog.GetShadow().SetShadowCorner(RECT(-1, 0, 0, 0)), 0);

    // The top-left corner of the picture is shown unscaled.
    auto picture = gp::Image::FromFile((Manager::GetSkinFolder() + L"bk_prompt.png").GetString());
    ASSERT_NE(picture, nullptr);
    // The reference is the picture's top-left 10 x 8 pixels at their own size, matching the
    // corner's left and top borders of 10 and 8.
    gp::Bitmap straight(10, 8);
    {
        gp::Graphics g(&straight);
        g.DrawImage(picture.get(), gp::Rect{0, 0, 10, 8}, 0, 0, 10, 8, gp::UnitPixel);
    }
    const std::vector<uint32_t> shown = host.Presented(wnd);
    int opaque = 0;
    for (int y = 0; y < 8; y += 3)
        for (int x = 0; x < 10; x += 3) {
            gp::Color c;
            straight.GetPixel(x, y, &c);
            // The presented buffer's stride is the shadow window's width, 517 - 95 = 422; alpha is
            // the top byte.
            const auto alpha = static_cast<int>(shown.at(static_cast<size_t>(y * (517 - 95) + x)) >> 24);
            EXPECT_NEAR(alpha, c.GetA(), 2) << x << "," << y;
            // The probes take x 0, 3, 6, 9 against y 0, 3, 6, twelve points in all.
            opaque += alpha > 128 ? 1 : 0;
        }
    EXPECT_GT(opaque, 0) << "the probes see the picture, not a faint computed shadow";
    // Reset so the folder does not carry into later tests.
    Manager::SetProgramFolder(L"");
}

} // namespace
} // namespace TarnUI
