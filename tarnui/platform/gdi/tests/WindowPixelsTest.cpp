// What windows show: clipping between parents, children and siblings, window regions, layered
// windows and their attributes, as the headless screen presents them.
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinUser.h"

#include "tarnui/platform/gdi/tests/GdiFixture.h"

namespace tarn::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// Windows of this class paint their client area in the colour kept as their user data.
LRESULT SolidProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The brush colour is read from GWLP_USERDATA, where Solid stored it. BeginPaint limits
    // drawing to the invalid area, so filling the whole client rectangle only changes what needs
    // repainting.
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Claiming the erase as done means the only pixels a window draws come from WM_PAINT.
    if (msg == WM_ERASEBKGND)
        return 1;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

uint32_t Argb(COLORREF c)
{
    // A COLORREF keeps red in its low byte. This rebuilds it as the opaque 0xAARRGGBB form that
    // presented pixels use, so kBlue becomes 0xFF0000FF.
    return 0xFF000000u | static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

class WindowPixels : public ::testing::Test {
protected:
    WindowPixels()
    {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = SolidProc;
        wc.lpszClassName = L"Solid";
        RegisterClassExW(&wc);
    }
    HWND Solid(RECT r, COLORREF colour, DWORD style, HWND parent = nullptr, DWORD exStyle = 0)
    {
        HWND h = CreateWindowExW(exStyle, L"Solid", L"", style, r.left, r.top, r.Width(), r.Height(), parent, nullptr,
                                 nullptr, nullptr);
        // Keeps the colour as user data so that SolidProc reads it on each WM_PAINT.
        SetWindowLongPtrW(h, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
        return h;
    }
    uint32_t Shown(HWND top, int x, int y)
    {
        RECT r;
        GetClientRect(top, &r);
        const auto px = host.Presented(top);
        // Presented holds the top window's pixels row by row with the client width as row length,
        // so (x, y) is at y * width + x. at() throws for a point outside.
        return px.at(static_cast<size_t>(y) * static_cast<size_t>(r.Width()) + static_cast<size_t>(x));
    }
    void Paint(HWND top)
    {
        // Invalidating with erase and then calling UpdateWindow delivers WM_PAINT at once, without
        // a message loop.
        InvalidateRect(top, nullptr, TRUE);
        UpdateWindow(top);
    }

    HeadlessHost host;
};

TEST_F(WindowPixels, ParentPaintsAroundClippedChildrenAndSiblings)
{
    struct Case {
        const char* name;
        DWORD parentStyle;
        DWORD lowerChildStyle;
        uint32_t childShows;   // at (15, 15): the upper child only
        uint32_t overlapShows; // at (35, 35): where the two children overlap
    };
    // Each case sets the styles that decide whose pixels survive at the upper child and in the
    // overlap. The parent's WS_CLIPCHILDREN keeps its red fill off both children. The lower
    // child's WS_CLIPSIBLINGS keeps its green off the upper child.
    const Case cases[] = {
        {"ClipBothWays", WS_CLIPCHILDREN, WS_CLIPSIBLINGS, Argb(kBlue), Argb(kBlue)},
        {"ParentPaintsOver", 0, WS_CLIPSIBLINGS, Argb(kRed), Argb(kRed)},
        {"SiblingPaintsOver", WS_CLIPCHILDREN, 0, Argb(kBlue), Argb(kGreen)},
    };
    for (const Case& c : cases) {
        HWND top = Solid({0, 0, 100, 100}, kRed, WS_POPUP | WS_VISIBLE | c.parentStyle);
        // Children are painted first, then the parent draws its whole client area through a
        // window DC, as a paint pipeline does, and the lower child paints last.
        Solid({10, 10, 40, 40}, kBlue, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, top);
        HWND lower = Solid({30, 30, 60, 60}, kGreen, WS_CHILD | WS_VISIBLE | c.lowerChildStyle, top);
        // HWND_BOTTOM moves the second child beneath the first, making the first the upper one
        // where they overlap.
        SetWindowPos(lower, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        UpdateWindow(top);
        // A window DC covers the whole client area, so only the parent's own clipping style
        // decides whether the red fill reaches the children.
        HDC dc = GetDC(top);
        RECT all(0, 0, 100, 100);
        HBRUSH red = CreateSolidBrush(kRed);
        FillRect(dc, &all, red);
        DeleteObject(red);
        ReleaseDC(top, dc);
        Paint(lower);
        EXPECT_EQ(Shown(top, 15, 15), c.childShows) << c.name;
        EXPECT_EQ(Shown(top, 35, 35), c.overlapShows) << c.name;
        // (55, 55) lies only in the lower child and (80, 80) only in the parent, so both read the
        // same in every case.
        EXPECT_EQ(Shown(top, 55, 55), Argb(kGreen)) << c.name;
        EXPECT_EQ(Shown(top, 80, 80), Argb(kRed)) << c.name;
        DestroyWindow(top);
    }
}

TEST_F(WindowPixels, ChildOfAClippingParentSurvivesTheParentsRepaint)
{
    HWND top = Solid({0, 0, 100, 100}, kRed, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    HWND child = Solid({10, 10, 50, 30}, kBlue, WS_CHILD | WS_VISIBLE, top);
    // A grandchild hanging out of its parent is cut at the parent's edge.
    Solid({30, 0, 80, 10}, kGreen, WS_CHILD | WS_VISIBLE, child);
    UpdateWindow(top);
    // Paint(top) repaints only the parent. With WS_CLIPCHILDREN its fill leaves in place the child
    // and grandchild pixels from the first UpdateWindow.
    Paint(top);
    EXPECT_EQ(Shown(top, 15, 25), Argb(kBlue));
    // The grandchild spans (40, 10) to (90, 20) in top's coordinates but is cut at the child's
    // right edge, x = 50. So (45, 15) is green and (60, 15) is red.
    EXPECT_EQ(Shown(top, 45, 15), Argb(kGreen));
    EXPECT_EQ(Shown(top, 60, 15), Argb(kRed)) << "outside the child, the grandchild is not drawn";
}

TEST_F(WindowPixels, WindowRegionClipsPaintAndPointer)
{
    HWND below = Solid({0, 0, 200, 200}, kGreen, WS_POPUP | WS_VISIBLE);
    HWND top = Solid({0, 0, 40, 30}, kRed, WS_POPUP | WS_VISIBLE);
    HWND child = Solid({10, 10, 30, 20}, kBlue, WS_CHILD | WS_VISIBLE, top);
    // The rounded corners of the region leave (0, 0) outside while (20, 2) stays inside; TRUE asks
    // for a redraw.
    ASSERT_TRUE(SetWindowRgn(top, CreateRoundRectRgn(0, 0, 41, 31, 6, 6), TRUE));
    UpdateWindow(top);
    EXPECT_EQ(Shown(top, 0, 0), 0u) << "the round corner shows nothing";
    EXPECT_EQ(Shown(top, 20, 2), Argb(kRed));
    // Hit testing follows the region too: outside it, the point falls through to the window
    // beneath.
    EXPECT_EQ(WindowFromPoint(POINT(0, 0)), below) << "the pointer passes through outside the region";
    EXPECT_EQ(WindowFromPoint(POINT(20, 2)), top);

    // GetWindowRgn copies into an existing region, so an empty one is made first. A window without
    // a region gives RGN_ERROR.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(top, copy), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(copy, 0, 0));
    EXPECT_TRUE(PtInRegion(copy, 20, 15));
    EXPECT_EQ(GetWindowRgn(below, copy), RGN_ERROR);

    // A child's region: the parent shows and takes the pointer where the child does not.
    ASSERT_TRUE(SetWindowRgn(child, CreateRectRgn(0, 0, 10, 10), TRUE));
    UpdateWindow(top);
    // The child's region keeps only its top-left 10 by 10, screen (10, 10) to (20, 20). So (25,
    // 15) goes to top for both paint and pointer, while (15, 15) stays with the child.
    EXPECT_EQ(WindowFromPoint(POINT(25, 15)), top);
    EXPECT_EQ(WindowFromPoint(POINT(15, 15)), child);
    EXPECT_EQ(Shown(top, 25, 15), Argb(kRed));

    // A null region removes the shape, and the full rectangle shows and takes the pointer again.
    ASSERT_TRUE(SetWindowRgn(top, nullptr, TRUE));
    UpdateWindow(top);
    EXPECT_EQ(Shown(top, 0, 0), Argb(kRed));
    EXPECT_EQ(WindowFromPoint(POINT(0, 0)), top);
    DeleteObject(copy);
}

TEST_F(WindowPixels, UpdateLayeredWindowTakesTheSourcePixels)
{
    Surface source(4, 1);
    auto* px = static_cast<uint32_t*>(source.bits);
    px[0] = 0xFFFF0000;  // opaque red
    px[1] = 0x80800000;  // half-transparent red, premultiplied
    px[2] = 0xFF00FF00;  // the colour key below
    px[3] = 0x00000000;  // clear
    GdiFlush();
    struct Case {
        const char* name;
        DWORD flags;
        BYTE alphaFormat;
        BYTE constant;
        std::vector<uint32_t> shown;
    };
    // A constant alpha of 128 scales every premultiplied channel by 128/255, so 0xFFFF0000 becomes
    // 0x80800000 and 0x80800000 becomes 0x40400000. Without AC_SRC_ALPHA the source alpha byte is
    // ignored: pixel 1 keeps colour 0x80, scaled to 0x40 under alpha 0x80, giving 0x80400000.
    // Under ULW_COLORKEY the green pixel vanishes and the rest turn opaque.
    const Case cases[] = {
        {"PerPixelAlpha", ULW_ALPHA, AC_SRC_ALPHA, 255, {0xFFFF0000, 0x80800000, 0xFF00FF00, 0}},
        {"PerPixelAndConstant", ULW_ALPHA, AC_SRC_ALPHA, 128, {0x80800000, 0x40400000, 0x80008000, 0}},
        {"ConstantOnly", ULW_ALPHA, 0, 128, {0x80800000, 0x80400000, 0x80008000, 0x80000000}},
        {"ColourKey", ULW_COLORKEY, 0, 255, {0xFFFF0000, 0xFF800000, 0, 0xFF000000}},
        {"Opaque", ULW_OPAQUE, 0, 255, {0xFFFF0000, 0xFF800000, 0xFF00FF00, 0xFF000000}},
    };
    HWND w = Solid({0, 0, 4, 1}, kBlue, WS_POPUP | WS_VISIBLE, nullptr, WS_EX_LAYERED);
    for (const Case& c : cases) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, c.constant, c.alphaFormat};
        const POINT zero;
        // kGreen is passed as the key in every case, but only the ColourKey flags use it.
        ASSERT_TRUE(UpdateLayeredWindow(w, nullptr, nullptr, nullptr, source.dc, &zero, kGreen, &blend, c.flags)) << c.name;
        EXPECT_EQ(host.Presented(w), c.shown) << c.name;
    }
    // Moving and sizing come with the same call; the source beyond its surface leaves the
    // window clear.
    const POINT at(300, 200);
    const SIZE size(6, 2);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The same call moves and resizes the window. at(0) shows the source's first pixel; at(5) lies
    // past the source's 4 columns and stays clear.
    ASSERT_TRUE(UpdateLayeredWindow(w, nullptr, &at, &size, source.dc, nullptr, 0, &blend, ULW_ALPHA));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, RECT(300, 200, 306, 202));
    EXPECT_EQ(host.Presented(w).at(0), 0xFFFF0000u);
    EXPECT_EQ(host.Presented(w).at(5), 0u);

    HWND plain = Solid({0, 0, 4, 1}, kBlue, WS_POPUP | WS_VISIBLE);
    // A window without WS_EX_LAYERED refuses both layered calls.
    EXPECT_FALSE(UpdateLayeredWindow(plain, nullptr, nullptr, nullptr, source.dc, nullptr, 0, &blend, ULW_ALPHA));
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 128, LWA_ALPHA));
}

