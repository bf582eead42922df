#pragma once

#include "tools/skin/Canvas.h"

#include <map>
#include <string>

namespace corvane::skin {

class Typeface;

// A mock-up of the main window (its frame, tab bar and custom key page, with a few controls)
// put together from the drawn pictures as the controls place them, to judge the theme whole.
// Pictures missing from the map are left out.
Surface DrawPreview(const std::map<std::string, const Surface*>& pictures, const Typeface& font);

} // namespace corvane::skin
