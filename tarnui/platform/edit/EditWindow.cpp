/*
 * Window procedure for a single-line edit control that measures, draws and edits its text itself.
 * Each window's state lives in a shared_ptr in a mutex-guarded map keyed by HWND; it is created at
 * WM_NCCREATE and erased at WM_NCDESTROY, and EditWindowProc passes every other message to Handle
 * with it. Text changes go through Insert and Remove, which honour ES_READONLY and, when the text
 * really changed, copy it into the window text and send EN_UPDATE and EN_CHANGE to the parent.
 * Layout uses per-character extents in the current font: Ends measures them, TextLeft places the
 * text and KeepCaretVisible sets the horizontal scroll.
 */
#include "tarnui/platform/edit/EditWindow.h"

#include "tarnui/platform/Clipboard.h"
#include "tarnui/platform/DesktopServices.h"
#include "tarnui/platform/EditControl.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/edit/EditText.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace tarn {

namespace {

// Only a WM_TIMER with this id toggles the caret; other timers go to DefWindowProcW.
constexpr UINT_PTR kBlinkTimer = 0x7E01;
constexpr COLORREF kHighlight = RGB(0, 120, 215);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);

// What an edit window keeps beside its text. Kept outside the window's user data, which a
// superclass uses for itself.
struct Edit {
    EditText text;
    HFONT font = nullptr;
    // Zero shows the text as it is; any other value is drawn once per character and stops copying.
    wchar_t password = 0;
    int leftMargin = 1;
    int rightMargin = 1;
    int scroll = 0; // pixels of the text scrolled out at the left
    // Set by every change of the text except WM_SETTEXT, which clears it; EM_SETMODIFY sets it
    // directly.
    bool modified = false;
    bool focused = false;
    // Toggled by the blink timer; Redraw turns it back on so the caret shows right after an edit.
    bool caretShown = false;
    // True from a left-button press until release or loss of focus, while the mouse is captured.
    bool selecting = false;
};

std::mutex g_mutex;
std::map<HWND, std::shared_ptr<Edit>> g_edits;

// Returns a copy of the shared_ptr, so the Edit stays alive for the whole message even if its map
// entry is erased meanwhile.
std::shared_ptr<Edit> EditOf(HWND hwnd)
{
    std::lock_guard lock(g_mutex);
    auto it = g_edits.find(hwnd);
    return it == g_edits.end() ? nullptr : it->second;
}

// The style is read on each use, so changes made with SetWindowLongW (read-only, number,
// alignment) apply at once.
DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

// The clipboard of the process, opened again when a test host puts its own desktop in place.
Clipboard* SharedClipboard()
{
    static uint64_t generation = ~uint64_t{0};
    static std::unique_ptr<Clipboard> clipboard;
    // Reopens whenever the DesktopServices generation differs from the one seen at the last open,
    // or when that open returned nothing.
    if (generation != DesktopServices::Generation() || !clipboard) {
        clipboard.reset();
        clipboard = Clipboard::Open();
        generation = DesktopServices::Generation();
    }
    return clipboard.get();
}

void Notify(HWND hwnd, WORD code)
{
    HWND parent = GetParent(hwnd);
    if (!parent)
        return;
    const auto id = static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID));
    // The control id goes in the low word of wParam and the notification code in the high word; a
    // window with no parent notifies no one.
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
}

std::wstring Shown(const Edit& e)
{
    // A masked box is measured and hit-tested by its masking characters, not by the real text.
    return e.password ? std::wstring(e.text.Text().size(), e.password) : e.text.Text();
}

