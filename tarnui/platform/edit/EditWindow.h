#pragma once

#include "tarnui/platform/WinTypes.h"

namespace tarn {

// The window procedure of the built-in "Edit" class (registered by the window core).
LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace tarn
