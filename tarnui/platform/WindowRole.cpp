#include "tarnui/platform/WindowRole.h"

#include "tarnui/platform/WinConst.h"

namespace tarn {

WindowRole RoleOf(std::wstring_view className, DWORD style, DWORD exStyle, bool owned)
{
    WindowRole role;
    role.tooltip = className == L"tooltips_class32";
    // An owned window that is neither a pop-up nor a child, and has no caption, is how the
    // skinned menus are made (style 0x80B); the system menu has its own class.
    const bool ownedOverlapped = owned && !(style & (WS_POPUP | WS_CHILD | WS_CAPTION));
    role.menu = className == L"#32768" || ownedOverlapped;
    role.noActivate = role.tooltip || (exStyle & WS_EX_NOACTIVATE) != 0;
    role.popup = role.noActivate || role.menu || (owned && (exStyle & WS_EX_TOOLWINDOW));
    return role;
}

} // namespace tarn
