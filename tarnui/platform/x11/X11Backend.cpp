// Before any Xlib header: its FocusIn and FocusOut macros would rename the router's calls.
#include "tarnui/platform/InputRouter.h"

#include "tarnui/platform/x11/X11Backend.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"
#include "tarnui/platform/gdi/IconObject.h"
#include "tarnui/platform/x11/X11Hints.h"
#include "tarnui/platform/x11/X11KeyMap.h"
#include "tarnui/platform/x11/X11Monitors.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>

#include <algorithm>

namespace {
constexpr int FocusInType = FocusIn;
constexpr int FocusOutType = FocusOut;
} // namespace
#undef FocusIn
#undef FocusOut

namespace tarn {

namespace {

constexpr long WindowEvents = ExposureMask | StructureNotifyMask | PropertyChangeMask | FocusChangeMask | KeyPressMask
                              | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask
                              | LeaveWindowMask;

unsigned FontCursorOf(uintptr_t id)
{
    switch (id) {
    case 32513: return XC_xterm;
    case 32514: case 32650: return XC_watch;
    case 32515: return XC_crosshair;
    case 32516: return XC_sb_up_arrow;
    case 32642: return XC_bottom_right_corner;
    case 32643: return XC_bottom_left_corner;
    case 32644: return XC_sb_h_double_arrow;
    case 32645: return XC_sb_v_double_arrow;
    case 32646: return XC_fleur;
    case 32648: return XC_X_cursor;
    case 32649: return XC_hand2;
    case 32651: return XC_question_arrow;
    default: return XC_left_ptr;
    }
}

} // namespace

X11Backend::X11Backend(X11Connection& conn) : m_conn(conn), m_im(conn.Dpy())
{
    Display* dpy = conn.Dpy();
    // Work-area and monitor changes arrive on the root.
    XSelectInput(dpy, conn.Root(), PropertyChangeMask);
    if (conn.HasRandr()) {
        int errorBase = 0;
        XRRQueryExtension(dpy, &m_randrEvent, &errorBase);
        XRRSelectInput(dpy, conn.Root(), RRScreenChangeNotifyMask);
    }
}

X11Backend::~X11Backend()
{
    Display* dpy = m_conn.Dpy();
    for (auto& [hwnd, e] : m_entries) {
        e.surface.reset();
        XDestroyWindow(dpy, e.window);
    }
    for (auto& [id, c] : m_cursors)
        XFreeCursor(dpy, c);
    XFlush(dpy);
}

X11Backend::Entry* X11Backend::Find(HWND hwnd)
{
    auto it = m_entries.find(hwnd);
    return it == m_entries.end() ? nullptr : &it->second;
}

const X11Backend::Entry* X11Backend::Find(HWND hwnd) const
{
    auto it = m_entries.find(hwnd);
    return it == m_entries.end() ? nullptr : &it->second;
}

XWindow X11Backend::NativeOf(HWND hwnd) const
{
    const Entry* e = Find(hwnd);
    return e ? e->window : 0;
}

HWND X11Backend::HandleOf(XWindow window) const
{
    auto it = m_byWindow.find(window);
    return it == m_byWindow.end() ? nullptr : it->second;
}

void X11Backend::AddClientHandler(ClientHandler handler) { m_clientHandlers.push_back(std::move(handler)); }
int X11Backend::AddForeignHandler(ForeignHandler handler)
{
    m_foreignHandlers[++m_lastHandler] = std::move(handler);
    return m_lastHandler;
}

void X11Backend::RemoveForeignHandler(int id) { m_foreignHandlers.erase(id); }

std::vector<MonitorDesc> X11Backend::Monitors() const
{
    if (!m_monitors)
        m_monitors = X11Monitors::Query(m_conn);
    return *m_monitors;
}

bool X11Backend::WmRunning() const
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(m_conn.Dpy(), m_conn.Root(), m_conn.Intern("_NET_SUPPORTING_WM_CHECK"), 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data)
                           == Success
                       && data && count == 1;
    if (data)
        XFree(data);
    return found;
}