HFONT FontOf(const Edit& e)
{
    return e.font ? e.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Where each character of the shown text ends, measured in the window's font.
std::vector<int> Ends(HWND hwnd, const Edit& e, int* lineHeight)
{
    const std::wstring shown = Shown(e);
    std::vector<int> ends(shown.size());
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, FontOf(e));
    SIZE size;
    // With a maximum extent of 0 and no fit count, ends[i] gets the width of the first i + 1
    // characters; character widths 7 and 8 give {7, 15}. Empty text leaves ends empty.
    GetTextExtentExPointW(dc, shown.c_str(), static_cast<int>(shown.size()), 0, nullptr, ends.data(), &size);
    if (lineHeight) {
        TEXTMETRICW tm;
        GetTextMetricsW(dc, &tm);
        *lineHeight = tm.tmHeight;
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return ends;
}

// The x offset of the boundary before index: with ends {7, 15}, indexes 0, 1 and 2 give 0, 7 and
// 15.
int XOf(const std::vector<int>& ends, size_t index) { return index == 0 ? 0 : ends[index - 1]; }

// The left of the text in client coordinates: the margin, less the scroll; aligned within the
// room when it all fits.
int TextLeft(HWND hwnd, const Edit& e, int width)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // When the text fits, scroll is ignored and the style aligns it. With client width 100,
    // margins 1 and 1 and text width 40, room is 98; ES_CENTER puts the left at 30 and ES_RIGHT at
    // 59.
    const int room = client.Width() - e.leftMargin - e.rightMargin;
    if (width <= room) {
        const DWORD style = StyleOf(hwnd);
        if (style & ES_CENTER)
            return e.leftMargin + (room - width) / 2;
        if (style & ES_RIGHT)
            return e.leftMargin + room - width;
        return e.leftMargin;
    }
    return e.leftMargin - e.scroll;
}

// Scrolls so the caret stays inside the text room.
void KeepCaretVisible(HWND hwnd, Edit& e)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const auto ends = Ends(hwnd, e, nullptr);
    const int width = ends.empty() ? 0 : ends.back();
    const int room = std::max(1, client.Width() - e.leftMargin - e.rightMargin);
    const int caret = XOf(ends, e.text.Caret());
    // Text that fits needs no scroll. A caret past the right edge is brought to the last pixel of
    // the room, and a caret left of the view is brought to about a third of the room. With room
    // 50, width 200 and caret 120, scroll becomes 71.
    if (width <= room)
        e.scroll = 0;
    else if (caret - e.scroll > room - 1)
        e.scroll = caret - room + 1;
    else if (caret < e.scroll)
        e.scroll = std::max(0, caret - room / 3);
    // The upper bound leaves one pixel after the text for the caret: with width 200 and room 50,
    // scroll is at most 151.
    e.scroll = std::clamp(e.scroll, 0, std::max(0, width - room + 1));
}

size_t HitTest(HWND hwnd, const Edit& e, int x)
{
    const auto ends = Ends(hwnd, e, nullptr);
    const int left = TextLeft(hwnd, e, ends.empty() ? 0 : ends.back());
    for (size_t i = 0; i < ends.size(); ++i) {
        // Returns the first character whose midpoint lies right of x, else the end. With left 1
        // and ends {7, 15}, x 3 gives 0, x 10 gives 1 and x 20 gives 2.
        const int mid = left + (XOf(ends, i) + ends[i]) / 2;
        if (x < mid)
            return i;
    }
    return ends.size();
}

void Redraw(HWND hwnd, Edit& e)
{
    KeepCaretVisible(hwnd, e);
    e.caretShown = e.focused;
    InvalidateRect(hwnd, nullptr, TRUE);
}

// A change of the text: EN_UPDATE before it shows, EN_CHANGE after.
void Changed(HWND hwnd, Edit& e)
{
    e.modified = true;
    // The contents are also stored as the default window text, so messages left to DefWindowProcW,
    // such as WM_GETTEXT, see them.
    DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(e.text.Text().c_str()));
    Notify(hwnd, EN_UPDATE);
    Redraw(hwnd, e);
    Notify(hwnd, EN_CHANGE);
}

void Insert(HWND hwnd, Edit& e, std::wstring_view text, bool typed)
{
    if (StyleOf(hwnd) & ES_READONLY)
        return;
    const std::wstring before = e.text.Text();
    // ES_NUMBER applies only to typed characters; pasted text and EM_REPLACESEL are not filtered.
    const EditText::Typed result = e.text.Replace(text, typed && (StyleOf(hwnd) & ES_NUMBER));
    // EN_MAXTEXT is sent even when part of the text went in.
    if (result == EditText::Typed::Full)
        Notify(hwnd, EN_MAXTEXT);
    // Replacing a selection with the same text sends no change notification.
    if (e.text.Text() != before)
        Changed(hwnd, e);
}

