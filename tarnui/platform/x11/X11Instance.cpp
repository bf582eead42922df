#include "tarnui/platform/x11/X11Instance.h"

#include "tarnui/platform/DesktopServices.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"
#include "tarnui/platform/x11/X11Hints.h"
#include "tarnui/platform/x11/X11Runtime.h"

#include <X11/Xatom.h>

#include <memory>

namespace tarn {

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

bool Marked(Display* dpy, XWindow w, Atom mark, const std::string& name)
{
    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, mark, 0, 1024, False, AnyPropertyType, &type, &format, &n, &after, &data) != Success)
        return false;
    const bool match = data && format == 8 && std::string(reinterpret_cast<char*>(data), n) == name;
    if (data)
        XFree(data);
    return match;
}

std::vector<XWindow> Children(Display* dpy, XWindow w)
{
    XWindow root = 0;
    XWindow parent = 0;
    XWindow* kids = nullptr;
    unsigned n = 0;
    std::vector<XWindow> out;
    if (XQueryTree(dpy, w, &root, &parent, &kids, &n) && kids) {
        out.assign(kids, kids + n);
        XFree(kids);
    }
    return out;
}

} // namespace

bool X11Instance::Send(const std::wstring& name, const char* display, const char* type, long a, long b, long c)
{
    DisplayPtr dpy(XOpenDisplay(display));
    if (!dpy)
        return false;
    const XWindow w = X11Instance::Find(dpy.get(), X11Hints::ToUtf8(name));
    if (!w)
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(dpy.get(), type, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = a;
    e.xclient.data.l[1] = b;
    e.xclient.data.l[2] = c;
    const Status sent = XSendEvent(dpy.get(), w, False, NoEventMask, &e);
    XSync(dpy.get(), False);
    return sent != 0;
}

XWindow X11Instance::Find(Display* dpy, const std::string& utf8Name)
{
    const Atom mark = XInternAtom(dpy, MarkAtom, False);
    const XWindow root = DefaultRootWindow(dpy);
    const auto top = Children(dpy, root);
    for (XWindow w : top) {
        if (Marked(dpy, w, mark, utf8Name))
            return w;
    }
    // Mapped windows of a reparenting WM sit inside its frames.
    for (XWindow w : top) {
        for (XWindow c : Children(dpy, w)) {
            if (Marked(dpy, c, mark, utf8Name))
                return c;
        }
    }
    return 0;
}

void X11Instance::Install(X11Backend& backend)
{
    X11Connection& conn = backend.Connection();
    const Atom post = conn.Intern(PostAtom);
    const Atom forward = conn.Intern(ForwardAtom);
    X11Backend* b = &backend;
    backend.AddClientHandler([b, post, forward](const XClientMessageEvent& e) {
        HWND hwnd;
        {
            auto& core = WindowCore::Get();
            auto lock = core.Lock();
            hwnd = b->HandleOf(e.window);
        }
        if (!hwnd)
            return false;
        if (e.message_type == post) {
            PostFromInstance(hwnd, static_cast<UINT>(static_cast<uint32_t>(e.data.l[0])),
                             static_cast<uint32_t>(e.data.l[1]), static_cast<uint32_t>(e.data.l[2]));
            return true;
        }
        if (e.message_type == forward) {
            ComeForward(hwnd);
            X11Connection& c = b->Connection();
            XRaiseWindow(c.Dpy(), e.window);
            if (X11Hints::Supports(c, "_NET_ACTIVE_WINDOW"))
                X11Hints::RequestActivation(c, e.window);
            XFlush(c.Dpy());
            return true;
        }
        return false;
    });
}

void X11Instance::Publish(HWND hwnd, const std::wstring& name)
{
    X11Backend* backend = X11Runtime::Active();
    if (!backend)
        return;
    XWindow w;
    {
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        w = backend->NativeOf(hwnd);
    }
    if (!w)
        return;
    X11Connection& conn = backend->Connection();
    const std::string utf8 = X11Hints::ToUtf8(name);
    XChangeProperty(conn.Dpy(), w, conn.Intern(X11Instance::MarkAtom), conn.Intern("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    XFlush(conn.Dpy());
}

uint64_t X11Instance::FindOnDisplay(const std::wstring& name, const char* display)
{
    DisplayPtr dpy(XOpenDisplay(display));
    return dpy ? X11Instance::Find(dpy.get(), X11Hints::ToUtf8(name)) : 0;
}

} // namespace tarn
