// Position, size, visibility, z-order, monitors and metrics.
#include "tarnui/platform/Activation.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"

#include <algorithm>
#include <optional>

namespace tarn {

namespace {

// Monitor handles are the 1-based index into the backend's monitor list, so no monitor gets a null
// handle. GetMonitorInfoW reverses this, and handle 1 is the first monitor.
HMONITOR MonitorHandle(size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

// Moves w within its sibling list, which runs front to back: the first entry is on top. Among
// top-level windows, the topmost ones form a band at the front.
void Reorder(WindowCore& core, Window& w, HWND after)
{
    Window* parent = core.Find(w.parent);
    auto& list = parent ? parent->children : core.TopLevels();
    // w is taken out first, so it is never listed twice and cannot be found as its own
    // insertAfter.
    std::erase(list, w.handle);
    // For a non-topmost top-level window, this gives the first place after the topmost band;
    // otherwise the start of the list. Example: in [T1,T2,A,B], with T1 and T2 topmost, it points
    // at A.
    const auto topOfBand = [&](bool topmost) {
        auto it = list.begin();
        if (!topmost && !parent) {
            while (it != list.end() && core.Find(*it) && (core.Find(*it)->exStyle & WS_EX_TOPMOST))
                ++it;
        }
        return it;
    };
    if (after == HWND_TOPMOST && !parent) {
        w.exStyle |= WS_EX_TOPMOST;
        list.insert(list.begin(), w.handle);
    } else if (after == HWND_NOTOPMOST && !parent) {
        w.exStyle &= ~WS_EX_TOPMOST;
        list.insert(topOfBand(false), w.handle);
    } else if (after == HWND_BOTTOM) {
        // HWND_BOTTOM takes a top-level window out of the topmost band. The ~0u mask leaves a
        // child's extended style as it was.
        w.exStyle &= parent ? ~0u : ~WS_EX_TOPMOST;
        list.push_back(w.handle);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(topOfBand((w.exStyle & WS_EX_TOPMOST) != 0), w.handle);
    } else {
        // Any other value names the sibling to go just below. A handle not found in the list falls
        // back to the top of w's own band.
        auto it = std::find(list.begin(), list.end(), after);
        list.insert(it == list.end() ? topOfBand((w.exStyle & WS_EX_TOPMOST) != 0) : it + 1, w.handle);
    }
    if (parent)
        return;
    // Owned windows stay above their owner, in their own order.
    std::vector<HWND> owned;
    for (HWND h : list) {
        for (Window* o = core.Find(h); o && o->owner; o = core.Find(o->owner)) {
            if (o->owner == w.handle) {
                owned.push_back(h);
                break;
            }
        }
    }
    for (HWND h : owned)
        std::erase(list, h);
    list.insert(std::find(list.begin(), list.end(), w.handle), owned.begin(), owned.end());
}

// Marks every window CollectTree gathers for hwnd for a full repaint with erase. Each rectangle is
// given in that window's own coordinates, from (0,0).
void InvalidateTreeLocked(WindowCore& core, HWND hwnd)
{
    std::vector<HWND> tree;
    core.CollectTree(hwnd, tree);
    for (HWND h : tree) {
        Window* w = core.Find(h);
        w->update.Add(RECT(POINT(), w->rect.Size()));
        w->erase = true;
    }
}

// The maximised size is the work area, and ptMaxPosition is taken relative to the monitor corner,
// which ShowWindow adds back. Example: monitor (0,0,1920,1080), work (0,40,1920,1080) give
// 1920x1040 at (0,40).
MINMAXINFO DefaultMinMax(const MONITORINFO& mi)
{
    MINMAXINFO mmi;
    mmi.ptMaxSize = POINT(mi.rcWork.Width(), mi.rcWork.Height());
    mmi.ptMaxPosition = POINT(mi.rcWork.left - mi.rcMonitor.left, mi.rcWork.top - mi.rcMonitor.top);
    mmi.ptMaxTrackSize = POINT(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    return mmi;
}

// ShowWindow shows through SetWindowPos without activating and activates afterwards; this tells
// the desktop beforehand whether that showing will activate.
struct ShowingNow {
    HWND hwnd = nullptr;
    bool activates = true;
};
// Thread-local, so a ShowWindow on one thread never colours a SetWindowPosState running on
// another.
thread_local std::optional<ShowingNow> t_showing;

// Set for the whole ShowWindow call and reset on every return path, including the early return of
// SW_HIDE.
struct ShowActivates {
    ShowActivates(HWND hwnd, bool activates) { t_showing = ShowingNow{hwnd, activates}; }
    ~ShowActivates() { t_showing.reset(); }
    ShowActivates(const ShowActivates&) = delete;
    ShowActivates& operator=(const ShowActivates&) = delete;
};

} // namespace

// stateChanged: minimise, maximise or restore changed the window's state, so WM_SIZE goes out
// even when the rectangle stays the same.
BOOL SetWindowPosState(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, bool stateChanged);

// Works in three phases. The request is filled in under the lock, then offered to the window
// through WM_WINDOWPOSCHANGING with the lock released. It is then applied under the lock again,
// and activation and WM_WINDOWPOSCHANGED follow after the lock is released.
BOOL SetWindowPosState(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, bool stateChanged)
{
    auto& core = WindowCore::Get();
    WINDOWPOS wp;
    {
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        wp = {hwnd, insertAfter, x, y, cx, cy, flags};
        // The fields the flags say to keep are filled from the current rectangle. The window sees
        // full values, and the comparison below works either way.
        if (flags & SWP_NOMOVE) {
            wp.x = w->rect.left;
            wp.y = w->rect.top;
        }
        if (flags & SWP_NOSIZE) {
            wp.cx = w->rect.Width();
            wp.cy = w->rect.Height();
        }
    }
    if (!(flags & SWP_NOSENDCHANGING))
        SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));