void Copy(const Edit& e)
{
    // A password never leaves the box.
    if (e.password || !e.text.HasSelection())
        return;
    if (Clipboard* c = SharedClipboard())
        c->SetText(e.text.Selected());
}

void Paste(HWND hwnd, Edit& e)
{
    Clipboard* c = SharedClipboard();
    // With no clipboard or no text on it, nothing happens; line breaks in pasted text are dropped
    // by Replace.
    const auto text = c ? c->ReadText() : std::nullopt;
    if (text)
        Insert(hwnd, e, *text, false);
}

void Remove(HWND hwnd, Edit& e, bool forward)
{
    if (StyleOf(hwnd) & ES_READONLY)
        return;
    if (forward ? e.text.Delete() : e.text.Backspace())
        Changed(hwnd, e);
}

bool KeyDown(HWND hwnd, Edit& e, UINT vk)
{
    // A key is down when the high bit of GetKeyState is set, which makes the value negative.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    size_t to = e.text.Caret();
    switch (vk) {
    case VK_LEFT:
        // Without Shift or Ctrl, an arrow collapses a selection to its near edge instead of moving
        // one step.
        if (!shift && e.text.HasSelection() && !ctrl)
            to = e.text.SelStart();
        else
            to = ctrl ? e.text.WordLeft() : (to > 0 ? to - 1 : 0);
        break;
    case VK_RIGHT:
        if (!shift && e.text.HasSelection() && !ctrl)
            to = e.text.SelEnd();
        else
            to = ctrl ? e.text.WordRight() : to + 1;
        break;
    case VK_HOME: to = 0; break;
    case VK_END: to = e.text.Text().size(); break;
    case VK_DELETE:
        if (shift) {
            // Shift+Delete copies and then deletes the selection or the next character.
            Copy(e);
            Remove(hwnd, e, true);
        } else {
            Remove(hwnd, e, true);
        }
        return true;
    case VK_INSERT:
        // Ctrl+Insert copies and Shift+Insert pastes.
        if (ctrl)
            Copy(e);
        else if (shift)
            Paste(hwnd, e);
        return true;
    default:
        // Keys that are not handled return false and reach DefWindowProcW.
        if (!ctrl)
            return false;
        if (vk == 'A')
            e.text.Select(0, e.text.Text().size());
        else if (vk == 'C')
            Copy(e);
        else if (vk == 'X') {
            Copy(e);
            // A masked box keeps its text on Ctrl+X, since Copy refuses it too.
            if (!e.password)
                Remove(hwnd, e, true);
        } else if (vk == 'V')
            Paste(hwnd, e);
        else
            return false;
        Redraw(hwnd, e);
        return true;
    }
    // Movement keys end here; with Shift the anchor stays where it was, extending the selection.
    e.text.MoveTo(to, shift);
    Redraw(hwnd, e);
    return true;
}

