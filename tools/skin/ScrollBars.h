#pragma once

#include "tarnui/core/SkinPicture.h"
#include "tools/skin/Canvas.h"

namespace corvane::skin {

// A scroll bar picture: track, thumb hovered, thumb, spare, each a pill 7 wide (the bar's
// thickness) and 40 long whose 6-pixel ends are the caps; side by side for the vertical bar,
// stacked for the horizontal one, as the picture says. The skin's img_scroll_* and the
// library's own scroll pictures (resources 101 and 102) are these.
Surface ScrollBar(const tarn::SkinPicture& picture);

} // namespace corvane::skin