// Called with the core lock held, like every notification.
void X11Backend::WindowCreated(HWND hwnd, DWORD, DWORD exStyle)
{
    Display* dpy = m_conn.Dpy();
    const tarn::Window* w = WindowCore::Get().Find(hwnd);
    Entry entry;
    entry.exStyle = exStyle;
    entry.topmost = (exStyle & WS_EX_TOPMOST) != 0;
    entry.present.layered = (exStyle & WS_EX_LAYERED) != 0;
    XSetWindowAttributes attrs{};
    attrs.colormap = m_conn.ArgbColormap();
    attrs.border_pixel = 0;
    attrs.background_pixel = 0;
    attrs.event_mask = WindowEvents;
    attrs.override_redirect = False;
    attrs.bit_gravity = NorthWestGravity;
    const RECT r = w ? w->rect : RECT(0, 0, 1, 1);
    entry.rect = r;
    entry.window = XCreateWindow(dpy, m_conn.Root(), r.left, r.top, static_cast<unsigned>(std::max(1, r.Width())),
                                 static_cast<unsigned>(std::max(1, r.Height())), 0, 32, InputOutput, m_conn.ArgbVisual(),
                                 CWColormap | CWBorderPixel | CWBackPixel | CWEventMask | CWOverrideRedirect | CWBitGravity,
                                 &attrs);
    if (const long imEvents = m_im.Attach(entry.window))
        XSelectInput(dpy, entry.window, WindowEvents | imEvents);
    entry.surface = std::make_unique<X11Surface>(m_conn, entry.window);
    entry.surface->Resize(r.Width(), r.Height());
    X11Hints::SetClass(m_conn, entry.window, "corvane", "Corvane");
    X11Hints::SetProtocols(m_conn, entry.window);
    X11Hints::SetUndecorated(m_conn, entry.window);
    if (w)
        X11Hints::SetTitle(m_conn, entry.window, w->text);
    m_byWindow[entry.window] = hwnd;
    m_entries[hwnd] = std::move(entry);
    ApplyHints(hwnd, m_entries[hwnd]);
    if (w)
        WriteIcons(hwnd, m_entries[hwnd], w->iconSmall, w->iconBig);
}

void X11Backend::ApplyHints(HWND hwnd, Entry& entry)
{
    const tarn::Window* w = WindowCore::Get().Find(hwnd);
    if (!w || entry.popup)
        return;
    X11Hints::Role role;
    role.tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
    role.topmost = (w->exStyle & WS_EX_TOPMOST) != 0;
    role.dialog = w->owner != nullptr;
    if (const Entry* owner = Find(w->owner))
        role.transientFor = owner->window;
    X11Hints::SetRole(m_conn, entry.window, role);
    // Windows without a thick frame keep their size, as the main window does.
    const bool fixed = !(w->style & WS_THICKFRAME);
    X11Hints::SetPlacement(m_conn, entry.window, w->rect.left, w->rect.top, w->rect.Width(), w->rect.Height(), fixed);
}

void X11Backend::WindowDestroyed(HWND hwnd)
{
    Entry* e = Find(hwnd);
    if (!e)
        return;
    Ungrab(*e);
    m_im.Detach(e->window);
    e->surface.reset();
    XDestroyWindow(m_conn.Dpy(), e->window);
    XFlush(m_conn.Dpy());
    m_byWindow.erase(e->window);
    m_entries.erase(hwnd);
}

void X11Backend::GeometryChanged(HWND hwnd, const RECT& screen)
{
    Entry* e = Find(hwnd);
    if (!e)
        return;
    e->surface->Resize(screen.Width(), screen.Height());
    if (screen == e->rect)
        return;
    e->rect = screen;
    ApplyHints(hwnd, *e);
    XMoveResizeWindow(m_conn.Dpy(), e->window, screen.left, screen.top, static_cast<unsigned>(std::max(1, screen.Width())),
                      static_cast<unsigned>(std::max(1, screen.Height())));
    XFlush(m_conn.Dpy());
}

