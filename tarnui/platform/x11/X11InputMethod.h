#pragma once

#include "tarnui/platform/x11/X11Connection.h"

#include <map>
#include <string>

namespace tarn {

// The X input method of our top-levels, so dead keys and composed letters type what they
// compose. Without one (no method for the locale), keys type their keysym's character.
class X11InputMethod {
public:
    explicit X11InputMethod(Display* dpy);
    ~X11InputMethod();
    X11InputMethod(const X11InputMethod&) = delete;
    X11InputMethod& operator=(const X11InputMethod&) = delete;

    // An input context for a top-level; answers the events the method wants on top of ours.
    long Attach(XWindow window);
    void Detach(XWindow window);
    void Focus(XWindow window, bool focused);
    // True when the method took the event (a dead key waiting for its letter, say).
    static bool Filter(XEvent& event);
    // The text a key press types: what the method composed, else the keysym's character.
    // Control characters other than Enter, Tab, Backspace and Escape type nothing.
    std::u32string Text(XKeyEvent& event);

private:
    XIM m_im = nullptr;
    std::map<XWindow, XIC> m_contexts;
};

} // namespace tarn
