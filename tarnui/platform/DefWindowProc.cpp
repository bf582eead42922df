// Default processing for the messages the UI relies on, and the caption move loop.
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"

#include <algorithm>
#include <cstring>

namespace tarn {

namespace {

// The move loop a press on the caption starts: the window follows the pointer by the drag
// delta until the button is released, Escape puts it back, losing the capture ends it. Other
// messages are dispatched as usual; WM_QUIT ends the loop and is posted again.
void MoveLoop(HWND hwnd)
{
    auto& core = WindowCore::Get();
    {
        auto lock = core.Lock();
        // Only the backend call needs the core lock, and the lock's scope closes before any local
        // loop starts. When the backend takes the drag, nothing below runs and no WM_ENTERSIZEMOVE
        // is sent.
        if (core.GetBackend().BeginSystemMove(hwnd)) {
            // The window manager takes the drag and its release: the button is up for us.
            core.Ui().asyncKeys[VK_LBUTTON] &= static_cast<uint8_t>(~0x80u);
            return;
        }
    }
    // The local move starts only while the left button is still down. If it was released before
    // SC_MOVE arrived, the call returns without capturing or sending anything.
    if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000))
        return;
    // The pointer and the window rectangle at the start are kept. Each step then places the window
    // at origin plus the total pointer delta, so small steps never add up rounding.
    POINT start;
    GetCursorPos(&start);
    RECT origin;
    GetWindowRect(hwnd, &origin);
    // Capture keeps mouse input coming to this window while the pointer leaves it. When another
    // window takes the capture, the check at the top of the loop ends the move.
    SetCapture(hwnd);
    SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    // WM_MOVING gets a copy of the rectangle, which the window may edit. SetWindowPos then uses
    // the edited corner and keeps the size and z-order.
    const auto moveTo = [hwnd](RECT r) {
        SendMessageW(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
        SetWindowPos(hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT and a negative value on error. Only the quit is posted
        // again, with its exit code, so the outer loop also ends.
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Checked after every message, since dispatching the previous one may have destroyed the
        // window or moved the capture.
        if (!IsWindow(hwnd) || GetCapture() != hwnd)
            break;
        if (msg.message == WM_MOUSEMOVE) {
            RECT r = origin;
            // Example: a start of (100,100), an origin of (10,20,310,220) and the pointer at
            // (130,90) give an offset of (30,-10) and the rect (40,10,340,210).
            r.OffsetRect(msg.pt.x - start.x, msg.pt.y - start.y);
            moveTo(r);
            continue;
        }
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            moveTo(origin);
            break;
        }
        // Other mouse and keyboard input is swallowed, so no clicks or keys reach other windows
        // during the move. Paints, timers and the rest are still dispatched.
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The capture may already have gone to another window, so it is released only if still held.
    // WM_EXITSIZEMOVE pairs with WM_ENTERSIZEMOVE unless the window was destroyed meanwhile.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (IsWindow(hwnd))
        SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// Gives the WM_SIZE wParam from the current style. Minimised is checked first, so it wins over
// maximised.
WPARAM SizeType(HWND hwnd)
{
    if (IsIconic(hwnd))
        return SIZE_MINIMIZED;
    return IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

bool IsChildWindow(HWND hwnd)
{
    return (static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & WS_CHILD) != 0;
}

} // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto& core = WindowCore::Get();
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCHITTEST: {
        RECT r;
        if (!GetWindowRect(hwnd, &r))
            return HTNOWHERE;
        // No frame or caption is modelled, so every point inside the window rectangle counts as
        // client area. lParam carries signed screen coordinates, hence GET_X_LPARAM and
        // GET_Y_LPARAM.
        return r.PtInRect(POINT(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) ? HTCLIENT : HTNOWHERE;
    }
    case WM_NCACTIVATE:
        return TRUE;
    case WM_ACTIVATE:
        // Focus moves here only when the window becomes active and the high word, the minimised
        // flag, is zero.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        // A child asks its parent first. Any nonzero answer from up the chain is returned as is;
        // otherwise the window activates.
        if (IsChildWindow(hwnd)) {
            if (const LRESULT r = SendMessageW(GetParent(hwnd), msg, wParam, lParam))
                return r;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR: {
        // The parent gets the first say. If it answers TRUE, the child leaves the cursor alone.
        if (IsChildWindow(hwnd) && SendMessageW(GetParent(hwnd), msg, wParam, lParam))
            return TRUE;
        HCURSOR cursor = nullptr;
        // The low word of lParam is the hit-test code. The cast to SHORT keeps negative codes
        // negative.
        if (static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam))) == HTCLIENT) {
            auto lock = core.Lock();
            if (Window* w = core.Find(hwnd))
                cursor = w->cls->wc.hCursor;
        }
        // Outside the client area the arrow is used. Inside it, a class without a cursor leaves
        // the cursor unchanged and returns FALSE.
        if (!cursor && static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam))) != HTCLIENT)
            cursor = LoadCursorW(nullptr, IDC_ARROW);
        if (cursor)
            SetCursor(cursor);
        return cursor ? TRUE : FALSE;
    }
    case WM_MOUSEWHEEL:
        // Wheel input climbs the parent chain until a window handles it; a top-level window
        // answers 0.
        return IsChildWindow(hwnd) ? SendMessageW(GetParent(hwnd), msg, wParam, lParam) : 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of wParam carry other data, such as the HTCAPTION the caption press
        // below adds to SC_MOVE, so they are masked off.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE: {
            // A class registered with CS_NOCLOSE ignores SC_CLOSE, and this includes Alt+F4, which
            // arrives here.
            bool noClose = false;
            {
                auto lock = core.Lock();
                if (Window* w = core.Find(hwnd))
                    noClose = (w->cls->wc.style & CS_NOCLOSE) != 0;
            }
            if (!noClose)
                SendMessageW(hwnd, WM_CLOSE, 0, 0);
            return 0;
        }
        case SC_MOVE:
            MoveLoop(hwnd);
            return 0;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            return 0;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            return 0;
        default:
            return 0;
        }
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window the key went to.
        if (wParam == VK_F4 && (static_cast<uint32_t>(lParam) & (1u << 29)))
            SendMessageW(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_NCLBUTTONDOWN:
        // The caption press becomes SC_MOVE through WM_SYSCOMMAND, so a window procedure can
        // intercept the move before MoveLoop runs.
        if (wParam == static_cast<WPARAM>(HTCAPTION))
            SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | static_cast<WPARAM>(HTCAPTION), lParam);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
        // Windows with a sizing frame keep to their tracking sizes.
        if (wp && !(wp->flags & SWP_NOSIZE) && (style & WS_THICKFRAME) && !(style & WS_CHILD)) {
            // ptMaxTrackSize starts at the whole virtual screen; a WM_GETMINMAXINFO handler may
            // lower it or set ptMinTrackSize.
            MINMAXINFO mmi;
            mmi.ptMaxTrackSize = POINT(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
            SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
            // If the minimum exceeds the maximum, the maximum is lifted to the minimum to keep
            // std::clamp's precondition. Example: min 200, max 150 and cx 100 give 200.
            wp->cx = std::clamp(wp->cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
            wp->cy = std::clamp(wp->cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!wp)
            return 0;
        // WM_MOVE and WM_SIZE are produced only here. A window that handles WM_WINDOWPOSCHANGED
        // without passing it on gets neither. MAKELPARAM keeps 16 bits of each value.
        if (!(wp->flags & SWP_NOMOVE))
            SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(wp->x, wp->y));
        if (!(wp->flags & SWP_NOSIZE))
            SendMessageW(hwnd, WM_SIZE, SizeType(hwnd), MAKELPARAM(wp->cx, wp->cy));
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        if (!w)
            return FALSE;
        // A null text clears the title. Only top-level windows report their titles to the backend.
        w->text = text ? text : L"";
        if (!w->IsChild())
            core.GetBackend().TitleChanged(hwnd, w->text);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        if (!w)
            return 0;
        // wParam counts the terminator. With wParam 5 and the text "window", 4 characters are
        // copied, buffer[4] becomes 0 and 4 is returned.
        const size_t n = std::min(w->text.size(), static_cast<size_t>(wParam - 1));
        std::copy_n(w->text.begin(), n, buffer);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_SETICON:
    case WM_GETICON: {
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        // WM_SETICON takes only ICON_SMALL or ICON_BIG. WM_GETICON reads the big slot for ICON_BIG
        // and the small slot for any other wParam.
        if (!w || (msg == WM_SETICON && wParam != ICON_SMALL && wParam != ICON_BIG))
            return 0;
        HICON& slot = wParam == ICON_BIG ? w->iconBig : w->iconSmall;
        const HICON old = slot;
        if (msg == WM_SETICON) {
            slot = reinterpret_cast<HICON>(lParam);
            if (!w->IsChild())
                core.GetBackend().IconChanged(hwnd, w->iconSmall, w->iconBig);
        }
        // Both messages answer with the icon that was in the slot before the call.
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return 0;
    }
}

} // namespace tarn
