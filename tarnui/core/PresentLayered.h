#pragma once

#include "tarnui/platform/CRect.h"
#include "tarnui/platform/WinGdi.h"

namespace TarnUI {

// Pushes a whole per-pixel-alpha picture (premultiplied) to a layered window, from (0, 0), with
// constant alpha 255.
void PresentLayered(tarn::HWND hwnd, tarn::HDC source, tarn::CSize size);

} // namespace TarnUI