void X11Backend::VisibilityChanged(HWND hwnd, bool visible)
{
    Entry* e = Find(hwnd);
    if (!e)
        return;
    Display* dpy = m_conn.Dpy();
    if (!visible) {
        Ungrab(*e);
        XUnmapWindow(dpy, e->window);
        // A managed window is withdrawn only once the WM saw a synthetic unmap (ICCCM 4.1.4).
        if (!e->popup)
            XWithdrawWindow(dpy, e->window, m_conn.ScreenNumber());
        e->mapped = false;
        XFlush(dpy);
        return;
    }
    const tarn::Window* w = WindowCore::Get().Find(hwnd);
    if (w)
        e->exStyle = w->exStyle;
    if (!e->roleDecided)
        DecideRole(hwnd, *e);
    ApplyHints(hwnd, *e);
    const bool quiet = e->role.noActivate || (w && !w->shownActive);
    X11Hints::SetFocusHints(m_conn, e->window, !e->role.noActivate, quiet);
    m_focusSerial = NextRequest(dpy);
    XMapRaised(dpy, e->window);
    e->mapped = true;
    XFlush(dpy);
}

// Decided once, before the first map: the window manager reads override-redirect only then, and
// a window may have made itself a tool window while it was being created.
void X11Backend::DecideRole(HWND hwnd, Entry& entry)
{
    const tarn::Window* w = WindowCore::Get().Find(hwnd);
    if (!w)
        return;
    entry.roleDecided = true;
    entry.role = RoleOf(w->cls ? std::wstring_view(w->cls->name) : std::wstring_view(), w->style, w->exStyle,
                        w->owner != nullptr);
    entry.popup = entry.role.popup;
    XSetWindowAttributes attrs{};
    attrs.override_redirect = entry.popup ? True : False;
    XChangeWindowAttributes(m_conn.Dpy(), entry.window, CWOverrideRedirect, &attrs);
    if (entry.role.tooltip)
        X11Hints::SetType(m_conn, entry.window, "_NET_WM_WINDOW_TYPE_TOOLTIP");
    else if (entry.role.menu)
        X11Hints::SetType(m_conn, entry.window, "_NET_WM_WINDOW_TYPE_POPUP_MENU");
}

// Only a pop-up that closes when deactivated takes the desktop's pointer; a modal dialog (its
// owner disabled by the modal loop by now) never does, nor a tip shown without activation.
void X11Backend::GrabIfClosingOnDeactivation(HWND hwnd, Entry& entry)
{
    if (!entry.popup || entry.role.noActivate || entry.grabbing || GetActiveWindow() != hwnd)
        return;
    const HWND owner = GetWindow(hwnd, GW_OWNER);
    if (owner && !IsWindowEnabled(owner))
        return;
    Display* dpy = m_conn.Dpy();
    // Synchronous: each press is held until we know whether it closes the pop-up, so a press
    // outside can be replayed to the window it was meant for.
    entry.grabbing = XGrabPointer(dpy, entry.window, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                  GrabModeSync, GrabModeAsync, None, None, CurrentTime)
                     == GrabSuccess;
    if (entry.grabbing)
        XAllowEvents(dpy, SyncPointer, CurrentTime);
    XFlush(dpy);
}

// A button event under a pop-up's grab has frozen the pointer. A press outside all our windows
// goes on to the window beneath, and the grab with it; routed to the core after, it deactivates
// the pop-up.
void X11Backend::ReleaseFrozenPointer(const XButtonEvent& e)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [](const auto& kv) { return kv.second.grabbing; });
    if (it == m_entries.end())
        return;
    Entry& grab = it->second;
    const bool outside = e.type == ButtonPress && e.window == grab.window && !WindowFromPoint(POINT(e.x_root, e.y_root));
    XAllowEvents(m_conn.Dpy(), outside ? ReplayPointer : SyncPointer, CurrentTime);
    if (outside)
        grab.grabbing = false;
    XFlush(m_conn.Dpy());
}

void X11Backend::Ungrab(Entry& entry)
{
    if (!entry.grabbing)
        return;
    XUngrabPointer(m_conn.Dpy(), CurrentTime);
    entry.grabbing = false;
}

void X11Backend::TitleChanged(HWND hwnd, std::wstring_view title)
{
    if (Entry* e = Find(hwnd)) {
        X11Hints::SetTitle(m_conn, e->window, title);
        XFlush(m_conn.Dpy());
    }
}

void X11Backend::IconChanged(HWND hwnd, HICON small, HICON big)
{
    if (const Entry* e = Find(hwnd)) {
        WriteIcons(hwnd, *e, small, big);
        XFlush(m_conn.Dpy());
    }
}

