// The built-in Edit class on a real display: a child Edit inside a clipping parent keeps its
// pixels through the parent's repaint and takes typed Turkish letters and composed ones.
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

class X11Edit : public X11Fixture {
protected:
    // A parent painting itself red, with a focused child Edit.
    HWND EditInRedParent()
    {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = RedParent;
        wc.lpszClassName = L"RedParent";
        RegisterClassExW(&wc);
        parent = CreateWindowExW(0, L"RedParent", L"Edit host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 200, 200, 300,
                                 80, nullptr, nullptr, nullptr, nullptr);
        if (!parent)
            return nullptr;
        m_windows.push_back(parent);
        HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 20, 20, 200, 30, parent,
                                    nullptr, nullptr, nullptr);
        if (!PumpUntil([&] { return Viewable(parent); }))
            return nullptr;
        UpdateWindow(parent);
        SetForegroundWindow(parent);
        SetFocus(edit);
        XSetInputFocus(m_probe, Native(parent), RevertToParent, CurrentTime);
        XSync(m_probe, False);
        Pump(100);
        return edit;
    }

    void Type(const std::vector<KeyCode>& codes)
    {
        for (KeyCode c : codes) {
            XTestFakeKeyEvent(m_probe, c, True, 0);
            XTestFakeKeyEvent(m_probe, c, False, 0);
        }
        XFlush(m_probe);
    }

    bool TextBecomes(HWND edit, const std::wstring& expected, std::wstring& text)
    {
        return PumpUntil([&] {
            wchar_t buffer[64] = {};
            GetWindowTextW(edit, buffer, 64);
            text = buffer;
            return text == expected;
        });
    }

    HWND parent = nullptr;
};

TEST_F(X11Edit, ChildEditSurvivesTheParentsRepaintAndTakesTurkishLetters)
{
    HWND edit = EditInRedParent();
    ASSERT_NE(edit, nullptr);
    Type(MapKeys({XK_gbreve, XK_Gbreve, XK_scedilla, XK_Scedilla, XK_idotless, XK_Iabovedot, XK_ccedilla, XK_Ccedilla,
                  XK_odiaeresis, XK_Odiaeresis, XK_udiaeresis, XK_Udiaeresis}));
    std::wstring text;
    EXPECT_TRUE(TextBecomes(edit, L"\u011F\u011E\u015F\u015E\u0131\u0130\u00E7\u00C7\u00F6\u00D6\u00FC\u00DC", text))
        << "typed: " << ::testing::PrintToString(text);

    // The parent paints itself all over again; the edit's white box stays.
    InvalidateRect(parent, nullptr, TRUE);
    UpdateWindow(parent);
    m_session->Sync();
    EXPECT_EQ(ReadPixel(parent, 5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadPixel(parent, 215, 45) & 0xFFFFFF, 0xFFFFFFu) << "the edit's background, not the parent's red";
}

// The input method composes: a dead key waits for its letter and the pair types one character.
TEST_F(X11Edit, DeadKeysComposeTheirLetters)
{
    HWND edit = EditInRedParent();
    ASSERT_NE(edit, nullptr);
    const auto k = MapKeys({XK_dead_acute, XK_dead_cedilla, XK_e, XK_s, XK_dead_breve, XK_g});
    Type({k[0], k[2], k[1], k[3], k[4], k[5], k[2]});
    std::wstring text;
    EXPECT_TRUE(TextBecomes(edit, L"\u00E9\u015F\u011Fe", text)) << "typed: " << ::testing::PrintToString(text);
}

} // namespace
} // namespace tarn::test
