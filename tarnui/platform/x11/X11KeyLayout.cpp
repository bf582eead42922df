/*
 * Reads the current XKB layout on a display connection of its own to name keys. Open connects and
 * checks for the XKB extension. KeyCharacter asks for the group in use at each call and maps the
 * keycode's unshifted keysym to an upper-case character. Characters wraps a layout in a function
 * that keeps the connection open.
 */
#include "tarnui/platform/x11/X11KeyLayout.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <xkbcommon/xkbcommon.h>

namespace tarn {

struct X11KeyLayout::Connection {
    Display* dpy = nullptr;
    ~Connection()
    {
        if (dpy)
            XCloseDisplay(dpy);
    }
};

std::unique_ptr<X11KeyLayout> X11KeyLayout::Open(const char* display)
{
    auto connection = std::make_unique<Connection>();
    connection->dpy = XOpenDisplay(display);
    if (!connection->dpy)
        return nullptr;
    int opcode = 0;
    int event = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    // Returning here destroys the Connection, which closes the display.
    if (!XkbQueryExtension(connection->dpy, &opcode, &event, &error, &major, &minor))
        return nullptr;
    return std::unique_ptr<X11KeyLayout>(new X11KeyLayout(std::move(connection)));
}

std::function<wchar_t(uint16_t)> X11KeyLayout::Characters(const char* display)
{
    // The layout is held in a shared_ptr so the lambda can be copied, as std::function requires.
    std::shared_ptr<X11KeyLayout> layout = Open(display);
    if (!layout)
        return {};
    return [layout](uint16_t code) { return layout->KeyCharacter(code); };
}

X11KeyLayout::X11KeyLayout(std::unique_ptr<Connection> connection) : m_connection(std::move(connection)) {}
X11KeyLayout::~X11KeyLayout() = default;

wchar_t X11KeyLayout::KeyCharacter(unsigned xKeycode) const
{
    // X keycodes run from 8 to 255. Anything outside that range names no key.
    if (xKeycode < 8 || xKeycode > 255)
        return 0;
    Display* dpy = m_connection->dpy;
    // The group may have changed since the last key (a layout switch): ask each time.
    XkbStateRec state{};
    const unsigned group = XkbGetState(dpy, XkbUseCoreKbd, &state) == Success ? state.group : 0;
    KeySym sym = XkbKeycodeToKeysym(dpy, static_cast<KeyCode>(xKeycode), static_cast<int>(group), 0);
    if (sym == NoSymbol && group != 0)
        sym = XkbKeycodeToKeysym(dpy, static_cast<KeyCode>(xKeycode), 0, 0);
    // The shift level is 0 and the keysym is upper-cased, so the key for 'a' gives 0x41. Code
    // points past 0xFFFF are rejected below.
    const uint32_t cp = xkb_keysym_to_utf32(xkb_keysym_to_upper(static_cast<xkb_keysym_t>(sym)));
    // Printable characters only: a space or a control character names no key.
    if (cp <= 0x20 || cp == 0x7F || cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return static_cast<wchar_t>(cp);
}

} // namespace tarn
