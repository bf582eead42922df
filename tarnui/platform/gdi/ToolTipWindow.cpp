// The tooltip window: one text, drawn in a white box with a 1-pixel border, wrapped at the
// maximum width, shown without activation below the pointer.
#include "tarnui/platform/ToolTip.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <string>

namespace tarn {

namespace {

// Identifier of the one timer, which delays showing the tip.
constexpr UINT_PTR kShowTimer = 1;
// The pointer's height: the tip goes below it.
constexpr int kBelowPointer = 20;

// Per-window state: created at WM_CREATE, freed at WM_NCDESTROY, and reached through
// GWLP_USERDATA.
struct Tip {
    std::wstring text;
    bool active = false;
    // Whether the window is visible; Hide skips the SetWindowPos call when it is false.
    bool shown = false;
    // A value above zero wraps the text at that width; anything else lays it out on one line.
    int maxWidth = -1;
    COLORREF bk = RGB(255, 255, 255);
    COLORREF fg = RGB(0, 0, 0);
    RECT margin = RECT(4, 2, 4, 2);
    UINT delay = kToolTipInitialDelay;
    // Set by TTM_TRACKPOSITION. From then on the tip goes to trackAt rather than below the
    // pointer.
    bool tracking = false;
    POINT trackAt;
    HFONT font = nullptr;
};

Tip* TipOf(HWND hwnd)
{
    return reinterpret_cast<Tip*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Also cancels any pending show, so a timer armed before the hide cannot bring the tip back.
void Hide(HWND hwnd, Tip& tip)
{
    KillTimer(hwnd, kShowTimer);
    if (tip.shown) {
        tip.shown = false;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Setting the same timer id again restarts its countdown.
void Arm(HWND hwnd, Tip& tip)
{
    if (tip.active && !tip.text.empty() && !tip.shown)
        SetTimer(hwnd, kShowTimer, tip.delay, nullptr);
}

// Measures with a memory DC holding the tip's font; 100000 serves as an unbounded width for
// single-line text.
SIZE Measure(const Tip& tip)
{
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, tip.font);
    const bool wrap = tip.maxWidth > 0;
    RECT r(0, 0, wrap ? tip.maxWidth : 100000, 0);
    DrawTextW(dc, tip.text.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    DeleteDC(dc);
    // Adds the margins plus 2 for the 1-pixel border on each side; 50 x 13 text with margins 4, 2,
    // 4, 2 gives 60 x 19.
    return SIZE(r.Width() + tip.margin.left + tip.margin.right + 2, r.Height() + tip.margin.top + tip.margin.bottom + 2);
}

// Also used while the tip is shown, to move and resize it after its text or tracking point
// changes.
void Show(HWND hwnd, Tip& tip)
{
    KillTimer(hwnd, kShowTimer);
    if (!tip.active || tip.text.empty())
        return;
    const SIZE size = Measure(tip);
    POINT at = tip.trackAt;
    if (!tip.tracking) {
        GetCursorPos(&at);
        at.y += kBelowPointer;
    }
    // Kept on the work area of the pointer's monitor.
    MONITORINFO info;
    if (GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &info)) {
        // Clamps to the work area; with a right edge of 1920, a width of 60 and x 1900, x becomes
        // 1860. A tip wider than the work area lands on its left edge.
        at.x = std::max(info.rcWork.left, std::min(at.x, info.rcWork.right - size.cx));
        at.y = std::max(info.rcWork.top, std::min(at.y, info.rcWork.bottom - size.cy));
    }
    tip.shown = true;
    SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Repaints now so the new text and size appear at once.
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

// Fills the whole client area with the border grey, fills the inside with the background, then
// draws the text inset by the margins.
void Paint(HWND hwnd, const Tip& tip)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH border = CreateSolidBrush(RGB(118, 118, 118));
    HBRUSH fill = CreateSolidBrush(tip.bk);
    FillRect(dc, &client, border);
    RECT inside = client;
    inside.DeflateRect(1, 1);
    FillRect(dc, &inside, fill);
    DeleteObject(border);
    DeleteObject(fill);
    SelectObject(dc, tip.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, tip.fg);
    RECT text(inside.left + tip.margin.left, inside.top + tip.margin.top, inside.right - tip.margin.right,
              inside.bottom - tip.margin.bottom);
    DrawTextW(dc, tip.text.c_str(), -1, &text, DT_NOPREFIX | (tip.maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    EndPaint(hwnd, &ps);
}

// A null text counts as empty. An empty text hides the tip, and a shown tip is laid out again for
// the new text.
void SetText(HWND hwnd, Tip& tip, const wchar_t* text)
{
    tip.text = text ? text : L"";
    SetWindowTextW(hwnd, tip.text.c_str());
    if (tip.text.empty())
        Hide(hwnd, tip);
    else if (tip.shown)
        Show(hwnd, tip);
}

LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Tip* tip = TipOf(hwnd);
    // The state exists from WM_CREATE on. Messages before it fall through to DefWindowProcW. The
    // font is the tip's own copy of the default GUI font.
    if (msg == WM_CREATE) {
        tip = new Tip();
        LOGFONTW lf;
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        tip->font = CreateFontIndirectW(&lf);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(tip));
        return 0;
    }
    if (!tip)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_NCDESTROY:
        // The pointer is cleared before the state is freed, so any later message falls through to
        // the default handling.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DeleteObject(tip->font);
        delete tip;
        return 0;
    // The tip does not take activation, and hit tests pass through it to the window beneath.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: Paint(hwnd, *tip); return 0;
    case WM_TIMER:
        if (wParam == kShowTimer)
            Show(hwnd, *tip);
        return 0;
    case TTM_ADDTOOLW:
    case TTM_UPDATETIPTEXTW: {
        // Only lpszText is read from the TOOLINFOW; a null pointer fails.
        const auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
        if (!ti)
            return FALSE;
        SetText(hwnd, *tip, ti->lpszText);
        Arm(hwnd, *tip);
        return TRUE;
    }
    case TTM_DELTOOLW: SetText(hwnd, *tip, nullptr); return 0;
    case TTM_GETTEXTW: {
        auto* ti = reinterpret_cast<TOOLINFOW*>(lParam);
        if (!ti || !ti->lpszText || wParam == 0)
            return 0;
        // wParam is the buffer size in characters, terminator included; wParam 5 with text
        // "tooltip" copies "tool" and returns 4.
        const size_t n = std::min(tip->text.size(), static_cast<size_t>(wParam) - 1);
        std::copy_n(tip->text.begin(), n, ti->lpszText);
        ti->lpszText[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case TTM_ACTIVATE:
        tip->active = wParam != 0;
        if (tip->active)
            Arm(hwnd, *tip);
        else
            Hide(hwnd, *tip);
        return 0;
    case TTM_SETMAXTIPWIDTH: {
        const int old = tip->maxWidth;
        tip->maxWidth = static_cast<int>(lParam);
        return old;
    }
    // The top byte is masked off, keeping only the RGB value.
    case TTM_SETTIPBKCOLOR: tip->bk = static_cast<COLORREF>(wParam) & 0xFFFFFF; return 0;
    case TTM_SETTIPTEXTCOLOR: tip->fg = static_cast<COLORREF>(wParam) & 0xFFFFFF; return 0;
    case TTM_SETMARGIN:
        if (lParam)
            tip->margin = *reinterpret_cast<const RECT*>(lParam);
        return 0;
    case TTM_GETMARGIN:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = tip->margin;
        return 0;
    case TTM_SETDELAYTIME:
        // Only the initial and automatic delays are stored. A negative value restores the default,
        // and any other value keeps its low 16 bits.
        if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC)
            tip->delay = static_cast<int>(lParam) < 0 ? kToolTipInitialDelay : LOWORD(static_cast<uintptr_t>(lParam));
        return 0;
    case TTM_POP: Hide(hwnd, *tip); return 0;
    case TTM_TRACKPOSITION:
        // Until a position is given, a tracking tip also goes to the pointer.
        tip->tracking = true;
        // GET_X_LPARAM and GET_Y_LPARAM keep the coordinates signed, so positions left of or above
        // the primary monitor survive.
        tip->trackAt = POINT(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (tip->shown)
            Show(hwnd, *tip);
        return 0;
    case TTM_TRACKACTIVATE:
        if (wParam)
            Show(hwnd, *tip);
        else
            Hide(hwnd, *tip);
        return 0;
    case TTM_RELAYEVENT: {
        const auto* m = reinterpret_cast<const MSG*>(lParam);
        if (!m)
            return 0;
        // A button press or the pointer leaving hides the tip. A move over an active, hidden tip
        // with text restarts the show delay.
        if (m->message == WM_LBUTTONDOWN || m->message == WM_RBUTTONDOWN || m->message == WM_MBUTTONDOWN ||
            m->message == WM_MOUSELEAVE)
            Hide(hwnd, *tip);
        else if (m->message == WM_MOUSEMOVE && !tip->shown && tip->active && !tip->text.empty())
            SetTimer(hwnd, kShowTimer, tip->delay, nullptr);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

// The class is registered once, on the first call; a failed registration is not retried, and the
// name is returned either way.
const wchar_t* ToolTipClassName()
{
    static const bool registered = [] {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = &Proc;
        wc.lpszClassName = L"tooltips_class32";
        return RegisterSystemClassW(&wc) != 0;
    }();
    (void)registered;
    return L"tooltips_class32";
}

} // namespace tarn