    bool activate = false;
    bool hidden = false;
    bool child = false;
    {
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        // The window may have been destroyed while it handled WM_WINDOWPOSCHANGING.
        if (!w)
            return FALSE;
        child = w->IsChild();
        const RECT old = w->rect;
        // Negative sizes become 0: a cx of -5 gives a zero width at wp.x.
        const RECT now(wp.x, wp.y, wp.x + std::max(0, wp.cx), wp.y + std::max(0, wp.cy));
        const bool moved = now.TopLeft() != old.TopLeft();
        const bool sized = now.Size() != old.Size();
        const bool wasVisible = (w->style & WS_VISIBLE) != 0;
        w->rect = now;
        // normalRect follows the rectangle only while neither state bit is set, so restoring can
        // return to it.
        if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE)))
            w->normalRect = now;
        // Showing and hiding follow the flags as the window left them in WM_WINDOWPOSCHANGING. The
        // activation below reads the caller's original flags.
        if (wp.flags & SWP_SHOWWINDOW)
            w->style |= WS_VISIBLE;
        if (wp.flags & SWP_HIDEWINDOW)
            w->style &= ~WS_VISIBLE;
        const bool visible = (w->style & WS_VISIBLE) != 0;
        hidden = wasVisible && !visible;
        if (!(wp.flags & SWP_NOZORDER))
            Reorder(core, *w, wp.hwndInsertAfter);
        // The flags sent with WM_WINDOWPOSCHANGED are corrected to what really changed, so
        // DefWindowProcW sends WM_MOVE and WM_SIZE only then. stateChanged forces WM_SIZE so a new
        // minimised or maximised state is reported even at the same size.
        if (!moved)
            wp.flags |= SWP_NOMOVE;
        if (stateChanged)
            wp.flags &= ~SWP_NOSIZE;
        else if (!sized)
            wp.flags |= SWP_NOSIZE;
        // Geometry and visibility changes are reported to the backend only for top-level windows.
        if (!child) {
            if (moved || sized)
                core.GetBackend().GeometryChanged(hwnd, now);
            // shownActive records whether this showing activates. ShowWindow's ShowActivates
            // decides while it is showing this window, otherwise the absence of SWP_NOACTIVATE
            // does. WS_EX_NOACTIVATE vetoes both.
            if (visible && !wasVisible)
                w->shownActive = (t_showing && t_showing->hwnd == hwnd ? t_showing->activates : !(flags & SWP_NOACTIVATE))
                                 && !(w->exStyle & WS_EX_NOACTIVATE);
            if (visible != wasVisible)
                core.GetBackend().VisibilityChanged(hwnd, visible);
        }
        // A resize or a fresh showing repaints the whole tree, unless SWP_NOREDRAW is set.
        if ((sized || (visible && !wasVisible)) && !(wp.flags & SWP_NOREDRAW))
            InvalidateTreeLocked(core, hwnd);
        if (child && (moved || sized || visible != wasVisible)) {
            if (Window* p = core.Find(w->parent)) {
                RECT both;
                // The parent repaints the area the child left and the area it now covers, each
                // only where the child was visible then. Example: a visible child moved from
                // (0,0,10,10) to (20,0,30,10) adds (0,0,30,10).
                both.UnionRect(wasVisible ? old : RECT(), visible ? now : RECT());
                p->update.Add(both);
                p->erase = true;
            }
        }
        activate = !child && visible && !(flags & SWP_NOACTIVATE) && !(w->exStyle & WS_EX_NOACTIVATE);
        // When another thread owns the window, its queue is woken so that thread's loop runs with
        // the changes made here.
        if (auto q = core.QueueOf(w->threadId); q && w->threadId != WindowCore::ThisThreadId())
            q->Wake();
    }
    // With the lock released, hiding the active window passes activation to another window. Focus
    // and capture inside the hidden window are then dropped.
    if (hidden) {
        if (!child && GetActiveWindow() == hwnd)
            Activation::ActivateOther(hwnd);
        Activation::DropFocusAndCapture(hwnd);
    }
    if (activate)
        Activation::Activate(hwnd, WA_ACTIVE);
    // Sent on every call that gets this far, even when nothing changed. Its flags then hold
    // SWP_NOMOVE, and SWP_NOSIZE unless stateChanged is set.
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return SetWindowPosState(hwnd, insertAfter, x, y, cx, cy, flags, false);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    // MoveWindow never activates or reorders; a FALSE repaint only skips the invalidation.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // Without SWP_NOACTIVATE, this can also activate a visible top-level window. Afterwards the
    // backend hears that the window was raised.
    if (!SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE))
        return FALSE;
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    Window* w = core.Find(hwnd);
    if (w && !w->IsChild())
        core.GetBackend().Raised(hwnd, false);
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    // A null rect also sets ERROR_INVALID_WINDOW_HANDLE.
    if (!rect || !core.Find(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = core.ScreenRectLocked(hwnd);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    Window* w = core.Find(hwnd);
    if (!rect || !w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Frameless windows: the client area is the whole window.
    *rect = RECT(POINT(), w->rect.Size());
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    if (!point || !core.Find(hwnd))
        return FALSE;
    // ClientOriginLocked gives the screen position of the client corner; ScreenToClient subtracts
    // the same value.
    const POINT origin = core.ClientOriginLocked(hwnd);
    point->Offset(origin.x, origin.y);
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    if (!point || !core.Find(hwnd))
        return FALSE;
    const POINT origin = core.ClientOriginLocked(hwnd);
    point->Offset(-origin.x, -origin.y);
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    if ((from && !core.Find(from)) || (to && !core.Find(to))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // A null handle stands for the screen, with its origin at (0,0).
    const POINT a = from ? core.ClientOriginLocked(from) : POINT();
    const POINT b = to ? core.ClientOriginLocked(to) : POINT();
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i)
        points[i].Offset(dx, dy);
    // dx goes in the low word and dy in the high word, as 16-bit values. Example: dx -5 and dy 10
    // pack as 0x000AFFFB.
    return static_cast<int>(MAKELONG(dx, dy));
}

// Reads the window's state under the lock, then sets or clears WS_MINIMIZE and WS_MAXIMIZE through
// setState. A window that was hidden gets WM_SHOWWINDOW. SetWindowPosState moves or shows the
// window without activating, and each command activates afterwards where it must. The return value
// is the visibility before the call.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    auto& core = WindowCore::Get();
    bool wasVisible;
    bool iconic;
    bool maximized;
    bool child;
    RECT normal;
    {
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        wasVisible = (w->style & WS_VISIBLE) != 0;
        iconic = (w->style & WS_MINIMIZE) != 0;
        maximized = (w->style & WS_MAXIMIZE) != 0;
        child = w->IsChild();
        normal = w->normalRect;
    }
    // The desktop hears of minimise and maximise as style changes of the top-level window.
    const auto setState = [&](DWORD add, DWORD remove) {
        auto lock = core.Lock();
        if (Window* w = core.Find(hwnd)) {
            w->style = (w->style & ~remove) | add;
            if (!w->IsChild())
                core.GetBackend().StyleChanged(hwnd, w->style, w->exStyle);
        }
    };
    const auto announceShow = [&] {
        if (!wasVisible)
            SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
    };
    constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    // These commands do not activate on showing. SW_MINIMIZE is among them because a minimised
    // window gives its activation away below.
    const bool quiet = cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWMINNOACTIVE || cmd == SW_MINIMIZE;
    // A child's showing never activates.
    const ShowActivates showing(hwnd, !child && !quiet);
    switch (cmd) {
    case SW_HIDE:
        // Hiding a window that is already hidden does nothing and returns FALSE, its earlier
        // visibility.
        if (!wasVisible)
            return FALSE;
        SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPosState(hwnd, nullptr, 0, 0, 0, 0, keep | SWP_HIDEWINDOW, false);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!iconic)
            setState(WS_MINIMIZE, WS_MAXIMIZE);
        announceShow();
        // stateChanged is true only on the first minimise, so WM_SIZE with SIZE_MINIMIZED goes out
        // once even though the rectangle keeps its size.
        SetWindowPosState(hwnd, nullptr, 0, 0, 0, 0, keep | SWP_SHOWWINDOW, !iconic);
        if (child)
            break;
        // Only SW_SHOWMINIMIZED activates the minimised window. The other two commands move
        // activation elsewhere if this window held it.
        if (cmd == SW_SHOWMINIMIZED)
            Activation::Activate(hwnd, WA_ACTIVE);
        else if (GetActiveWindow() == hwnd)
            Activation::ActivateOther(hwnd);
        break;
    case SW_MAXIMIZE: {
        MONITORINFO mi;
        GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
        MINMAXINFO mmi = DefaultMinMax(mi);
        SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        // The maximum track size caps the maximised size: a max size of 1920x1040 with a max track
        // size of 1600x1040 gives 1600x1040.
        const int cx = std::min(mmi.ptMaxSize.x, mmi.ptMaxTrackSize.x);
        const int cy = std::min(mmi.ptMaxSize.y, mmi.ptMaxTrackSize.y);
        setState(WS_MAXIMIZE, WS_MINIMIZE);
        announceShow();
        // stateChanged holds when leaving the normal or the minimised state, so WM_SIZE reports
        // SIZE_MAXIMIZED even for an unchanged rectangle. WS_MAXIMIZE is already set, so
        // normalRect is not overwritten here.
        SetWindowPosState(hwnd, nullptr, mi.rcMonitor.left + mmi.ptMaxPosition.x, mi.rcMonitor.top + mmi.ptMaxPosition.y,
                          cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW, !maximized || iconic);
        {
            auto lock = core.Lock();
            // On the first maximise, the normal rectangle read at the start is written back, so
            // whatever the sends above did to it, restoring returns there.
            if (Window* w = core.Find(hwnd); w && !maximized)
                w->normalRect = normal;
        }
        if (!child)
            Activation::Activate(hwnd, WA_ACTIVE);
        break;
    }
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
    case SW_SHOWNOACTIVATE: {
        // Leaving the minimised or maximised state moves the window back to its saved normal
        // rectangle. A window already normal is only shown in place.
        const bool change = iconic || maximized;
        setState(0, WS_MINIMIZE | WS_MAXIMIZE);
        announceShow();
        if (change)
            SetWindowPosState(hwnd, nullptr, normal.left, normal.top, normal.Width(), normal.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW, true);
        else
            SetWindowPosState(hwnd, nullptr, 0, 0, 0, 0, keep | SWP_SHOWWINDOW, false);
        // SW_SHOWNOACTIVATE shows without activating; the other three commands activate top-level
        // windows.
        if (!child && cmd != SW_SHOWNOACTIVATE)
            Activation::Activate(hwnd, WA_ACTIVE);
        break;
    }
    case SW_SHOW:
    case SW_SHOWNA:
        announceShow();
        SetWindowPosState(hwnd, nullptr, 0, 0, 0, 0, keep | SWP_SHOWWINDOW, false);
        // SW_SHOW activates a top-level window unless it is minimised or has WS_EX_NOACTIVATE;
        // SW_SHOWNA never activates.
        if (!child && cmd == SW_SHOW && !iconic) {
            bool noActivate;
            {
                auto lock = core.Lock();
                Window* w = core.Find(hwnd);
                noActivate = !w || (w->exStyle & WS_EX_NOACTIVATE);
            }
            if (!noActivate)
                Activation::Activate(hwnd, WA_ACTIVE);
        }
        break;
    default:
        // An unknown command only sets the error; the return value is still the earlier
        // visibility.
        SetLastError(ERROR_INVALID_PARAMETER);
        break;
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    return core.IsVisibleLocked(hwnd) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    Window* w = core.Find(hwnd);
    return (w && (w->style & WS_MINIMIZE)) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    Window* w = core.Find(hwnd);
    return (w && (w->style & WS_MAXIMIZE)) ? TRUE : FALSE;
}

HWND WindowFromPoint(POINT screen)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    return core.WindowAtLocked(screen);
}

