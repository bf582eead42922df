#pragma once

#include "tarnui/platform/Export.h"
#include "tarnui/platform/WinTypes.h"

#include <string_view>

namespace tarn {

// How a top-level window meets the desktop, decided from its class and styles when it is first
// shown (a window may turn itself into a tool window while it is being created).
struct WindowRole {
    // Placed exactly and kept out of the window manager's hands: menus, drop-downs, tips.
    bool popup = false;
    // Never takes the keyboard focus from the desktop: tooltips, balloons, click-through windows.
    bool noActivate = false;
    bool tooltip = false;
    bool menu = false;

    bool operator==(const WindowRole&) const = default;
};

TARN_API WindowRole RoleOf(std::wstring_view className, DWORD style, DWORD exStyle, bool owned);

} // namespace tarn
