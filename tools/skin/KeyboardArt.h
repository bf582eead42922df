#pragma once

#include "tools/skin/Canvas.h"

#include <string>
#include <vector>

namespace corvane::skin {

class Typeface;

struct KeyCap {
    std::string caption; // UTF-8
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A keyboard picture of width x height: the case, and a cap with its caption on every key
// rectangle, so a new layout needs no artist.
Surface DrawKeyboard(int width, int height, const std::vector<KeyCap>& keys, const Typeface& font);

} // namespace corvane::skin
