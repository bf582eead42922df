/*
 * Writes ICCCM and EWMH properties on top-level windows and sends EWMH requests to the window
 * manager as client messages on the root window. Every method is static; the X11Connection
 * supplies the display, the root window and the atoms interned from property names. Property
 * writes use PropModeReplace, so a second call overwrites the first. Supports reads the root's
 * _NET_SUPPORTED list, and RequestMove checks it before sending its request through SendToRoot.
 */
#include "tarnui/platform/x11/X11Hints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <unistd.h>

namespace tarn {

namespace {

// Format 32 makes Xlib read each item as a C long, which is the size of Atom. An empty vector
// writes an empty property; it does not delete the property.
void SetAtoms(const X11Connection& conn, XWindow w, const char* property, const std::vector<Atom>& values)
{
    XChangeProperty(conn.Dpy(), w, conn.Intern(property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

// EWMH requests go to the root window with the substructure redirect and notify masks. The window
// the request concerns goes in the event's window field and the five words go in data.l.
void SendToRoot(const X11Connection& conn, XWindow w, Atom type, const long (&data)[5])
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        e.xclient.data.l[i] = data[i];
    XSendEvent(conn.Dpy(), conn.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

} // namespace

// Each wchar_t is taken as one code point, so surrogate values, paired or not, become U+FFFD, as
// do values past U+10FFFF. For example, U+00E9 is below 0x800 and takes two bytes:
// 0xC0|(0xE9>>6)=0xC3 and then 0x80|0x29=0xA9.
std::string X11Hints::ToUtf8(std::wstring_view text)
{
    std::string out;
    for (wchar_t wc : text) {
        auto c = static_cast<uint32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void X11Hints::SetTitle(const X11Connection& conn, XWindow w, std::wstring_view title)
{
    const std::string utf8 = ToUtf8(title);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const int n = static_cast<int>(utf8.size());
    XChangeProperty(conn.Dpy(), w, conn.Intern("_NET_WM_NAME"), conn.Intern("UTF8_STRING"), 8, PropModeReplace, bytes, n);
    XChangeProperty(conn.Dpy(), w, conn.Intern("_NET_WM_ICON_NAME"), conn.Intern("UTF8_STRING"), 8, PropModeReplace, bytes,
                    n);
    // WM_NAME for old window managers: the same bytes, typed as UTF-8 text too.
    XChangeProperty(conn.Dpy(), w, XA_WM_NAME, conn.Intern("UTF8_STRING"), 8, PropModeReplace, bytes, n);
}

// _NET_WM_PID is one CARDINAL, passed as a long because Xlib reads format-32 data as longs.
void X11Hints::SetClass(const X11Connection& conn, XWindow w, const char* instance, const char* cls)
{
    XClassHint hint;
    hint.res_name = const_cast<char*>(instance);
    hint.res_class = const_cast<char*>(cls);
    XSetClassHint(conn.Dpy(), w, &hint);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(conn.Dpy(), w, conn.Intern("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

void X11Hints::SetProtocols(const X11Connection& conn, XWindow w)
{
    Atom protocols[] = {conn.Intern("WM_DELETE_WINDOW")};
    XSetWMProtocols(conn.Dpy(), w, protocols, 1);
}

void X11Hints::SetUndecorated(const X11Connection& conn, XWindow w)
{
    // flags, functions, decorations, input mode, status: only "decorations: none" is set.
    const long motif[5] = {2, 0, 0, 0, 0};
    const Atom a = conn.Intern("_MOTIF_WM_HINTS");
    XChangeProperty(conn.Dpy(), w, a, a, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(motif), 5);
}

// EWMH reads the type list in order of preference, with NORMAL always last as the fallback. When a
// window is both a dialog and a tool it gets DIALOG, never UTILITY. The state list is written even
// when empty, which clears states set by an earlier call. A transientFor of 0 sets no
// WM_TRANSIENT_FOR.
void X11Hints::SetRole(const X11Connection& conn, XWindow w, const Role& role)
{
    std::vector<Atom> types;
    if (role.tool && !role.dialog)
        types.push_back(conn.Intern("_NET_WM_WINDOW_TYPE_UTILITY"));
    if (role.dialog)
        types.push_back(conn.Intern("_NET_WM_WINDOW_TYPE_DIALOG"));
    types.push_back(conn.Intern("_NET_WM_WINDOW_TYPE_NORMAL"));
    SetAtoms(conn, w, "_NET_WM_WINDOW_TYPE", types);
    std::vector<Atom> state;
    if (role.tool) {
        state.push_back(conn.Intern("_NET_WM_STATE_SKIP_TASKBAR"));
        state.push_back(conn.Intern("_NET_WM_STATE_SKIP_PAGER"));
    }
    if (role.topmost)
        state.push_back(conn.Intern("_NET_WM_STATE_ABOVE"));
    SetAtoms(conn, w, "_NET_WM_STATE", state);
    if (role.transientFor)
        XSetTransientForHint(conn.Dpy(), w, role.transientFor);
}

// A non-quiet window has its _NET_WM_USER_TIME removed, so a zero left by an earlier quiet call
// does not keep applying.
void X11Hints::SetFocusHints(const X11Connection& conn, XWindow w, bool input, bool quiet)
{
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint | StateHint;
    hints->input = input ? True : False;
    hints->initial_state = NormalState;
    XSetWMHints(conn.Dpy(), w, hints);
    XFree(hints);
    const Atom userTime = conn.Intern("_NET_WM_USER_TIME");
    if (quiet) {
        const long zero = 0;
        XChangeProperty(conn.Dpy(), w, userTime, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&zero), 1);
    } else {
        XDeleteProperty(conn.Dpy(), w, userTime);
    }
}

void X11Hints::SetType(const X11Connection& conn, XWindow w, const char* typeAtom)
{
    SetAtoms(conn, w, "_NET_WM_WINDOW_TYPE", {conn.Intern(typeAtom)});
}

// StaticGravity places the client area itself at x, y and puts the frame around it, rather than
// putting the frame's corner there.
void X11Hints::SetPlacement(const X11Connection& conn, XWindow w, int x, int y, int width, int height, bool fixedSize)
{
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = USPosition | PPosition | USSize | PSize;
    hints->x = x;
    hints->y = y;
    hints->width = width;
    hints->height = height;
    if (fixedSize) {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
    }
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(conn.Dpy(), w, hints);
    XFree(hints);
}

// An icon is skipped when its size is not positive or its pixel count is not width*height. The
// rest are packed back to back. If none is left, the property is deleted so no older icon remains.
void X11Hints::SetIcons(const X11Connection& conn, XWindow w, const std::vector<Icon>& icons)
{
    // Width, height, then the pixels, each a CARDINAL (a C long for Xlib, even on 64-bit).
    std::vector<long> data;
    for (const auto& icon : icons) {
        if (icon.width <= 0 || icon.height <= 0 || icon.pixels.size() != static_cast<size_t>(icon.width * icon.height))
            continue;
        data.push_back(icon.width);
        data.push_back(icon.height);
        for (uint32_t p : icon.pixels) {
            // _NET_WM_ICON wants straight alpha.
            const uint32_t a = p >> 24;
            uint32_t out = p;
            // Opaque and fully clear pixels are kept as they are. Otherwise each channel becomes
            // c*255/a, rounded and capped at 255. For example, with a=128 a channel of 64 gives
            // (16320+64)/128 = 128.
            if (a != 0 && a != 255) {
                const auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                out = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
            }
            data.push_back(static_cast<long>(out));
        }
    }
    const Atom a = conn.Intern("_NET_WM_ICON");
    if (data.empty()) {
        XDeleteProperty(conn.Dpy(), w, a);
        return;
    }
    XChangeProperty(conn.Dpy(), w, a, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

// Each call makes a server round trip and reads at most 4096 atoms. A failed read or no data gives
// false.
bool X11Hints::Supports(const X11Connection& conn, const char* atomName)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(conn.Dpy(), conn.Root(), conn.Intern("_NET_SUPPORTED"), 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data)
            != Success
        || !data)
        return false;
    const Atom wanted = conn.Intern(atomName);
    bool found = false;
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i)
        found = atoms[i] == wanted;
    XFree(data);
    return found;
}

void X11Hints::RequestActivation(const X11Connection& conn, XWindow w)
{
    SendToRoot(conn, w, conn.Intern("_NET_ACTIVE_WINDOW"), {2, CurrentTime, 0, 0, 0});
}

bool X11Hints::RequestMove(const X11Connection& conn, XWindow w, int rootX, int rootY)
{
    if (!Supports(conn, "_NET_WM_MOVERESIZE"))
        return false;
    // The WM takes the pointer over: our implicit grab of the press has to go first.
    XUngrabPointer(conn.Dpy(), CurrentTime);
    // Following EWMH, the words are the pointer's root position, direction 8 (move), button 1 and
    // source 1 (a normal application).
    SendToRoot(conn, w, conn.Intern("_NET_WM_MOVERESIZE"), {rootX, rootY, 8, 1, 1});
    XFlush(conn.Dpy());
    return true;
}

} // namespace tarn