// Every size the window has, largest first; the class's icons stand in for unset ones, as
// they do for a window's caption and task bar entry.
void X11Backend::WriteIcons(HWND hwnd, const Entry& entry, HICON small, HICON big)
{
    if (const tarn::Window* w = WindowCore::Get().Find(hwnd); w && w->cls) {
        if (!big)
            big = w->cls->wc.hIcon;
        if (!small)
            small = w->cls->wc.hIconSm;
    }
    std::vector<X11Hints::Icon> icons;
    for (HICON handle : {big, small}) {
        auto icon = IconObject::From(handle);
        if (!icon)
            continue;
        const bool known = std::any_of(icons.begin(), icons.end(), [&](const X11Hints::Icon& i) {
            return i.width == icon->Width() && i.height == icon->Height();
        });
        if (!known)
            icons.push_back({icon->Width(), icon->Height(), icon->Pixels()});
    }
    std::sort(icons.begin(), icons.end(), [](const auto& a, const auto& b) { return a.width * a.height > b.width * b.height; });
    X11Hints::SetIcons(m_conn, entry.window, icons);
}

void X11Backend::CursorChanged(HCURSOR cursor)
{
    auto id = reinterpret_cast<uintptr_t>(cursor);
    Display* dpy = m_conn.Dpy();
    Cursor c = 0;
    if (id) {
        auto it = m_cursors.find(id);
        if (it == m_cursors.end())
            it = m_cursors.emplace(id, XCreateFontCursor(dpy, FontCursorOf(id))).first;
        c = it->second;
    }
    if (c == m_current)
        return;
    m_current = c;
    for (auto& [hwnd, e] : m_entries)
        XDefineCursor(dpy, e.window, c);
    XFlush(dpy);
}