TEST_F(WindowPixels, LayeredAttributesAndOpaqueWindows)
{
    Surface source(2, 1);
    auto* px = static_cast<uint32_t*>(source.bits);
    px[0] = 0xFFFF0000;
    px[1] = 0x80800000;
    GdiFlush();
    HWND layered = Solid({0, 0, 2, 1}, kBlue, WS_POPUP | WS_VISIBLE, nullptr, WS_EX_LAYERED);
    HWND plain = Solid({10, 0, 12, 1}, kBlue, WS_POPUP | WS_VISIBLE);
    for (HWND h : {layered, plain}) {
        HDC dc = GetDC(h);
        BitBlt(dc, 0, 0, 2, 1, source.dc, 0, 0, SRCCOPY);
        ReleaseDC(h, dc);
    }
    // The same blit lands in both windows. The plain window is presented with alpha forced to 255
    // and the colour bytes kept, while the layered one keeps per-pixel alpha.
    EXPECT_EQ(host.Presented(plain), (std::vector<uint32_t>{0xFFFF0000, 0xFF800000}))
        << "a window that is not layered shows no alpha";
    EXPECT_EQ(host.Presented(layered), (std::vector<uint32_t>{0xFFFF0000, 0x80800000}));

    // The red key drops pixel 0, whose colour is RGB(255, 0, 0). Pixel 1's colour 0x800000 does
    // not match and is kept, and constant alpha 128 halves it: 0x80800000 becomes 0x40400000.
    ASSERT_TRUE(SetLayeredWindowAttributes(layered, RGB(255, 0, 0), 128, LWA_ALPHA | LWA_COLORKEY));
    EXPECT_EQ(host.Presented(layered), (std::vector<uint32_t>{0, 0x40400000}));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(layered, &key, &alpha, &flags));
    EXPECT_EQ(key, RGB(255, 0, 0));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(flags, LWA_ALPHA | LWA_COLORKEY);
}

TEST_F(WindowPixels, AlphaBlendWithoutSourceAlphaKeepsTheColours)
{
    Surface source(1, 1);
    Surface target(1, 1);
    *static_cast<uint32_t*>(source.bits) = 0x80800000; // half-transparent red
    GdiFlush();
    // Without AC_SRC_ALPHA the result is opaque. The expected colour is the source colour divided
    // by its alpha: red 0x80 under alpha 0x80 gives 0xFF.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
    ASSERT_TRUE(AlphaBlend(target.dc, 0, 0, 1, 1, source.dc, 0, 0, 1, 1, blend));
    GdiFlush();
    EXPECT_EQ(target.At(0, 0), 0xFFFF0000u) << "red, not the darker premultiplied value";
}

} // namespace
} // namespace tarn::test
