/*
 * Opens an X input method in a UTF-8 locale and keeps one input context per attached top-level.
 * Attach must come before Focus or Text can use a context for that window; Detach and the
 * destructor free the contexts. Text turns a key press into composed text and falls back to
 * X11KeyMap::Character.
 */
#include "tarnui/platform/x11/X11InputMethod.h"

#include "tarnui/platform/x11/X11KeyMap.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <vector>

namespace tarn {

namespace {

// Accepts printable code points up to U+10FFFF, plus CR, Tab, Backspace and Escape.
bool Typeable(char32_t c)
{
    return (c >= 0x20 && c != 0x7F && c <= 0x10FFFF) || c == U'\r' || c == U'\t' || c == U'\b' || c == 0x1B;
}

// A lead byte that is invalid or truncated is skipped by one byte. For example, the bytes C3 A9
// decode as (0x03<<6)|0x29 = U+00E9.
std::u32string FromUtf8(const char* s, size_t n)
{
    std::u32string out;
    for (size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n) {
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        if (Typeable(c))
            out += c;
    }
    return out;
}

} // namespace

// The caller's LC_CTYPE is restored after XOpenIM, so the switch to C.UTF-8 lasts only while the
// method opens.
X11InputMethod::X11InputMethod(Display* dpy)
{
    // The method composes in the locale it was opened in: a UTF-8 one, so every letter of
    // every language comes through, even when the program runs in the C locale.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = current ? current : "C";
    const bool utf8 = saved.find("UTF-8") != std::string::npos || saved.find("utf8") != std::string::npos;
    if (!utf8)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    if (XSupportsLocale()) {
        XSetLocaleModifiers("");
        m_im = XOpenIM(dpy, nullptr, nullptr, nullptr);
        // An input method server named in XMODIFIERS that is not running: the built-in one.
        if (!m_im && XSetLocaleModifiers("@im=none"))
            m_im = XOpenIM(dpy, nullptr, nullptr, nullptr);
    }
    if (!utf8)
        std::setlocale(LC_CTYPE, saved.c_str());
}

X11InputMethod::~X11InputMethod()
{
    for (auto& [window, ic] : m_contexts)
        XDestroyIC(ic);
    if (m_im)
        XCloseIM(m_im);
}

// The result is the event mask the context needs added to the window's mask. It is 0 when there is
// no method or no context could be created.
long X11InputMethod::Attach(XWindow window)
{
    if (!m_im)
        return 0;
    XIC ic = XCreateIC(m_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window, XNFocusWindow,
                       window, nullptr);
    if (!ic)
        return 0;
    m_contexts[window] = ic;
    long mask = 0;
    XGetICValues(ic, XNFilterEvents, &mask, nullptr);
    return mask;
}

void X11InputMethod::Detach(XWindow window)
{
    auto it = m_contexts.find(window);
    if (it == m_contexts.end())
        return;
    XDestroyIC(it->second);
    m_contexts.erase(it);
}

void X11InputMethod::Focus(XWindow window, bool focused)
{
    auto it = m_contexts.find(window);
    if (it == m_contexts.end())
        return;
    if (focused)
        XSetICFocus(it->second);
    else
        XUnsetICFocus(it->second);
}

bool X11InputMethod::Filter(XEvent& event) { return XFilterEvent(&event, None) == True; }

// A KeyRelease, or a window with no context, gets the keysym's character. On XBufferOverflow, n is
// the size needed, so the buffer grows to n and the lookup is repeated. A status of XLookupKeySym
// or XLookupNone types nothing.
std::u32string X11InputMethod::Text(XKeyEvent& event)
{
    auto it = m_contexts.find(event.window);
    if (it == m_contexts.end() || event.type != KeyPress) {
        const wchar_t c = X11KeyMap::Character(event);
        return c ? std::u32string(1, static_cast<char32_t>(c)) : std::u32string();
    }
    std::vector<char> buffer(64);
    KeySym sym = 0;
    Status status = 0;
    int n = Xutf8LookupString(it->second, &event, buffer.data(), static_cast<int>(buffer.size()), &sym, &status);
    if (status == XBufferOverflow) {
        buffer.resize(static_cast<size_t>(n));
        n = Xutf8LookupString(it->second, &event, buffer.data(), n, &sym, &status);
    }
    if (status != XLookupChars && status != XLookupBoth)
        return {};
    return FromUtf8(buffer.data(), static_cast<size_t>(std::max(0, n)));
}

} // namespace tarn
