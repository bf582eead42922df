/*
 * Drives a MenuWnd inside a headless host and checks what its owner window receives. Each test
 * builds a fresh menu under an OwnerWindow and adds items. It opens the menu through Open, then
 * clicks or moves the mouse at points offset from kAt, the menu's top-left corner, and pumps the
 * host until idle so the resulting messages arrive. OwnerWindow keeps every kMenuMessage as a
 * (wparam, lparam) pair, which is what the assertions read. Click points follow the layout
 * asserted in LayoutWidensForLongTextsAndSkipsHiddenItems, where the first item spans y 6 to 41.
 */
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/windows/MenuWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace TarnUI {
namespace {

using namespace tarn;

// The message id the menu is created with; OwnerWindow filters on it, so with any other value
// posted would stay empty.
constexpr unsigned kMenuMessage = WM_USER + 5;
// The menu's screen position; ClickMenu and the hover points add it to client offsets.
constexpr CPoint kAt(300, 200);

// The window a menu posts to: records the menu's messages and the presses it gets.
class OwnerWindow : public MDialog {
public:
    // Records before forwarding to MDialog, so the owner still handles each message; a left press
    // counted here is what shows an outside click was passed through.
    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override
    {
        if (msg == kMenuMessage)
            posted.push_back({wparam, lparam});
        if (msg == WM_LBUTTONDOWN)
            ++presses;
        return MDialog::OnWindowMessage(msg, wparam, lparam);
    }
    std::vector<std::pair<WPARAM, LPARAM>> posted;
    int presses = 0;
};

class MenuTest : public ::testing::Test {
protected:
    // The owner is activated and pumped before the menu is created, so the menu is made against a
    // live, active owner; the menu stays hidden until Open.
    MenuTest()
    {
        // The shipped font, so texts have widths.
        Manager::SetProgramFolder(CString::FromUtf8(CORVANE_PROGRAM_DIR "/"));
        ownerWnd = owner.Create(nullptr, L"Main", WS_POPUP | WS_VISIBLE, 0, CRect(100, 100, 900, 700));
        host.Activate(ownerWnd);
        host.PumpUntilIdle();
        menu = new MenuWnd;
        menu->Create(ownerWnd, kAt, kMenuMessage);
    }
    // The program folder is process-wide Manager state, reset so one test's setting does not carry
    // into the next.
    ~MenuTest() override { Manager::SetProgramFolder(L""); }
    void Open()
    {
        menu->ShowWindow(SW_SHOW);
        host.PumpUntilIdle();
    }
    // A click on the menu, in its client coordinates.
    void ClickMenu(int x, int y)
    {
        host.Click(POINT(kAt.x + x, kAt.y + y));
        host.PumpUntilIdle();
    }
    // Checks that a window of the menu's class and title exists, not that it is visible, so a
    // hidden but living menu still counts as open.
    static bool MenuOpen() { return FindWindowW(L"TarnClient", L"Menu Window") != nullptr; }
    // The cast does no check, so the id must belong to an item the test added.
    MenuItem* Item(unsigned id) { return static_cast<MenuItem*>(menu->GetControl(id)); }

    HeadlessHost host;
    OwnerWindow owner;
    HWND ownerWnd = nullptr;
    MenuWnd* menu = nullptr;
};

TEST_F(MenuTest, ChoosingAnItemPostsItsIdAndCloses)
{
    menu->AddMenu(L"Copy", 11);
    menu->AddMenu(L"Paste", 12);
    Open();
    ASSERT_TRUE(MenuOpen());
    // y 51 is 10 pixels past the first item's bottom at 41, so it hits Paste; wparam 0 with lparam
    // 12 is a plain choice.
    ClickMenu(100, 6 + 35 + 10);
    ASSERT_EQ(owner.posted.size(), 1u);
    EXPECT_EQ(owner.posted[0], (std::pair<WPARAM, LPARAM>{0, 12}));
    EXPECT_FALSE(MenuOpen());
}

TEST_F(MenuTest, AClickOutsideClosesWithoutAMessageAndReachesTheWindow)
{
    menu->AddMenu(L"Copy", 11);
    Open();
    ASSERT_TRUE(MenuOpen());
    // (150, 150) is inside the owner (100..900, 100..700) but above and left of kAt, so outside
    // the menu.
    host.Click(POINT(150, 150));
    host.PumpUntilIdle();
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(owner.posted.empty());
    EXPECT_EQ(owner.presses, 1);
}

TEST_F(MenuTest, LayoutWidensForLongTextsAndSkipsHiddenItems)
{
    menu->AddMenu(L"Copy", 11);
    menu->AddSeparator(50);
    menu->AddMenu(L"Keyboard_lighting_profile_assignment_for_the_selected_keys", 12);
    const int width = menu->GetMenuWidth();
    EXPECT_GT(width, 300);
    // Items run from x 2 to width - 2 and are 35 high from y 6; the separator is 1 high, inset
    // from x 6, with a pixel of space on each side before Paste starts at 45.
    EXPECT_EQ(Item(11)->GetRect(), CRect(2, 6, width - 2, 41));
    EXPECT_EQ(Item(50)->GetRect(), CRect(6, 42, width - 1, 43));
    EXPECT_EQ(Item(12)->GetRect(), CRect(2, 45, width - 2, 80));
    // Height 86 is Paste's bottom at 80 plus 6, the same margin as above the first item.
    EXPECT_EQ(menu->GetWindowRect(), CRect(kAt.x, kAt.y, kAt.x + width, kAt.y + 86));

    // Hiding zeroes the item's rect and lays out the rest again: Paste moves up to 10..45 and the
    // height becomes 45 + 6 = 51.
    menu->SetItemVisible(11, 0);
    EXPECT_EQ(Item(11)->GetRect(), CRect());
    EXPECT_EQ(Item(12)->GetRect(), CRect(2, 10, width - 2, 45));
    EXPECT_EQ(menu->GetWindowRect().Height(), 51);
}

TEST_F(MenuTest, DisabledAndCheckItemsKeepTheMenuOpen)
{
    menu->AddMenu(L"Off", 11);
    menu->AddMenu(L"Grid", 12, CString(), 1, 0);
    menu->SetItemEnable(11, 0);
    EXPECT_EQ(Item(11)->GetState(), MenuItem::kDisabled);
    Open();

    // y 20 lies in the disabled Off item (6..41): nothing is posted and the menu stays open.
    ClickMenu(100, 20);
    EXPECT_TRUE(owner.posted.empty());
    EXPECT_TRUE(MenuOpen());

    // A check item reports its press (code 7 with its old check) and, in a group, ends checked.
    ClickMenu(100, 6 + 35 + 10);
    ASSERT_EQ(owner.posted.size(), 1u);
    EXPECT_EQ(owner.posted[0], (std::pair<WPARAM, LPARAM>{0, 12}));
    // The pointer is still on the item, so it shows as hovered and checked.
    EXPECT_EQ(Item(12)->GetCheck(), 1);
    EXPECT_EQ(Item(12)->GetState(), MenuItem::kHoverChecked);
    EXPECT_TRUE(MenuOpen());
    // A second press does not uncheck it; the post now carries the old check 1 in wparam.
    ClickMenu(100, 6 + 35 + 10);
    EXPECT_EQ(Item(12)->GetCheck(), 1);
    ASSERT_EQ(owner.posted.size(), 2u);
    EXPECT_EQ(owner.posted[1], (std::pair<WPARAM, LPARAM>{1, 12}));

    menu->SetItemEnable(12, 0);
    EXPECT_EQ(Item(12)->GetState(), MenuItem::kDisabledChecked);
    menu->SetItemEnable(12, 1);
    EXPECT_EQ(Item(12)->GetState(), MenuItem::kPressed);
}

TEST_F(MenuTest, CheckingAGroupItemUnchecksTheRestOfItsGroupOnly)
{
    // Red and Green stay in the group they were added with; only Grid is moved to "View".
    menu->AddMenu(L"Red", 11, CString(), 1, 1);
    menu->AddMenu(L"Green", 12, CString(), 1, 0);
    menu->AddMenu(L"Grid", 13, CString(), 1, 1);
    Item(13)->SetGroup(L"View");
    Open();
    ClickMenu(100, 6 + 35 + 10);
    EXPECT_EQ(Item(11)->GetCheck(), 0);
    EXPECT_EQ(Item(11)->GetState(), MenuItem::kNormal);
    EXPECT_EQ(Item(12)->GetCheck(), 1);
    EXPECT_EQ(Item(13)->GetCheck(), 1) << "another group";
    // SetItemCheck keeps the same group rule as a click: checking Red unchecks Green.
    menu->SetItemCheck(11, 1);
    EXPECT_EQ(Item(12)->GetCheck(), 0);
}

TEST_F(MenuTest, ASubMenuOpensBesideItsItemWithoutActivationAndAChoiceClosesBoth)
{
    auto* sub = new MenuWnd;
    sub->AddMenu(L"Red", 21);
    sub->AddMenu(L"Blue", 22);
    menu->AddMenu(L"Copy", 11);
    menu->AddSubMenu(L"Colour", 12, sub);
    Open();
    // Walks every top-level window with the menu's class and title and counts only visible ones,
    // so a hidden sub-menu is left out.
    const auto menus = [] {
        int n = 0;
        for (HWND h = FindWindowW(L"TarnClient", L"Menu Window"); h; h = FindWindowExW(nullptr, h, L"TarnClient", L"Menu Window"))
            n += IsWindowVisible(h) ? 1 : 0;
        return n;
    };
    // Hovering alone, without a click, opens the sub-menu.
    host.MoveMouse(POINT(kAt.x + 100, kAt.y + 6 + 35 + 10));
    host.PumpUntilIdle();
    ASSERT_EQ(menu->GetOpenSubMenu(), sub);
    EXPECT_EQ(menus(), 2);
    const CRect subRect = sub->GetWindowRect();
    // The sub-menu overlaps the menu's right edge by 2 pixels, and its top matches the Colour
    // item's top at y 6 + 35 = 41.
    EXPECT_EQ(subRect.TopLeft(), CPoint(kAt.x + menu->GetMenuWidth() - 2, kAt.y + 6 + 35));
    EXPECT_EQ(GetActiveWindow(), menu->GetSafeHwnd()) << "the sub-menu takes no activation";

    // Back on a plain item: the sub-menu hides; on the item again: it shows.
    host.MoveMouse(POINT(kAt.x + 100, kAt.y + 20));
    host.PumpUntilIdle();
    EXPECT_EQ(menus(), 1);
    host.MoveMouse(POINT(kAt.x + 100, kAt.y + 6 + 35 + 10));
    host.PumpUntilIdle();
    EXPECT_EQ(menus(), 2);

    // Inside the sub-menu y 51 again falls in the second item, Blue.
    host.Click(POINT(subRect.left + 100, subRect.top + 6 + 35 + 10));
    host.PumpUntilIdle();
    ASSERT_EQ(owner.posted.size(), 1u);
    // The sub-menu's choice goes to the top menu's owner, with the sub-item's id 22.
    EXPECT_EQ(owner.posted[0], (std::pair<WPARAM, LPARAM>{0, 22}));
    EXPECT_EQ(menus(), 0);
    EXPECT_FALSE(MenuOpen());
}

TEST_F(MenuTest, ItemsShowTheirStateFromCachedPicturesAndRebuildWhenTheLookChanges)
{
    menu->AddMenu(L"Copy", 11);
    Open();
    const auto pixel = [this](int x, int y) {
        // Moving the host clock on by one paint interval lets a paint happen before the presented
        // pixels are read.
        host.Advance(PaintManager::kPaintIntervalMs);
        host.PumpUntilIdle();
        const std::vector<uint32_t> px = host.Presented(menu->GetSafeHwnd());
        // Presented pixels are row-major with the menu window's width as stride; the mask drops
        // the alpha byte so only colour is compared.
        return px.at(static_cast<size_t>(y * menu->GetWindowRect().Width() + x)) & 0xFFFFFF;
    };
    // x 3 lies inside the item, whose rect starts at x 2.
    const uint32_t normal = pixel(3, 20);
    host.MoveMouse(POINT(kAt.x + 3, kAt.y + 20));
    EXPECT_EQ(pixel(3, 20), 0x10A8FDu) << "hover fill";
    menu->SetHoverColor(0xFF20C040);
    EXPECT_EQ(pixel(3, 20), 0x20C040u) << "a new hover colour rebuilds the cached states";
    // A point well outside the menu ends the hover, so the pixel returns to the normal picture.
    host.MoveMouse(POINT(kAt.x - 50, kAt.y - 50));
    EXPECT_EQ(pixel(3, 20), normal);
}

} // namespace
} // namespace TarnUI