HWND ChildWindowFromPoint(HWND parent, POINT client)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    Window* p = core.Find(parent);
    // client is in the parent's client coordinates. A point outside the parent gives null, and a
    // point on no child gives the parent. Children are tried front first, with no check of their
    // visibility.
    if (!p || !RECT(POINT(), p->rect.Size()).PtInRect(client))
        return nullptr;
    for (HWND c : p->children) {
        if (Window* cw = core.Find(c); cw && cw->rect.PtInRect(client))
            return c;
    }
    return parent;
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags)
{
    if (!rect)
        return nullptr;
    std::vector<MonitorDesc> monitors;
    {
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        monitors = core.GetBackend().Monitors();
    }
    if (monitors.empty())
        return nullptr;
    // The monitor with the largest overlap wins. A tie keeps the earlier monitor, because only a
    // strictly larger area replaces it.
    long long bestArea = 0;
    size_t best = monitors.size();
    for (size_t i = 0; i < monitors.size(); ++i) {
        RECT overlap;
        if (overlap.IntersectRect(*rect, monitors[i].rect)) {
            const long long area = static_cast<long long>(overlap.Width()) * overlap.Height();
            if (area > bestArea) {
                bestArea = area;
                best = i;
            }
        }
    }
    // An empty rect still lies on the monitor that holds its corner.
    if (best == monitors.size()) {
        for (size_t i = 0; i < monitors.size(); ++i) {
            if (monitors[i].rect.PtInRect(rect->TopLeft())) {
                best = i;
                break;
            }
        }
    }
    if (best != monitors.size())
        return MonitorHandle(best);
    // With no overlap and no corner inside a monitor, DEFAULTTOPRIMARY gives the first monitor and
    // DEFAULTTONEAREST the closest by gap. DEFAULTTONULL, or any other flag, gives null.
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return MonitorHandle(0);
    if (flags != MONITOR_DEFAULTTONEAREST)
        return nullptr;
    long long bestDistance = -1;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const RECT& m = monitors[i].rect;
        // The gap on each axis is 0 where the ranges overlap. The +1 counts the edge pixel, since
        // right and bottom are exclusive. Example: a rect starting at x 2000 beside a monitor
        // whose right is 1920 gives dx 81.
        const long long dx = rect->right <= m.left ? m.left - rect->right + 1 : (rect->left >= m.right ? rect->left - m.right + 1 : 0);
        const long long dy = rect->bottom <= m.top ? m.top - rect->bottom + 1 : (rect->top >= m.bottom ? rect->top - m.bottom + 1 : 0);
        const long long distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return MonitorHandle(best);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    // A one-pixel rect, so the overlap test finds the monitor that holds the point.
    const RECT r(point.x, point.y, point.x + 1, point.y + 1);
    return MonitorFromRect(&r, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags)
{
    RECT r;
    {
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        if (!w) {
            // The lock is dropped first because MonitorFromRect takes it again. An unknown window
            // falls back to the primary monitor unless the flag is DEFAULTTONULL.
            lock.unlock();
            return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorFromPoint(POINT(), MONITOR_DEFAULTTOPRIMARY);
        }
        // A minimised window belongs where it will come back.
        r = (w->style & WS_MINIMIZE) && !w->IsChild() ? w->normalRect : core.ScreenRectLocked(hwnd);
    }
    return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info)
{
    if (!info)
        return FALSE;
    std::vector<MonitorDesc> monitors;
    {
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        monitors = core.GetBackend().Monitors();
    }
    const auto index = reinterpret_cast<uintptr_t>(monitor);
    // Handle 0 and handles past the end of the list are refused. The first monitor is reported as
    // primary.
    if (index == 0 || index > monitors.size())
        return FALSE;
    info->rcMonitor = monitors[index - 1].rect;
    info->rcWork = monitors[index - 1].work;
    info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

int GetSystemMetrics(int index)
{
    std::vector<MonitorDesc> monitors;
    {
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        monitors = core.GetBackend().Monitors();
    }
    RECT all;
    // The virtual screen is the union of all monitors. Example: (0,0,1920,1080) and
    // (1920,-200,3200,824) give an origin of (0,-200) and a size of 3200x1280.
    for (const auto& m : monitors)
        all.UnionRect(all, m.rect);
    const RECT primary = monitors.empty() ? RECT() : monitors.front().rect;
    switch (index) {
    case SM_CXSCREEN: return primary.Width();
    case SM_CYSCREEN: return primary.Height();
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_XVIRTUALSCREEN: return all.left;
    case SM_YVIRTUALSCREEN: return all.top;
    case SM_CXVIRTUALSCREEN: return all.Width();
    case SM_CYVIRTUALSCREEN: return all.Height();
    case SM_CMONITORS: return static_cast<int>(monitors.size());
    default: return 0;
    }
}

UINT GetDoubleClickTime() { return 500; }

BOOL CenterWindowOn(HWND hwnd, HWND reference)
{
    auto& core = WindowCore::Get();
    RECT target;
    RECT area;
    SIZE size;
    bool child;
    {
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        if (!w)
            return FALSE;
        child = w->IsChild();
        size = w->rect.Size();
        // An unknown reference falls back to the parent for a child, or else to the owner, which
        // may be null.
        if (!core.Find(reference))
            reference = child ? w->parent : w->owner;
        if (child) {
            Window* p = core.Find(w->parent);
            area = RECT(POINT(), p->rect.Size());
            target = area;
        }
    }
    // A top-level window centres on a visible, non-minimised reference, or otherwise on the work
    // area of its nearest monitor. Either way it is then pushed back inside that work area.
    if (!child) {
        MONITORINFO mi;
        if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi))
            return FALSE;
        area = mi.rcWork;
        target = area;
        if (reference && IsWindowVisible(reference) && !IsIconic(reference))
            GetWindowRect(reference, &target);
    }
    // Example: a 400x300 window on a reference at (100,100,500,400) in the work area
    // (0,0,1920,1040) goes to (100,100). The right and bottom checks run first, so a window larger
    // than the area lines up with its left and top edges.
    POINT pos(target.CenterPoint().x - size.cx / 2, target.CenterPoint().y - size.cy / 2);
    if (pos.x + size.cx > area.right)
        pos.x = area.right - size.cx;
    if (pos.y + size.cy > area.bottom)
        pos.y = area.bottom - size.cy;
    pos.x = std::max(pos.x, area.left);
    pos.y = std::max(pos.y, area.top);
    return SetWindowPos(hwnd, nullptr, pos.x, pos.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace tarn
