// The sending side of the instance messages: finding the marked window and sending it a client
// message, each over a connection of its own. It needs Xlib and the base types only, so a tool
// that talks to the running program links these objects without the rest of the window layer.
#include "tarnui/platform/x11/X11InstanceClient.h"

#include "tarnui/platform/CString.h"
#include "tarnui/platform/x11/X11Instance.h"

#include <memory>
#include <vector>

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
    const XWindow w = X11Instance::Find(dpy.get(), CString(name).ToUtf8());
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

uint64_t X11Instance::FindOnDisplay(const std::wstring& name, const char* display)
{
    DisplayPtr dpy(XOpenDisplay(display));
    return dpy ? X11Instance::Find(dpy.get(), CString(name).ToUtf8()) : 0;
}

bool PostToX11Instance(const std::wstring& name, uint32_t msg, uint32_t wParam, uint32_t lParam, const char* display)
{
    return !name.empty()
           && X11Instance::Send(name, display, X11Instance::PostAtom, static_cast<long>(msg), static_cast<long>(wParam),
                                static_cast<long>(lParam));
}

} // namespace tarn
