#pragma once

#include "tools/skin/Canvas.h"

#include <vector>

namespace corvane::skin {

// The product mark: a keycap lit from beneath in the accent. With the tile it is the program's
// icon; without it, the logo on the caption.
void DrawMark(cairo_t* cr, double size, bool tile);
Surface MarkPicture(int size, bool tile);
// The tiled mark as a scalable picture.
[[nodiscard]] std::vector<uint8_t> MarkSvg(int size);

} // namespace corvane::skin
