/*
 * Pushes a whole premultiplied picture to a layered window with per-pixel alpha through
 * UpdateLayeredWindow, using a screen DC that it gets and releases; no destination point is
 * passed, so the window stays where it is.
 */
#include "tarnui/windows/PushLayered.h"

#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"

namespace TarnUI {

void PushLayered(tarn::HWND hwnd, tarn::HDC source, tarn::CSize size)
{
    const tarn::POINT origin(0, 0);
    const tarn::SIZE extent(size.cx, size.cy);
    tarn::BLENDFUNCTION blend;
    blend.BlendOp = tarn::AC_SRC_OVER;
    blend.SourceConstantAlpha = 255;
    blend.AlphaFormat = tarn::AC_SRC_ALPHA;
    tarn::HDC screen = tarn::GetDC(nullptr);
    tarn::UpdateLayeredWindow(hwnd, screen, nullptr, &extent, source, &origin, 0, &blend, tarn::ULW_ALPHA);
    tarn::ReleaseDC(nullptr, screen);
}

} // namespace TarnUI
