#pragma once

#include "tarnui/platform/Export.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace tarn {

// The characters the desktop's current keyboard layout puts on keys, asked of the X server with
// Xlib alone, so a tool that loads no window layer can name keys as the desktop does.
class TARN_API X11KeyLayout {
public:
    // Null when the display (null: $DISPLAY) cannot be opened.
    static std::unique_ptr<X11KeyLayout> Open(const char* display = nullptr);
    // KeyCharacter of a layout opened on the display, kept open as long as the function lives;
    // an empty function when no display answers (key names fall back to a US layout's).
    static std::function<wchar_t(uint16_t)> Characters(const char* display = nullptr);
    ~X11KeyLayout();
    X11KeyLayout(const X11KeyLayout&) = delete;
    X11KeyLayout& operator=(const X11KeyLayout&) = delete;

    // The upper-case character on the key at an X keycode in the layout group now in use, as
    // a key's name shows it; 0 for a key that types none (modifiers, dead keys, function keys).
    wchar_t KeyCharacter(unsigned xKeycode) const;

private:
    struct Connection;
    explicit X11KeyLayout(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> m_connection;
};

} // namespace tarn
