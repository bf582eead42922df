// The built-in Edit class on a real display: a child Edit inside a clipping parent keeps its
// pixels through the parent's repaint and takes typed Turkish letters.
#include "tarnui/platform/EditControl.h"
#include "tarnui/platform/WinGdi.h"

#include "tarnui/platform/x11/tests/X11Fixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tarn::test {
namespace {

LRESULT RedParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &r, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class X11Edit : public X11Fixture {};

TEST_F(X11Edit, ChildEditSurvivesTheParentsRepaintAndTakesTurkishLetters)
{
    WNDCLASSEXW wc;
    wc.lpfnWndProc = RedParent;
    wc.lpszClassName = L"RedParent";
    RegisterClassExW(&wc);
    HWND parent = CreateWindowExW(0, L"RedParent", L"Edit host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 200, 200, 300, 80,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    m_windows.push_back(parent);
    HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 20, 20, 200, 30, parent, nullptr,
                                nullptr, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(parent); }));
    UpdateWindow(parent);
    SetForegroundWindow(parent);
    SetFocus(edit);
    XSetInputFocus(m_probe, Native(parent), RevertToParent, CurrentTime);
    XSync(m_probe, False);
    Pump(100);

    // Spare keycodes carry the letters, as a Turkish layout would.
    const KeySym letters[] = {XK_gbreve, XK_Gbreve, XK_scedilla, XK_Scedilla, XK_idotless, XK_Iabovedot,
                              XK_ccedilla, XK_Ccedilla, XK_odiaeresis, XK_Odiaeresis, XK_udiaeresis, XK_Udiaeresis};
    int minCode = 0;
    int maxCode = 0;
    XDisplayKeycodes(m_probe, &minCode, &maxCode);
    int per = 0;
    KeySym* saved = XGetKeyboardMapping(m_probe, static_cast<KeyCode>(maxCode - 11), 12, &per);
    std::vector<KeySym> map(static_cast<size_t>(12 * per), NoSymbol);
    for (int i = 0; i < 12; ++i)
        map[static_cast<size_t>(i * per)] = map[static_cast<size_t>(i * per + 1)] = letters[i];
    XChangeKeyboardMapping(m_probe, maxCode - 11, per, map.data(), 12);
    XSync(m_probe, False);
    Pump(200);
    for (int i = 0; i < 12; ++i) {
        XTestFakeKeyEvent(m_probe, static_cast<unsigned>(maxCode - 11 + i), True, 0);
        XTestFakeKeyEvent(m_probe, static_cast<unsigned>(maxCode - 11 + i), False, 0);
    }
    XFlush(m_probe);
    const std::wstring expected = L"\u011F\u011E\u015F\u015E\u0131\u0130\u00E7\u00C7\u00F6\u00D6\u00FC\u00DC";
    wchar_t text[64] = {};
    EXPECT_TRUE(PumpUntil([&] {
        GetWindowTextW(edit, text, 64);
        return text == expected;
    })) << "typed: " << ::testing::PrintToString(std::wstring(text));
    XChangeKeyboardMapping(m_probe, maxCode - 11, per, saved, 12);
    XFree(saved);
    XSync(m_probe, False);

    // The parent paints itself all over again; the edit's white box stays.
    InvalidateRect(parent, nullptr, TRUE);
    UpdateWindow(parent);
    m_session->Sync();
    EXPECT_EQ(ReadPixel(parent, 5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadPixel(parent, 215, 45) & 0xFFFFFF, 0xFFFFFFu) << "the edit's background, not the parent's red";
}

} // namespace
} // namespace tarn::test
