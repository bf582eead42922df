#pragma once

#include "tarnui/core/MControl.h"

#include <vector>

namespace TarnUI {

// The controls a grouped button shares its group with: the children of the panel it sits in,
// or the window's top-level controls of the same owner; never `self`, only `className`.
std::vector<MControl*> GroupSiblings(MControl* self, const wchar_t* className);

} // namespace TarnUI