void Paint(HWND hwnd, Edit& e)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD style = StyleOf(hwnd);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, OPAQUE);
    // The parent picks the colours; read-only and disabled boxes ask as static text does.
    const bool asStatic = (style & ES_READONLY) || !IsWindowEnabled(hwnd);
    HWND parent = GetParent(hwnd);
    // The parent's reply is used as the background brush, and any text colour it set on dc applies
    // too.
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                                 reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
    // A reply that is not a brush object falls back to white.
    if (!brush || GetObjectType(brush) != OBJ_BRUSH)
        brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(dc, &client, brush);
    // Read after WM_CTLCOLOR*, so an enabled box uses the colour the parent chose.
    const COLORREF textColour = IsWindowEnabled(hwnd) ? GetTextColor(dc) : RGB(109, 109, 109);

    int lineHeight = 0;
    const auto ends = Ends(hwnd, e, &lineHeight);
    const std::wstring shown = Shown(e);
    const int width = ends.empty() ? 0 : ends.back();
    const int left = TextLeft(hwnd, e, width);
    // Centres one line vertically; a window shorter than the line puts it at the top.
    const int top = std::max(0, (client.Height() - lineHeight) / 2);
    HGDIOBJ oldFont = SelectObject(dc, FontOf(e));
    // Only the room between the margins shows text.
    HRGN room = CreateRectRgn(e.leftMargin, 0, client.right - e.rightMargin, client.bottom);
    // Clipping keeps text out of the margins even when it is scrolled.
    SelectClipRgn(dc, room);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColour);
    TextOutW(dc, left, top, shown.c_str(), static_cast<int>(shown.size()));
    if (e.text.HasSelection() && e.focused) {
        // The selection is drawn by clipping to its rectangle, filling it and drawing the whole
        // text again in white, so the colour changes exactly at character boundaries.
        const RECT sel(left + XOf(ends, e.text.SelStart()), top, left + XOf(ends, e.text.SelEnd()), top + lineHeight);
        HRGN selection = CreateRectRgnIndirect(&sel);
        CombineRgn(selection, selection, room, RGN_AND);
        SelectClipRgn(dc, selection);
        HBRUSH highlight = CreateSolidBrush(kHighlight);
        FillRect(dc, &sel, highlight);
        DeleteObject(highlight);
        SetTextColor(dc, kHighlightText);
        TextOutW(dc, left, top, shown.c_str(), static_cast<int>(shown.size()));
        DeleteObject(selection);
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(room);
    if (e.focused && e.caretShown) {
        // A one-pixel caret in the text colour, clamped inside the client area.
        const int x = std::clamp(left + XOf(ends, e.text.Caret()), 0, std::max(0, client.right - 1));
        const RECT caret(x, top, x + 1, top + lineHeight);
        HBRUSH ink = CreateSolidBrush(textColour);
        FillRect(dc, &caret, ink);
        DeleteObject(ink);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT Handle(HWND hwnd, Edit& e, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd, e);
        return 0;
    case WM_ERASEBKGND:
        // Nonzero marks the background as erased; Paint fills the whole client area itself.
        return 1;
    case WM_SETTEXT:
        // A null text clears the box. It also resets scroll and modified, and the box notifies as
        // it does for a user change.
        e.text.SetText(lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
        e.scroll = 0;
        e.modified = false;
        DefWindowProcW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(e.text.Text().c_str()));
        Notify(hwnd, EN_UPDATE);
        Redraw(hwnd, e);
        Notify(hwnd, EN_CHANGE);
        return TRUE;
    case WM_SETFONT:
        e.font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam asks for a redraw.
        if (LOWORD(static_cast<uintptr_t>(lParam)))
            Redraw(hwnd, e);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(e.font);
    case WM_SETFOCUS:
        e.focused = true;
        e.caretShown = true;
        // The caret blinks at the system blink rate while the box has focus.
        SetTimer(hwnd, kBlinkTimer, GetCaretBlinkTime(), nullptr);
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        e.focused = false;
        e.selecting = false;
        KillTimer(hwnd, kBlinkTimer);
        InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_TIMER:
        if (wParam != kBlinkTimer)
            break;
        e.caretShown = !e.caretShown;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // The x coordinate is the signed low word, so points left of the window under capture give
        // negative values and hit position 0.
        const size_t at = HitTest(hwnd, e, static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam))));
        e.text.MoveTo(at, (wParam & MK_SHIFT) != 0);
        e.selecting = true;
        SetCapture(hwnd);
        Redraw(hwnd, e);
        return 0;
    }
    case WM_MOUSEMOVE:
        // Dragging extends the selection only while the left button is still held.
        if (e.selecting && (wParam & MK_LBUTTON)) {
            e.text.MoveTo(HitTest(hwnd, e, static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam)))), true);
            Redraw(hwnd, e);
        }
        return 0;
    case WM_LBUTTONUP:
        if (e.selecting) {
            e.selecting = false;
            ReleaseCapture();
        }
        return 0;
    case WM_KEYDOWN:
        if (KeyDown(hwnd, e, static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_CHAR: {
        const auto ch = static_cast<wchar_t>(wParam);
        // 0x08 is Backspace; values below 0x20 and 0x7F are control characters.
        if (ch == 0x08)
            Remove(hwnd, e, false);
        else if (ch >= 0x20 && ch != 0x7F)
            Insert(hwnd, e, std::wstring_view(&ch, 1), true);
        // Control characters (Ctrl+letters, Enter, Tab, Escape) type nothing.
        return 0;
    }
    case WM_CUT:
        Copy(e);
        if (!e.password)
            Remove(hwnd, e, true);
        return 0;
    case WM_COPY:
        Copy(e);
        return 0;
    case WM_PASTE:
        Paste(hwnd, e);
        return 0;
    case WM_CLEAR:
        if (e.text.HasSelection())
            Remove(hwnd, e, true);
        return 0;
    case EM_GETSEL:
        // Full positions go through the pointers, while the return value packs both clamped to
        // 0xFFFF.
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(e.text.SelStart());
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(e.text.SelEnd());
        return static_cast<LRESULT>(MAKELONG(static_cast<int>(std::min<size_t>(e.text.SelStart(), 0xFFFF)),
                                             static_cast<int>(std::min<size_t>(e.text.SelEnd(), 0xFFFF))));
    case EM_SETSEL: {
        // -1 as the start removes the selection; a negative end means the end of the text.
        const auto start = static_cast<long long>(static_cast<int>(wParam));
        const auto end = static_cast<long long>(static_cast<int>(lParam));
        const size_t size = e.text.Text().size();
        if (start < 0)
            e.text.MoveTo(e.text.Caret(), false);
        else
            e.text.Select(static_cast<size_t>(start), end < 0 ? size : static_cast<size_t>(end));
        Redraw(hwnd, e);
        return 0;
    }
    case EM_REPLACESEL:
        Insert(hwnd, e, lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"", false);
        return 0;
    case EM_LIMITTEXT:
        // Zero sets the largest limit, 0x7FFFFFFE.
        e.text.SetLimit(wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE);
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(e.text.Limit());
    case EM_SETPASSWORDCHAR:
        e.password = static_cast<wchar_t>(wParam);
        // ES_PASSWORD is kept in step with whether a masking character is set.
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(e.password ? StyleOf(hwnd) | ES_PASSWORD : StyleOf(hwnd) & ~ES_PASSWORD));
        Redraw(hwnd, e);
        return 0;
    case EM_GETPASSWORDCHAR:
        return e.password;
    case EM_SETREADONLY:
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? StyleOf(hwnd) | ES_READONLY : StyleOf(hwnd) & ~ES_READONLY));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_SETMARGINS:
        // The left margin comes from the low word and the right margin from the high word.
        if (wParam & EC_LEFTMARGIN)
            e.leftMargin = LOWORD(static_cast<uintptr_t>(lParam));
        if (wParam & EC_RIGHTMARGIN)
            e.rightMargin = HIWORD(static_cast<uintptr_t>(lParam));
        Redraw(hwnd, e);
        return 0;
    case EM_GETMARGINS:
        return static_cast<LRESULT>(MAKELONG(e.leftMargin, e.rightMargin));
    case EM_GETMODIFY:
        return e.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        e.modified = wParam != 0;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace

// State is created at WM_NCCREATE: ES_PASSWORD starts masked with '*' and the window name becomes
// the initial text. Messages for a window with no entry go straight to DefWindowProcW.
LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE) {
        auto e = std::make_shared<Edit>();
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (cs && (static_cast<DWORD>(cs->style) & ES_PASSWORD))
            e->password = L'*';
        if (cs && cs->lpszName)
            e->text.SetText(cs->lpszName);
        std::lock_guard lock(g_mutex);
        g_edits[hwnd] = std::move(e);
    }
    auto e = EditOf(hwnd);
    if (!e)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        std::lock_guard lock(g_mutex);
        // The entry is erased before handling, but the local shared_ptr keeps the Edit alive
        // through Handle.
        g_edits.erase(hwnd);
    }
    return Handle(hwnd, *e, msg, wParam, lParam);
}

} // namespace tarn
