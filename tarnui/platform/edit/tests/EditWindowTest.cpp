/*
 * Exercises the built-in edit control in a headless host. Each test creates a popup parent and one
 * focused edit child, then drives it with simulated keys, typing, mouse and messages. Results are
 * read back through the window text, EM_GETSEL, the clipboard and presented pixels. The parent's
 * log is cleared after creation, so Codes sees only the notifications that the test itself causes.
 */
#include "tarnui/platform/EditControl.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinGdi.h"

#include "tarnui/platform/tests/HeadlessFixture.h"

#include <gmock/gmock.h>

using namespace tarn;
using namespace tarn::test;
using ::testing::ElementsAre;

namespace {

constexpr int kEditId = 42;

class EditWindow : public HeadlessFixture {
protected:
    EditWindow()
    {
        // WS_CLIPCHILDREN keeps the parent's own painting off the edit, so pixels read inside the
        // edit show only what the edit drew.
        parent = Create({100, 100, 400, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        host.Activate(parent);
    }
    HWND Make(DWORD style = ES_AUTOHSCROLL, const wchar_t* text = L"", const wchar_t* cls = L"Edit")
    {
        // The control ID travels in the HMENU argument and comes back as LOWORD of each WM_COMMAND
        // wParam, which is how Codes tells this edit's notifications apart.
        HWND e = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 24, parent,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(kEditId)), nullptr, nullptr);
        SetFocus(e);
        // Pumping before clearing the log means the creation and focus notifications are dropped,
        // and later expectations count only what follows.
        host.PumpUntilIdle();
        log.clear();
        return e;
    }
    std::wstring Text(HWND e)
    {
        wchar_t buffer[256] = {};
        // The buffer holds 255 characters plus the terminator; every text in these tests is far
        // shorter.
        GetWindowTextW(e, buffer, 256);
        return buffer;
    }
    std::pair<DWORD, DWORD> Sel(HWND e)
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    void Key(UINT vk, bool shift = false, bool ctrl = false)
    {
        // Modifiers go down before the key and come up after it, in reverse order, so the edit
        // sees them held when the key arrives.
        if (shift)
            host.KeyDown(VK_SHIFT);
        if (ctrl)
            host.KeyDown(VK_CONTROL);
        // Backspace types its control character, as the keyboard layer translates it.
        host.KeyDown(vk, vk == VK_BACK ? L'\b' : 0);
        host.KeyUp(vk);
        if (ctrl)
            host.KeyUp(VK_CONTROL);
        if (shift)
            host.KeyUp(VK_SHIFT);
        host.PumpUntilIdle();
    }
    // The notification codes the parent got from the edit, in order.
    std::vector<WORD> Codes() const
    {
        std::vector<WORD> codes;
        for (const Seen& s : Of(WM_COMMAND)) {
            if (LOWORD(s.wParam) == kEditId)
                codes.push_back(HIWORD(s.wParam));
        }
        return codes;
    }
    POINT ScreenAt(HWND e, int x)
    {
        // y = 12 is the vertical middle of the 24-pixel-high box, so every point lands on the text
        // line.
        POINT p(x, 12);
        ClientToScreen(e, &p);
        return p;
    }

