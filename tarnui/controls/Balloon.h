#pragma once

#include "tarnui/core/MControl.h"

namespace TarnUI {

// The balloon of the window a control sits in, shown with `text` at `at` (window client
// coordinates) or hidden; hiding acts only when this control showed the balloon last. 0 when
// the window is not a dialog.
int ShowControlBalloon(MControl& control, const CString& text, CPoint at, unsigned type, unsigned mode);
int HideControlBalloon(MControl& control);

} // namespace TarnUI