void X11Backend::StyleChanged(HWND hwnd, DWORD style, DWORD exStyle)
{
    Entry* e = Find(hwnd);
    if (!e)
        return;
    Display* dpy = m_conn.Dpy();
    const bool wasLayered = (e->exStyle & WS_EX_LAYERED) != 0;
    e->exStyle = exStyle;
    e->present.layered = (exStyle & WS_EX_LAYERED) != 0;
    if (wasLayered && !(exStyle & WS_EX_LAYERED))
        ApplyRegionShape(*e);
    ApplyHints(hwnd, *e);
    const bool minimized = (style & WS_MINIMIZE) != 0;
    if (minimized && !e->minimized && e->mapped && !e->popup) {
        e->stateSerial = NextRequest(dpy);
        XIconifyWindow(dpy, e->window, m_conn.ScreenNumber());
    }
    if (!minimized && e->minimized && e->mapped && !e->popup) {
        e->stateSerial = NextRequest(dpy);
        // Back from the taskbar: mapping de-iconifies (ICCCM), the activation request is what
        // a window manager honours (EWMH).
        XMapRaised(dpy, e->window);
        if (WmRunning())
            X11Hints::RequestActivation(m_conn, e->window);
    }
    e->minimized = minimized;
    const bool topmost = (exStyle & WS_EX_TOPMOST) != 0;
    if (topmost != e->topmost && e->mapped && !e->popup && WmRunning()) {
        // After mapping the window manager owns _NET_WM_STATE: ask it (1 adds, 0 removes).
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = e->window;
        ev.xclient.message_type = m_conn.Intern("_NET_WM_STATE");
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = topmost ? 1 : 0;
        ev.xclient.data.l[1] = static_cast<long>(m_conn.Intern("_NET_WM_STATE_ABOVE"));
        ev.xclient.data.l[3] = 2;
        XSendEvent(dpy, m_conn.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    }
    e->topmost = topmost;
    XFlush(dpy);
}

void X11Backend::Raised(HWND hwnd, bool activate)
{
    Entry* e = Find(hwnd);
    if (!e || !e->mapped)
        return;
    Display* dpy = m_conn.Dpy();
    XRaiseWindow(dpy, e->window);
    if (activate && !e->popup) {
        if (WmRunning() && X11Hints::Supports(m_conn, "_NET_ACTIVE_WINDOW"))
            X11Hints::RequestActivation(m_conn, e->window);
        else
            XSetInputFocus(dpy, e->window, RevertToParent, CurrentTime);
    }
    XFlush(dpy);
}

std::optional<POINT> X11Backend::PointerPosition()
{
    XWindow root = 0;
    XWindow child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    if (!XQueryPointer(m_conn.Dpy(), m_conn.Root(), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return std::nullopt;
    return POINT(rootX, rootY);
}

bool X11Backend::BeginSystemMove(HWND hwnd)
{
    Entry* e = Find(hwnd);
    if (!e || e->popup || !WmRunning())
        return false;
    const POINT at = WindowCore::Get().Ui().cursorPos;
    return X11Hints::RequestMove(m_conn, e->window, at.x, at.y);
}

PixelBuffer X11Backend::Backing(HWND hwnd)
{
    Entry* e = Find(hwnd);
    return e ? e->surface->Pixels() : PixelBuffer();
}

void X11Backend::Present(HWND hwnd, const RECT& area)
{
    Entry* e = Find(hwnd);
    if (!e)
        return;
    // Under a compositor the alpha channel shows: a window that is not layered must be opaque.
    // A layered window's region comes out of its pixels, and so out of its alpha shape.
    // Without a compositor the server drops the alpha and the shape clips a plain window to its
    // region, so only layered windows need the pass there.
    const bool needed = (e->exStyle & WS_EX_LAYERED) || m_conn.Composited();
    const PixelBuffer px = e->surface->Pixels();
    RECT r;
    if (needed && px.pixels && r.IntersectRect(area, RECT(0, 0, px.width, px.height)))
        e->present.Apply(px.pixels, px.stride, r, false);
    if (e->exStyle & WS_EX_LAYERED)
        e->surface->ApplyAlphaShape(!m_conn.Composited());
    e->surface->Present(area);
}

void X11Backend::RegionChanged(HWND hwnd, const RectRegion* region)
{
    Entry* e = Find(hwnd);
    if (!e)
        return;
    e->present.region = region ? std::optional<RectRegion>(*region) : std::nullopt;
    if (!(e->exStyle & WS_EX_LAYERED))
        ApplyRegionShape(*e);
    XFlush(m_conn.Dpy());
}

void X11Backend::ApplyRegionShape(Entry& e)
{
    if (!m_conn.HasShape())
        return;
    Display* dpy = m_conn.Dpy();
    if (!e.present.region) {
        XShapeCombineMask(dpy, e.window, ShapeBounding, 0, 0, None, ShapeSet);
        XShapeCombineMask(dpy, e.window, ShapeInput, 0, 0, None, ShapeSet);
        return;
    }
    std::vector<XRectangle> rects;
    for (const RECT& r : e.present.region->Rects())
        rects.push_back({static_cast<short>(r.left), static_cast<short>(r.top), static_cast<unsigned short>(r.Width()),
                         static_cast<unsigned short>(r.Height())});
    for (int kind : {ShapeBounding, ShapeInput})
        XShapeCombineRectangles(dpy, e.window, kind, 0, 0, rects.data(), static_cast<int>(rects.size()), ShapeSet, Unsorted);
}

void X11Backend::LayeredChanged(HWND hwnd, DWORD flags, COLORREF key, BYTE alpha)
{
    Entry* e = Find(hwnd);
    if (!e)
        return;
    e->present.layeredFlags = flags;
    e->present.key = key;
    e->present.alpha = alpha;
    // Constant alpha is the compositor's job; without one the window stays opaque.
    const Atom opacity = m_conn.Intern("_NET_WM_WINDOW_OPACITY");
    if ((flags & LWA_ALPHA) && alpha != 255) {
        const unsigned long value = static_cast<unsigned long>(alpha) * 0x01010101ul;
        XChangeProperty(m_conn.Dpy(), e->window, opacity, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
    } else {
        XDeleteProperty(m_conn.Dpy(), e->window, opacity);
    }
    XFlush(m_conn.Dpy());
}

int X11Backend::EventFd() const { return ConnectionNumber(m_conn.Dpy()); }

bool X11Backend::HasQueuedEvents() const { return XEventsQueued(m_conn.Dpy(), QueuedAlready) > 0; }

bool X11Backend::Idle(std::optional<uint64_t>)
{
    // Replies read by earlier calls may have brought events along that poll will not see.
    if (!HasQueuedEvents())
        return false;
    ReadEvents();
    return true;
}

void X11Backend::ReadEvents()
{
    Display* dpy = m_conn.Dpy();
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (!X11InputMethod::Filter(e))
            Dispatch(e);
    }
}

void X11Backend::FocusTo(XWindow w)
{
    m_focusSerial = NextRequest(m_conn.Dpy());
    XSetInputFocus(m_conn.Dpy(), w, RevertToParent, CurrentTime);
}

void X11Backend::OnFocusLost()
{
    XWindow focus = 0;
    int revert = 0;
    XGetInputFocus(m_conn.Dpy(), &focus, &revert);
    // Focus moving between two of our windows is no deactivation of the program.
    if (HandleOf(focus))
        return;
    const HWND active = GetActiveWindow();
    const Entry* e = Find(active);
    // Our own unmap sent the focus to the root; without a WM nobody else hands it on.
    if (e && e->mapped && !e->popup && !WmRunning() && (focus == m_conn.Root() || focus == PointerRoot || focus == 0)) {
        FocusTo(e->window);
        return;
    }
    InputRouter::FocusOut();
}

void X11Backend::Dispatch(XEvent& e)
{
    if (e.type == GenericEvent || !HandleOf(e.xany.window)) {
        if (e.xany.window == m_conn.Root() && e.type == PropertyNotify)
            m_monitors.reset();
        if (m_randrEvent >= 0 && e.type == m_randrEvent + RRScreenChangeNotify) {
            XRRUpdateConfiguration(&e);
            m_monitors.reset();
        }
        // A handler may remove itself (or another) while it runs.
        const auto handlers = m_foreignHandlers;
        for (const auto& [id, h] : handlers) {
            if (m_foreignHandlers.count(id) && h(e))
                return;
        }
        if (e.type != ButtonPress && e.type != ButtonRelease && e.type != MotionNotify)
            return;
        // Pointer events of a popup's grab outside our windows fall through to routing.
    }
    const HWND hwnd = HandleOf(e.xany.window);
    switch (e.type) {
    case Expose:
        OnExpose(e.xexpose);
        break;
    case ConfigureNotify:
        OnConfigure(e.xconfigure);
        break;
    case MapNotify:
        OnMapped(e.xmap.window);
        break;
    case MotionNotify: {
        // Only the newest of a burst of moves matters.
        XEvent next;
        while (XCheckTypedWindowEvent(m_conn.Dpy(), e.xmotion.window, MotionNotify, &next))
            e = next;
        InputRouter::PointerMoved(POINT(e.xmotion.x_root, e.xmotion.y_root));
        break;
    }
    case ButtonPress:
    case ButtonRelease: {
        const bool down = e.type == ButtonPress;
        // Before routing: the press may close the pop-up, and its grab, at once.
        ReleaseFrozenPointer(e.xbutton);
        InputRouter::PointerMoved(POINT(e.xbutton.x_root, e.xbutton.y_root));
        // Click to focus, as a WM would do it, so keys follow the click's activation.
        if (down && hwnd && !Find(hwnd)->popup && !WmRunning())
            FocusTo(e.xbutton.window);
        switch (e.xbutton.button) {
        case Button1: InputRouter::Button(VK_LBUTTON, down); break;
        case Button2: InputRouter::Button(VK_MBUTTON, down); break;
        case Button3: InputRouter::Button(VK_RBUTTON, down); break;
        case Button4: if (down) InputRouter::Wheel(120); break;
        case Button5: if (down) InputRouter::Wheel(-120); break;
        default: break;
        }
        break;
    }
    case KeyPress:
    case KeyRelease: {
        const bool down = e.type == KeyPress;
        // A key the US table has no code for still types its character, as VK_PACKET; so does
        // the input method's composed text, which comes on no key (keycode 0).
        constexpr UINT VkPacket = 0xE7;
        if (e.xkey.keycode == 0) {
            for (const char32_t c : m_im.Text(e.xkey)) {
                InputRouter::Key(VkPacket, 0, false, true, static_cast<wchar_t>(c));
                InputRouter::Key(VkPacket, 0, false, false, 0);
            }
            break;
        }
        const KeyPosition key = X11KeyMap::Translate(m_conn.Dpy(), e.xkey.keycode);
        const std::u32string text = down ? m_im.Text(e.xkey) : std::u32string();
        const auto ch = static_cast<wchar_t>(text.empty() ? 0 : text[0]);
        const bool types = down ? ch != 0 : X11KeyMap::Character(e.xkey) != 0;
        const UINT vk = key.virtualKey ? key.virtualKey : (types ? VkPacket : 0);
        if (vk)
            InputRouter::Key(vk, key.scanCode, key.extended, down, ch);
        break;
    }
    case FocusInType:
    case FocusOutType:
        // Grabs and pointer focus are no change of the focused window; focus events older
        // than our last own focus change describe a state the core has already left.
        if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab || e.xfocus.detail == NotifyPointer
            || e.xfocus.detail == NotifyInferior || e.xfocus.serial < m_focusSerial)
            break;
        m_im.Focus(e.xfocus.window, e.type == FocusInType);
        if (e.type == FocusInType)
            InputRouter::FocusIn(hwnd);
        else
            OnFocusLost();
        break;
    case LeaveNotify:
        if (e.xcrossing.mode == NotifyNormal)
            InputRouter::PointerMoved(POINT(e.xcrossing.x_root, e.xcrossing.y_root));
        break;
    case ClientMessage:
        OnClient(e.xclient);
        break;
    case PropertyNotify:
        if (e.xproperty.atom == m_conn.Intern("WM_STATE") && hwnd) {
            // The WM restored a window we minimised (taskbar, pager): the core follows. A change
            // made before our own iconify or restore request reached the server is read only now,
            // while the WM has yet to act on the request, and would turn it back.
            if (const Entry* entry = Find(hwnd); entry && e.xproperty.serial < entry->stateSerial)
                break;
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_conn.Dpy(), e.xproperty.window, e.xproperty.atom, 0, 2, False, AnyPropertyType, &type,
                                   &format, &count, &after, &data)
                    == Success
                && data && count >= 1) {
                const long state = reinterpret_cast<const long*>(data)[0];
                if (state == NormalState && IsIconic(hwnd))
                    ShowWindow(hwnd, SW_RESTORE);
                else if (state == IconicState && !IsIconic(hwnd) && IsWindowVisible(hwnd))
                    ShowWindow(hwnd, SW_MINIMIZE);
            }
            if (data)
                XFree(data);
        }
        break;
    default:
        break;
    }
}

