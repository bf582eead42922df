#pragma once

#include "keys/KeyPageDialogs.h"
#include "tarnui/platform/WinTypes.h"

#include <vector>

namespace corvane {

// The pages' pop-up menu at the mouse: no background picture, corner 30, 200 wide, framed, no
// icons. The chosen command comes back to `owner` as `message` with the command in lParam.
void OpenPopupMenu(tarn::HWND owner, unsigned message, const std::vector<KeyMenuItem>& items);

} // namespace corvane
