/*
 * Checks RoleOf, which maps a window's class name, style, extended style and whether it is owned
 * to a WindowRole, over a table of cases compared field by field.
 */
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WindowRole.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

struct RoleCase {
    const char* what;
    const wchar_t* cls;
    DWORD style;
    DWORD exStyle;
    bool owned;
    WindowRole role;
};

TEST(WindowRole, FollowsClassStyleAndOwner)
{
    constexpr DWORD popup = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    constexpr DWORD dialog = popup | 0x8;  // a dialog's style once its caption is gone
    // An empty brace expects the role's default fields. Pairs of cases differ in one input to show
    // which input decides: the same style or tool style expects the default when unowned, as do a
    // caption or WS_CHILD. The tooltips_class32 case expects a role even though it is unowned.
    const RoleCase cases[] = {
        {"main window", L"TarnClient", popup, 0, false, {}},
        {"owned dialog without tool style", L"TarnClient", dialog, 0, true, {}},
        {"message box, combo drop-down", L"TarnClient", popup, WS_EX_TOOLWINDOW, true, {true, false, false, false}},
        {"unowned tool window stays managed", L"TarnClient", popup, WS_EX_TOOLWINDOW, false, {}},
        {"skinned menu", L"TarnClient", 0x0600080B, 0, true, {true, false, false, true}},
        {"unowned 0x80B window", L"TarnClient", 0x0600080B, 0, false, {}},
        {"captioned owned window", L"TarnClient", WS_CAPTION | 0x80B, 0, true, {}},
        {"system menu", L"#32768", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, true, {true, false, false, true}},
        {"tooltip", L"tooltips_class32", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, false, {true, true, true, false}},
        {"balloon", L"TarnClient", WS_POPUP, WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, true,
         {true, true, false, false}},
        {"child is never a menu", L"Edit", WS_CHILD | 0x80B, 0, true, {}},
    };
    for (const auto& c : cases) {
        // Labels any failing expectation with the case's description.
        SCOPED_TRACE(c.what);
        const WindowRole r = RoleOf(c.cls, c.style, c.exStyle, c.owned);
        EXPECT_EQ(r.popup, c.role.popup);
        EXPECT_EQ(r.noActivate, c.role.noActivate);
        EXPECT_EQ(r.tooltip, c.role.tooltip);
        EXPECT_EQ(r.menu, c.role.menu);
    }
}

} // namespace
} // namespace tarn
