/*
 * Checks LoadingWnd: it opens centred on its owner without taking activation, a picture strip
 * split into frames advances one frame each interval and wraps round, and a GIF keeps the delay of
 * its own first frame.
 */
#include "tarnui/core/Manager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"
#include "tarnui/windows/LoadingWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace TarnUI {
namespace {

using namespace tarn;

class LoadingTest : public ::testing::Test {
protected:
    LoadingTest()
    {
        // Skin files are found from the program folder, which the destructor clears again.
        Manager::SetProgramFolder(CString::FromUtf8(CORVANE_PROGRAM_DIR "/"));
        ownerWnd = owner.Create(nullptr, L"Main", WS_POPUP | WS_VISIBLE, 0, CRect(100, 100, 700, 500));
        host.Activate(ownerWnd);
        host.PumpUntilIdle();
    }
    ~LoadingTest() override
    {
        // The loading window goes before its owner.
        loading.DestroyWindow();
        owner.DestroyWindow();
        Manager::SetProgramFolder(L"");
    }
    void Pass(unsigned ms)
    {
        host.Advance(ms);
        host.PumpUntilIdle();
    }

    HeadlessHost host;
    MDialog owner;
    HWND ownerWnd = nullptr;
    LoadingWnd loading;
};

TEST_F(LoadingTest, OpensCentredWithoutActivationAndTurnsAStripOnItsTimer)
{
    ASSERT_EQ(loading.CreateDlg(ownerWnd, CSize(200, 100)), 1);
    host.PumpUntilIdle();
    EXPECT_EQ(FindWindowW(L"TarnClient", L"Loading Window"), loading.GetSafeHwnd());
    // The owner's centre is (400, 300), so a 200 by 100 window sits at 300, 250.
    EXPECT_EQ(loading.GetWindowRect(), CRect(300, 250, 500, 350));
    EXPECT_TRUE(loading.IsWindowVisible());
    EXPECT_EQ(GetActiveWindow(), ownerWnd);

    // A missing strip loads nothing and leaves no frames.
    EXPECT_EQ(loading.LoadAnimateImage(L"no_such_strip.png", 4), 0);
    EXPECT_EQ(loading.GetFrameTotal(), 0);
    ASSERT_EQ(loading.LoadAnimateImage(L"btn_apply.png", 4, 100), 1);
    Pass(20);
    const std::vector<uint32_t> first = host.Presented(loading.GetSafeHwnd());
    const std::vector<int> expected = {1, 2, 3, 0};
    // Four frames at 100 ms step to 1, 2 and 3, then wrap to 0.
    for (int frame : expected) {
        Pass(100);
        EXPECT_EQ(loading.GetFrame(), frame);
    }
    Pass(100);
    EXPECT_NE(host.Presented(loading.GetSafeHwnd()), first) << "the second frame is on screen";
}

TEST_F(LoadingTest, AGifKeepsItsOwnFrameDelays)
{
    ASSERT_EQ(loading.CreateDlg(ownerWnd, CSize(120, 120)), 1);
    ASSERT_EQ(loading.LoadGifImage(L"loading.gif"), 1);
    auto gif = gp::Image::FromFile((Manager::GetSkinFolder() + L"loading.gif").GetString());
    ASSERT_NE(gif, nullptr);
    ASSERT_GT(loading.GetFrameTotal(), 1);
    EXPECT_EQ(loading.GetFrameTotal(), static_cast<int>(gif->GetFrameCount()));
    unsigned delay = gif->GetFrameDelay(0);
    // A GIF frame delay of 0 falls back to the window's default interval; one millisecond before
    // the delay the first frame still shows.
    if (delay == 0)
        delay = LoadingWnd::kDefaultInterval;
    Pass(delay - 1);
    EXPECT_EQ(loading.GetFrame(), 0);
    Pass(1);
    EXPECT_EQ(loading.GetFrame(), 1);
}

} // namespace
} // namespace TarnUI
