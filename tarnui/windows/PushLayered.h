#pragma once

#include "tarnui/platform/CRect.h"
#include "tarnui/platform/WinTypes.h"

namespace TarnUI {

// Pushes a whole premultiplied picture to a layered window, from (0, 0), with constant alpha 255.
void PushLayered(tarn::HWND hwnd, tarn::HDC source, tarn::CSize size);

} // namespace TarnUI
