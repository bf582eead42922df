#pragma once

#include <cstdint>
#include <string>

namespace tarn {

// Posts msg to the running instance's window marked with `name` on the display (null: $DISPLAY),
// as PostInstanceMessage does on the X11 side, without the window layer: for tools that must not
// load the drawing libraries. False when no such window was found.
bool PostToX11Instance(const std::wstring& name, uint32_t msg, uint32_t wParam, uint32_t lParam,
                       const char* display = nullptr);

} // namespace tarn
