#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

// One unwrapped line of `text` in the control's font (at `size` pixels when given), vertically
// centred in `box` and placed along it by `align`; nothing without a font.
void DrawTextLine(tarn::gp::Graphics& g, MControlFont& control, const wchar_t* text, CRect box,
                  tarn::gp::Color colour, tarn::gp::StringAlignment align, int hint, float size = 0);

} // namespace TarnUI