    HWND parent = nullptr;
};

TEST_F(EditWindow, TypingMovingAndDeleting)
{
    HWND e = Make();
    host.Type(L"\u011F\u011E\u015F\u015E\u0131\u0130\u00E7\u00C7\u00F6\u00D6\u00FC\u00DC");
    host.PumpUntilIdle();
    EXPECT_EQ(Text(e), L"\u011F\u011E\u015F\u015E\u0131\u0130\u00E7\u00C7\u00F6\u00D6\u00FC\u00DC");
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{12}, DWORD{12}));
    // EN_UPDATE before each change shows, EN_CHANGE after.
    const auto codes = Codes();
    // Twelve typed characters produce one EN_UPDATE and one EN_CHANGE each, giving 24 codes.
    ASSERT_EQ(codes.size(), 24u);
    EXPECT_EQ(codes[0], EN_UPDATE);
    EXPECT_EQ(codes[1], EN_CHANGE);
    EXPECT_TRUE(SendMessageW(e, EM_GETMODIFY, 0, 0));

    struct Step {
        UINT vk;
        bool shift;
        bool ctrl;
        DWORD start;
        DWORD end;
    };
    // Each row is one keystroke and the selection expected after it. After Shift+Right twice the
    // selection is 0..2. A plain Right then collapses it to 2. Shift+End extends from that anchor
    // to 12, and a plain Left collapses it to its start, 2.
    const Step steps[] = {
        {VK_HOME, false, false, 0, 0},
        {VK_RIGHT, true, false, 0, 1},
        {VK_RIGHT, true, false, 0, 2},
        {VK_RIGHT, false, false, 2, 2}, // collapses to the selection's end
        {VK_END, true, false, 2, 12},
        {VK_LEFT, false, false, 2, 2},
        {VK_LEFT, false, false, 1, 1},
        {'A', false, true, 0, 12},
    };
    for (const Step& s : steps) {
        Key(s.vk, s.shift, s.ctrl);
        EXPECT_EQ(Sel(e), std::make_pair(s.start, s.end)) << s.vk;
    }
    // Selecting 1..3 and pressing Backspace removes two characters, leaving ten with the caret at
    // 1.
    SendMessageW(e, EM_SETSEL, 1, 3);
    Key(VK_BACK);
    EXPECT_EQ(Text(e), L"\u011F\u015E\u0131\u0130\u00E7\u00C7\u00F6\u00D6\u00FC\u00DC");
    // Backspace at 1 removes the first character. Delete at 0 then removes the new first one, so 8
    // characters remain.
    Key(VK_BACK);
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), L"\u0131\u0130\u00E7\u00C7\u00F6\u00D6\u00FC\u00DC");
    Key(VK_END);
    Key(VK_DELETE);
    EXPECT_EQ(Text(e).size(), 8u) << "Delete at the end removes nothing";
    // Return and Escape arrive with their control characters, and neither may be inserted.
    host.KeyDown(VK_RETURN, L'\r');
    host.KeyDown(VK_ESCAPE, 0x1B);
    host.PumpUntilIdle();
    EXPECT_EQ(Text(e).size(), 8u) << "control characters type nothing";
}

TEST_F(EditWindow, LimitDigitsAndPassword)
{
    HWND e = Make();
    SendMessageW(e, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageW(e, EM_GETLIMITTEXT, 0, 0), 3);
    // With a limit of 3 the fourth character is refused, and the refusal is reported as EN_MAXTEXT
    // after the last change.
    host.Type(L"abcd");
    host.PumpUntilIdle();
    EXPECT_EQ(Text(e), L"abc");
    EXPECT_EQ(Codes().back(), EN_MAXTEXT);

    SetWindowTextW(e, L"");
    // ES_NUMBER is switched on after creation, so the edit must read its style when each character
    // arrives.
    SetWindowLongW(e, GWL_STYLE, GetWindowLongW(e, GWL_STYLE) | static_cast<LONG>(ES_NUMBER));
    host.Type(L"1a2-");
    host.PumpUntilIdle();
    EXPECT_EQ(Text(e), L"12") << "only digits are typed";
    SendMessageW(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"x"));
    EXPECT_EQ(Text(e), L"12x") << "the filter is for typing only";

    HWND secret = Make(ES_PASSWORD, L"hunter2");
    EXPECT_EQ(SendMessageW(secret, EM_GETPASSWORDCHAR, 0, 0), L'*');
    host.SetClipboardText(L"before");
    // Select all, copy and cut in a password box must leave both the clipboard and the text as
    // they were.
    Key('A', false, true);
    Key('C', false, true);
    Key('X', false, true);
    EXPECT_EQ(host.PasteClipboard(), L"before") << "a password is never copied";
    EXPECT_EQ(Text(secret), L"hunter2");
    SendMessageW(secret, EM_SETPASSWORDCHAR, 0x25CF, 0);
    EXPECT_EQ(SendMessageW(secret, EM_GETPASSWORDCHAR, 0, 0), 0x25CF);
}

