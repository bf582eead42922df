// Pictures of a skinned dialog, a context menu and a balloon as the screen would show them.
// After a deliberate change of their look, rewrite the goldens and review them:
//   CORVANE_UPDATE_GOLDEN=1 ctest --test-dir build/dev -R WindowGolden
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/windows/MDialog.h"
#include "tarnui/windows/MenuWnd.h"
#include "testsupport/GoldenImage.h"

#include <gtest/gtest.h>

namespace TarnUI {
namespace {

using namespace tarn;

// The skin's prompt picture as a nine-grid, a button and a text.
class PromptDialog : public MDialog {
public:
    void InitUI(CRect) override
    {
        SetBackMode(BackModeFrame, 30);
        LoadBKImage(L"bk_prompt.png");
        if (auto* button = static_cast<MControlFont*>(CreateControl(L"MButton", 5, CRect(110, 140, 210, 176), L"Apply")))
            button->SetImage(L"btn_apply.png", 4);
        CreateControl(L"MText", 6, CRect(20, 40, 300, 70), L"Save the profile?");
    }
};

class WindowGolden : public ::testing::Test {
protected:
    WindowGolden() { Manager::SetProgramFolder(CString::FromUtf8(CORVANE_PROGRAM_DIR "/")); }
    ~WindowGolden() override { Manager::SetProgramFolder(L""); }
    // Lets the paces of the paint pipeline pass, then takes what the window shows.
    corvane::test::Picture Shot(HWND hwnd)
    {
        for (int i = 0; i < 4; ++i) {
            host.Advance(PaintManager::kPaintIntervalMs);
            host.PumpUntilIdle();
        }
        RECT r;
        GetWindowRect(hwnd, &r);
        return {r.right - r.left, r.bottom - r.top, host.Presented(hwnd)};
    }
    // Text is drawn by the system's font machinery: a few edge pixels may differ by a version.
    static ::testing::AssertionResult Matches(const char* name, const corvane::test::Picture& picture)
    {
        return corvane::test::MatchesGolden(std::string(CORVANE_TEST_DATA "/") + name, picture, 3,
                                            picture.width * picture.height / 200);
    }

    HeadlessHost host;
};

TEST_F(WindowGolden, ASkinnedDialog)
{
    PromptDialog dialog;
    HWND hwnd = dialog.Create(nullptr, L"Prompt", 0x96000000, 0, CRect(100, 100, 420, 300));
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(Matches("dialog.png", Shot(hwnd)));
    dialog.DestroyWindow();
}

TEST_F(WindowGolden, AContextMenuWithAHoveredItem)
{
    MDialog owner;
    HWND ownerWnd = owner.Create(nullptr, L"Main", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, 800, 600));
    host.Activate(ownerWnd);
    host.PumpUntilIdle();
    auto* menu = new MenuWnd;
    menu->Create(ownerWnd, CPoint(300, 200), WM_USER + 5);
    menu->GetPaintManager().SetBackColor(RGB(40, 40, 46), RGB(90, 90, 100));
    menu->AddMenu(L"Copy", 11);
    menu->AddMenu(L"Paste", 12);
    menu->AddSeparator(50);
    menu->AddMenu(L"Grid", 13, CString(), 1, 1);
    menu->AddMenu(L"Disabled", 14);
    menu->SetItemEnable(14, 0);
    menu->ShowWindow(SW_SHOW);
    host.PumpUntilIdle();
    host.MoveMouse(POINT(300 + 100, 200 + 6 + 35 + 10));
    EXPECT_TRUE(Matches("menu.png", Shot(menu->GetSafeHwnd())));
    owner.DestroyWindow();
}

TEST_F(WindowGolden, ABalloonBelowAPoint)
{
    MDialog dialog;
    HWND hwnd = dialog.Create(nullptr, L"Main", WS_POPUP | WS_VISIBLE, 0, CRect(100, 100, 900, 700));
    host.Activate(hwnd);
    host.PumpUntilIdle();
    ASSERT_EQ(dialog.SetAirBladderMsg(L"Hold the key to record", POINT(400, 300), 0), 1);
    ASSERT_NE(dialog.GetAirBladder(), nullptr);
    EXPECT_TRUE(Matches("balloon.png", Shot(dialog.GetAirBladder()->GetSafeHwnd())));
    dialog.DestroyWindow();
}

} // namespace
} // namespace TarnUI
