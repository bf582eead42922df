/*
 * Serves the receiving side of instance messages and marks a window with an instance name. Install
 * registers a client-message handler on the backend. Publish writes the name as UTF-8 into
 * MarkAtom on the window's native window, where X11Instance::Find matches it byte for byte.
 */
#include "tarnui/platform/x11/X11Instance.h"

#include "tarnui/platform/DesktopServices.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"
#include "tarnui/platform/x11/X11Hints.h"
#include "tarnui/platform/x11/X11Runtime.h"

#include <X11/Xatom.h>

namespace tarn {

void X11Instance::Install(X11Backend& backend)
{
    X11Connection& conn = backend.Connection();
    const Atom post = conn.Intern(PostAtom);
    const Atom forward = conn.Intern(ForwardAtom);
    X11Backend* b = &backend;
    // The WindowCore lock covers only the lookup from XWindow to HWND. Messages that do not
    // concern a known window, or that are not one of the two types, return false.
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
            // The data words arrive as longs and are cut to their low 32 bits.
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

// Nothing is written when no backend is active or the HWND has no native window yet.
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

} // namespace tarn