TEST_F(EditWindow, ClipboardKeysAndReadOnly)
{
    HWND e = Make(ES_AUTOHSCROLL, L"copy \u015Fey");
    Key('A', false, true);
    Key('C', false, true);
    EXPECT_EQ(host.PasteClipboard(), L"copy \u015Fey");
    Key(VK_HOME);
    // From Home, two Shift+Right presses select the first two characters, which Ctrl+X moves to
    // the clipboard.
    Key(VK_RIGHT, true);
    Key(VK_RIGHT, true);
    Key('X', false, true);
    EXPECT_EQ(Text(e), L"py \u015Fey");
    EXPECT_EQ(host.PasteClipboard(), L"co");
    host.SetClipboardText(L"\u0130\u015F\r\n");
    Key(VK_END);
    Key('V', false, true);
    // The pasted text ends in CR LF, and only the characters before the line break land at the
    // caret.
    EXPECT_EQ(Text(e), L"py \u015Fey\u0130\u015F") << "a pasted line break is dropped";
    // Shift+Insert pastes the same clipboard text again at the caret.
    Key(VK_INSERT, true);
    EXPECT_EQ(Text(e), L"py \u015Fey\u0130\u015F\u0130\u015F");

    // Typing, pasting and Backspace are all refused while read-only. Ctrl+A and Ctrl+Insert still
    // copy.
    SendMessageW(e, EM_SETREADONLY, TRUE, 0);
    host.Type(L"z");
    Key('V', false, true);
    Key(VK_BACK);
    EXPECT_EQ(Text(e), L"py \u015Fey\u0130\u015F\u0130\u015F") << "read-only";
    Key('A', false, true);
    Key(VK_INSERT, false, true);
    EXPECT_EQ(host.PasteClipboard(), Text(e)) << "copying still works";
}

TEST_F(EditWindow, MousePlacesTheCaretAndSelects)
{
    HWND e = Make(ES_AUTOHSCROLL, L"iiii WWWW");
    HDC dc = GetDC(e);
    // Widths are measured with the edit's own font, or with the default GUI font when it reports
    // none, so the click positions match what the edit lays out.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(e, WM_GETFONT, 0, 0)) ? reinterpret_cast<HFONT>(SendMessageW(e, WM_GETFONT, 0, 0))
                                                                                  : GetStockObject(DEFAULT_GUI_FONT));
    SIZE four;
    SIZE five;
    GetTextExtentPoint32W(dc, L"iiii", 4, &four);
    GetTextExtentPoint32W(dc, L"iiii W", 6, &five);
    ReleaseDC(e, dc);
    // LOWORD of EM_GETMARGINS is the left margin, where the first character starts.
    const int margin = LOWORD(static_cast<uintptr_t>(SendMessageW(e, EM_GETMARGINS, 0, 0)));

    // One pixel past the end of the fourth character falls nearest to boundary 4, so the caret
    // lands there.
    host.Click(ScreenAt(e, margin + four.cx + 1));
    host.PumpUntilIdle();
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{4}, DWORD{4}));
    host.MoveMouse(ScreenAt(e, margin + four.cx + 1));
    host.Press();
    // Dragging from boundary 4 to one pixel past the sixth character selects 4..6.
    host.MoveMouse(ScreenAt(e, margin + five.cx + 1));
    host.Release();
    host.PumpUntilIdle();
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{4}, DWORD{6}));
    // x = 195 lies inside the 200-pixel box but past the nine characters, so the caret goes to 9.
    host.Click(ScreenAt(e, 195));
    host.PumpUntilIdle();
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{9}, DWORD{9})) << "past the text: its end";
    host.KeyDown(VK_SHIFT);
    // Shift+click at the left edge keeps the anchor at 9. The selection is reported low to high as
    // 0..9.
    host.Click(ScreenAt(e, 0));
    host.KeyUp(VK_SHIFT);
    host.PumpUntilIdle();
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{9})) << "Shift extends";
}

TEST_F(EditWindow, FocusNotificationsAndTheBlinkingCaret)
{
    HWND e = Make(ES_AUTOHSCROLL, L"");
    // Focus moves away and back.
    HWND other = Create({0, 0, 10, 10}, WS_CHILD | WS_VISIBLE, parent);
    SetFocus(other);
    SetFocus(e);
    host.PumpUntilIdle();
    // Only the focus changes made here are logged: EN_KILLFOCUS when focus leaves, then
    // EN_SETFOCUS when it returns.
    EXPECT_THAT(Codes(), ElementsAre(EN_KILLFOCUS, EN_SETFOCUS));
    UpdateWindow(parent);
    // The caret sits at the left margin of an empty box, in the text colour.
    auto caretColumn = [&] {
        const auto px = host.Presented(parent);
        RECT r;
        GetClientRect(parent, &r);
        POINT at(1, 12);
        MapWindowPoints(e, parent, &at, 1);
        return px.at(static_cast<size_t>(at.y) * static_cast<size_t>(r.Width()) + static_cast<size_t>(at.x));
    };
    EXPECT_EQ(caretColumn(), 0xFF000000u);
    // Each advance of one blink time toggles the caret, so after one it is hidden and after two it
    // is shown again.
    host.Advance(GetCaretBlinkTime());
    EXPECT_EQ(caretColumn(), 0xFFFFFFFFu) << "half a blink later it is gone";
    host.Advance(GetCaretBlinkTime());
    EXPECT_EQ(caretColumn(), 0xFF000000u);
    SetFocus(other);
    // Three blink times after focus leaves, the column must stay background, so the caret must not
    // resume blinking.
    host.Advance(GetCaretBlinkTime() * 3);
    EXPECT_EQ(caretColumn(), 0xFFFFFFFFu) << "no caret without the focus";
}

