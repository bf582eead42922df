#include "PresentLayered.h"

#include "tarnui/platform/WinUser.h"

namespace TarnUI {

using namespace tarn;

// Until the window layer offers UpdateLayeredWindow, the picture goes to the window's own
// ARGB pixels through its DC, alpha included.
void PresentLayered(HWND hwnd, HDC source, CSize size)
{
    HDC dc = GetDC(hwnd);
    if (!dc)
        return;
    BitBlt(dc, 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
}

} // namespace TarnUI