void X11Backend::OnExpose(const XExposeEvent& e)
{
    const HWND hwnd = HandleOf(e.window);
    Entry* entry = Find(hwnd);
    if (!entry)
        return;
    const RECT r(e.x, e.y, e.x + e.width, e.y + e.height);
    if (entry->surface->Painted())
        entry->surface->Present(r);
    else
        InvalidateRect(hwnd, &r, FALSE);
}

void X11Backend::OnMapped(XWindow w)
{
    const HWND hwnd = HandleOf(w);
    Entry* e = Find(hwnd);
    if (e && e->popup)
        GrabIfClosingOnDeactivation(hwnd, *e);
    if (!e || e->popup || (e->exStyle & WS_EX_NOACTIVATE))
        return;
    // With no WM nobody gives the focus: the window the core activated takes it.
    if (GetActiveWindow() == hwnd && !WmRunning())
        FocusTo(w);
}

void X11Backend::OnConfigure(const XConfigureEvent& e)
{
    const HWND hwnd = HandleOf(e.window);
    Entry* entry = Find(hwnd);
    if (!entry)
        return;
    int x = e.x;
    int y = e.y;
    if (!e.send_event && !entry->popup) {
        // A reparenting WM reports the position inside its frame.
        XWindow child = 0;
        XTranslateCoordinates(m_conn.Dpy(), e.window, m_conn.Root(), 0, 0, &x, &y, &child);
    }
    const RECT now(x, y, x + e.width, y + e.height);
    if (now == entry->rect)
        return;
    entry->rect = now;
    RECT core;
    if (!GetWindowRect(hwnd, &core) || core == now)
        return;
    // One-pixel placeholders of zero-sized windows are no size of the window's own.
    if (core.IsRectEmpty())
        SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(hwnd, nullptr, x, y, e.width, e.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void X11Backend::OnClient(const XClientMessageEvent& e)
{
    const HWND hwnd = HandleOf(e.window);
    if (e.message_type == m_conn.Intern("WM_PROTOCOLS") && static_cast<Atom>(e.data.l[0]) == m_conn.Intern("WM_DELETE_WINDOW")) {
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
        return;
    }
    for (auto& h : m_clientHandlers) {
        if (h(e))
            return;
    }
}

} // namespace tarn