TEST_F(EditWindow, ParentChoosesTheColoursAndASuperclassSeesEverything)
{
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
    HWND edit = nullptr;
    // Answers WM_CTLCOLOREDIT for this edit only and leaves every other message to the fixture's
    // default handling. The returned brush is what fills the box.
    handler = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg != WM_CTLCOLOREDIT || reinterpret_cast<HWND>(lParam) != edit)
            return std::nullopt;
        SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(green);
    };
    // A superclass of "Edit", as a program builds one: the class's procedure becomes its
    // previous procedure.
    WNDCLASSEXW wc;
    ASSERT_TRUE(GetClassInfoExW(nullptr, L"Edit", &wc));
    // The replacement procedure is a captureless lambda converted to WNDPROC, so the edit
    // procedure and the counter must be statics. They are reset here, so a repeated run starts
    // from zero.
    static WNDPROC s_edit = nullptr;
    static int s_chars = 0;
    s_edit = wc.lpfnWndProc;
    s_chars = 0;
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_CHAR)
            ++s_chars;
        return CallWindowProcW(s_edit, h, m, w, l);
    };
    wc.lpszClassName = L"FSEditWindow";
    wc.hInstance = nullptr;
    // Only the procedure, name and instance change, so the new class keeps the rest of the Edit
    // class's registration.
    ASSERT_NE(RegisterClassExW(&wc), 0);
    edit = Make(ES_AUTOHSCROLL, L"", L"FSEditWindow");
    host.Type(L"ok");
    host.PumpUntilIdle();
    EXPECT_EQ(Text(edit), L"ok");
    // Two typed characters pass through the superclass procedure as two WM_CHAR messages before
    // they reach the edit.
    EXPECT_EQ(s_chars, 2);
    UpdateWindow(parent);
    const auto px = host.Presented(parent);
    RECT r;
    GetClientRect(parent, &r);
    // (190, 20) lies inside the edit but right of "ok", so it shows the brush. RGB(0, 160, 0) is
    // read back as 0xFF00A000.
    POINT at(190, 20);
    MapWindowPoints(edit, parent, &at, 1);
    EXPECT_EQ(px.at(static_cast<size_t>(at.y) * static_cast<size_t>(r.Width()) + static_cast<size_t>(at.x)), 0xFF00A000u)
        << "the returned brush fills the box";
    // The edit is destroyed before the brush it was painted with is deleted.
    DestroyWindow(edit);
    DeleteObject(green);
}

TEST_F(EditWindow, MessagesOfTheClass)
{
    HWND e = Make(ES_AUTOHSCROLL, L"hello");
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{0})) << "a new box starts at the start";
    SendMessageW(e, EM_SETSEL, 0, -1);
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{0}, DWORD{5}));
    // A start of -1 removes the selection and leaves the caret at the end, 5.
    SendMessageW(e, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Sel(e), std::make_pair(DWORD{5}, DWORD{5})) << "-1 drops the selection";
    // An end of 99 is past the five characters and is limited to 5, so the replacement keeps only
    // the leading "h".
    SendMessageW(e, EM_SETSEL, 1, 99);
    SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"ELP!"));
    EXPECT_EQ(Text(e), L"hELP!");
    SendMessageW(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(6, 4));
    EXPECT_EQ(SendMessageW(e, EM_GETMARGINS, 0, 0), MAKELONG(6, 4));
    SendMessageW(e, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessageW(e, EM_GETMODIFY, 0, 0));
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(e, WM_GETFONT, 0, 0)), font);
    log.clear();
    // Setting the text sends EN_UPDATE and EN_CHANGE, just as typing does.
    SetWindowTextW(e, L"new");
    EXPECT_EQ(Text(e), L"new");
    EXPECT_THAT(Codes(), ElementsAre(EN_UPDATE, EN_CHANGE));
    EXPECT_EQ(GetWindowTextLengthW(e), 3);
}

} // namespace
