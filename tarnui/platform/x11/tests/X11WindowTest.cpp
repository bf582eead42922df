/*
 * Exercises the X11 backend against a live X server through the shared fixture. Each test creates
 * windows through the core API and waits for Viewable so that server-side state exists. It drives
 * the backend with Pump and PumpUntil, then checks the result from a second connection, m_probe.
 * That connection reads properties, pixels and shapes, or injects pointer and key events with the
 * XTest extension. The tests cover presented pixels, window hints, geometry, input routing, the
 * key position table, events buffered during a round trip, and the shapes of layered windows.
 */
#include "tarnui/platform/KeyPositions.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/x11/tests/X11Fixture.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <string>

namespace tarn::test {
namespace {

using X11Window = X11Fixture;

// Reads up to 1024 four-byte units of a property of any type and returns its raw bytes. For 8-bit
// properties such as names, n counts bytes. A missing property leaves data null and gives an empty
// string.
std::string Utf8Property(Display* dpy, ::Window w, const char* name)
{
    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1024, False, AnyPropertyType, &type, &format, &n, &after,
                       &data);
    // Building the string with an explicit length keeps embedded NULs, which the WM_CLASS check
    // relies on.
    std::string s = data ? std::string(reinterpret_cast<char*>(data), n) : std::string();
    if (data)
        XFree(data);
    return s;
}

TEST_F(X11Window, PaintedPixelsReachTheScreenAndTheWindowCarriesItsHints)
{
    // The title mixes non-ASCII characters so the _NET_WM_NAME check covers the conversion from
    // wide text to UTF-8.
    HWND h = Create(RECT(100, 80, 300, 230), 0, nullptr, L"Corvane \u00dcn\u00efcode \u2713");
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(h); }));
    // The left half is opaque red and the right half opaque blue. ReadPixel's alpha is masked off,
    // so 0xFFFF0000 & 0xFFFFFF compares as 0xFF0000.
    Fill(h, RECT(0, 0, 100, 150), 0xFFFF0000);
    Fill(h, RECT(100, 0, 200, 150), 0xFF0000FF);
    ASSERT_TRUE(m_session->Present(h, RECT(0, 0, 200, 150)));
    m_session->Sync();
    EXPECT_EQ(ReadPixel(h, 10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadPixel(h, 150, 140) & 0xFFFFFF, 0x0000FFu);

    // A second expose re-presents the retained pixels without a repaint of ours.
    XClearArea(m_probe, Native(h), 0, 0, 0, 0, True);
    // Zero width and height clear to the window's edges, and True makes the server send an Expose.
    // Nothing is filled again, so red afterwards shows the backend re-presented its own buffer.
    XFlush(m_probe);
    Pump(100);
    EXPECT_EQ(ReadPixel(h, 10, 10) & 0xFFFFFF, 0xFF0000u);

    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(m_probe, Native(h), &a));
    // A depth of 32 means the window was created with an alpha-capable visual.
    EXPECT_EQ(a.depth, 32);
    // The expected bytes are the UTF-8 encoding of the wide title passed to Create.
    EXPECT_EQ(Utf8Property(m_probe, Native(h), "_NET_WM_NAME"), "Corvane \xC3\x9Cn\xC3\xAF" "code \xE2\x9C\x93");
    // WM_CLASS holds an instance name and a class name, each NUL-terminated, so the expectation
    // needs its explicit length of 16.
    EXPECT_EQ(Utf8Property(m_probe, Native(h), "WM_CLASS"), std::string("corvane\0Corvane\0", 16));

    // Geometry follows the core: a move and a resize.
    ASSERT_TRUE(SetWindowPos(h, nullptr, 140, 90, 120, 60, SWP_NOZORDER | SWP_NOACTIVATE));
    // Sync makes the server apply the configure before the probe queries it.
    m_session->Sync();
    ::Window child = 0;
    int x = 0;
    int y = 0;
    // Translating the origin to the root window gives the window's screen position. The moved rect
    // should be 140,90 with size 120x60, so its right and bottom are 260 and 150.
    XTranslateCoordinates(m_probe, Native(h), DefaultRootWindow(m_probe), 0, 0, &x, &y, &child);
    ASSERT_TRUE(XGetWindowAttributes(m_probe, Native(h), &a));
    EXPECT_EQ(RECT(x, y, x + a.width, y + a.height), RECT(140, 90, 260, 150));
}

TEST_F(X11Window, InjectedClickAndKeyReachTheWindowUnderThePointerAndInFocus)
{
    // The two windows share a row with a gap between them. The pointer goes to (340,325), which
    // lies only inside the right one.
    HWND left = Create(RECT(50, 300, 250, 400));
    HWND right = Create(RECT(300, 300, 500, 400));
    ASSERT_TRUE(PumpUntil([&] { return Viewable(left) && Viewable(right); }));
    XTestFakeMotionEvent(m_probe, -1, 340, 325, 0);
    XTestFakeButtonEvent(m_probe, 1, True, 0);
    XTestFakeButtonEvent(m_probe, 1, False, 0);
    XFlush(m_probe);
    ASSERT_TRUE(PumpUntil([&] { return !SeenOf(right, WM_LBUTTONUP).empty(); }));
    const auto downs = SeenOf(right, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // Client coordinates relative to the right window's origin: 340 - 300 = 40 and 325 - 300 = 25.
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 40);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 25);
    EXPECT_TRUE(SeenOf(left, WM_LBUTTONDOWN).empty());
    // The click also activates the window under the pointer.
    EXPECT_EQ(GetActiveWindow(), right);

    // XTest injects keycodes, so the test looks up the code that produces 'a' in the server's
    // current layout.
    const KeyCode a = XKeysymToKeycode(m_probe, XK_a);
    XTestFakeKeyEvent(m_probe, a, True, 0);
    XTestFakeKeyEvent(m_probe, a, False, 0);
    XFlush(m_probe);
    ASSERT_TRUE(PumpUntil([&] { return !SeenOf(right, WM_KEYUP).empty(); }));
    ASSERT_EQ(SeenOf(right, WM_KEYDOWN).size(), 1u);
    // The virtual key is the uppercase letter, while WM_CHAR carries lowercase 'a' because no
    // shift is held.
    EXPECT_EQ(SeenOf(right, WM_KEYDOWN)[0].wParam, WPARAM('A'));
    // Bits 16 to 23 of lParam carry the scan code, which is expected to equal the X keycode less
    // 8.
    EXPECT_EQ((SeenOf(right, WM_KEYDOWN)[0].lParam >> 16) & 0xFF, LPARAM(a - 8));
    ASSERT_EQ(SeenOf(right, WM_CHAR).size(), 1u);
    EXPECT_EQ(SeenOf(right, WM_CHAR)[0].wParam, WPARAM('a'));

    // The installed key table decides by position, over the layout's keysym.
    const KeyPosition row{static_cast<uint16_t>(a), 'Q', 30, false};
    SetKeyPositions(std::span(&row, 1));
    XTestFakeKeyEvent(m_probe, a, True, 0);
    XTestFakeKeyEvent(m_probe, a, False, 0);
    XFlush(m_probe);
    // Earlier messages stay recorded, so the second press is complete once two key-ups are seen.
    ASSERT_TRUE(PumpUntil([&] { return SeenOf(right, WM_KEYUP).size() == 2; }));
    // The table is cleared before the check, so the layout's keysyms apply again afterwards.
    SetKeyPositions({});
    EXPECT_EQ(SeenOf(right, WM_KEYDOWN)[1].wParam, WPARAM('Q'));
}

// A round trip (here the pointer query of GetCursorPos, the pointer being outside our windows)
// reads pending events off the socket into Xlib's queue; a peeking loop must still see them.
TEST_F(X11Window, EventsReadAlongWithAReplyReachAPeekingLoop)
{
    HWND h = Create(RECT(50, 50, 150, 150));
    ASSERT_TRUE(PumpUntil([&] { return Viewable(h); }));
    // The pointer moves to (900,700), far outside the window, so the backend gets no motion event
    // for it.
    XTestFakeMotionEvent(m_probe, -1, 900, 700, 0);
    // XSync waits until the server has processed the probe's request.
    XSync(m_probe, False);
    Pump(100);

    // This builds the same close request a window manager sends: WM_PROTOCOLS carrying
    // WM_DELETE_WINDOW.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = Native(h);
    close.xclient.message_type = XInternAtom(m_probe, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_probe, "WM_DELETE_WINDOW", False));
    // With an empty event mask, the event is delivered to the client that created the window.
    XSendEvent(m_probe, Native(h), False, NoEventMask, &close);
    // The close event is now waiting on the backend's socket. The pointer query that follows reads
    // it into Xlib's queue along with the reply.
    XSync(m_probe, False);
    POINT at;
    ASSERT_TRUE(GetCursorPos(&at));
    EXPECT_EQ(at, POINT(900, 700));
    // A longer timeout than the default gives the queued event time to be dispatched.
    EXPECT_TRUE(PumpUntil([&] { return !SeenOf(h, WM_CLOSE).empty(); }, 2000));
}

// The bounding box of a window's shape of one kind.
static RECT ShapeExtents(Display* probe, ::Window window, int kind)
{
    // The result is the union of every rectangle of the given shape kind. A count of zero leaves
    // the box as default constructed.
    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(probe, window, kind, &count, &ordering);
    RECT box;
    for (int i = 0; i < count; ++i)
        box.UnionRect(box, RECT(rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height));
    if (rects)
        XFree(rects);
    return box;
}

static bool InShape(Display* probe, ::Window window, int kind, POINT p)
{
    // The loop stops at the first rectangle that contains p. The list is freed whether or not a
    // match was found.
    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(probe, window, kind, &count, &ordering);
    bool inside = false;
    for (int i = 0; i < count && !inside; ++i)
        inside = RECT(rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height).PtInRect(p);
    if (rects)
        XFree(rects);
    return inside;
}

TEST_F(X11Window, LayeredWindowWithoutCompositorIsShapedByItsAlpha)
{
    // A compositor blends alpha itself and no shape is set, so the test only means something
    // without one.
    if (m_session->Composited())
        GTEST_SKIP() << "a compositor runs; translucency needs no shape";
    HWND h = Create(RECT(600, 100, 700, 140), WS_EX_LAYERED);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(h); }));
    // Three bands result from these fills: 0 to 40 fully transparent, 40 to 60 faint, and 60 to
    // 100 opaque.
    Fill(h, RECT(0, 0, 100, 40), 0x00000000);
    Fill(h, RECT(60, 0, 100, 40), 0xFF20A040);
    Fill(h, RECT(40, 0, 60, 40), 0x40100000);  // faint: lets clicks in, shows nothing
    m_session->Present(h, RECT(0, 0, 100, 40));
    m_session->Sync();
    // The visible shape keeps only the opaque band, while the input shape also takes the faint
    // one.
    EXPECT_EQ(ShapeExtents(m_probe, Native(h), ShapeBounding), RECT(60, 0, 100, 40));
    EXPECT_EQ(ShapeExtents(m_probe, Native(h), ShapeInput), RECT(40, 0, 100, 40));

    // Made layered after it was shown, and plain again: the shape follows the style.
    HWND later = Create(RECT(600, 200, 700, 240), 0);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(later); }));
    // The style is changed after mapping, so the shape has to be built at the next Present.
    SetWindowLongW(later, GWL_EXSTYLE, WS_EX_LAYERED);
    Fill(later, RECT(0, 0, 100, 40), 0x00000000);
    Fill(later, RECT(0, 0, 30, 40), 0xFF20A040);
    m_session->Present(later, RECT(0, 0, 100, 40));
    m_session->Sync();
    EXPECT_EQ(ShapeExtents(m_probe, Native(later), ShapeBounding), RECT(0, 0, 30, 40));
    // Dropping the layered style must remove the shape again, leaving the full 100x40 window.
    SetWindowLongW(later, GWL_EXSTYLE, 0);
    m_session->Sync();
    EXPECT_EQ(ShapeExtents(m_probe, Native(later), ShapeBounding), RECT(0, 0, 100, 40));
}

// A balloon's form: a layered window owned by the window it points at, its picture opaque
// everywhere, cut by a round region. A click on a cut-off corner belongs to the window beneath,
// in the server and in the core; one inside stays the balloon's, owner activated or not.
TEST_F(X11Window, LayeredWindowWithARoundRegionLetsClicksThroughItsCorners)
{
    HWND below = Create(RECT(400, 450, 600, 600));
    // The window is owned by below and lies over it, 50 pixels in from its left and 30 from its
    // top.
    HWND round = Create(RECT(450, 480, 550, 580), WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, below);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(below) && Viewable(round); }));
    // The region is one pixel larger than the 100x100 window so that rounding reaches the right
    // and bottom edges.
    ASSERT_NE(SetWindowRgn(round, CreateRoundRectRgn(0, 0, 101, 101, 60, 60), TRUE), 0);

    BITMAPINFO info;
    info.bmiHeader.biWidth = 100;
    // A negative height makes the DIB rows run top-down.
    info.bmiHeader.biHeight = -100;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(picture, nullptr);
    // Every pixel is opaque, so only the region can cut the shape.
    std::fill_n(static_cast<uint32_t*>(bits), 100 * 100, 0xFF3070B0u);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, picture);
    const POINT origin(0, 0);
    const SIZE size(100, 100);
    BLENDFUNCTION blend;
    blend.AlphaFormat = AC_SRC_ALPHA;
    // Per-pixel alpha is used, with no destination point, so the window keeps its position.
    EXPECT_TRUE(UpdateLayeredWindow(round, nullptr, nullptr, &size, source, &origin, 0, &blend, ULW_ALPHA));
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(picture);
    m_session->Sync();
    // (3,3) falls inside the corner cut by the 60-pixel rounding, while (50,50) is the centre.
    EXPECT_FALSE(InShape(m_probe, Native(round), ShapeInput, POINT(3, 3)));
    EXPECT_TRUE(InShape(m_probe, Native(round), ShapeInput, POINT(50, 50)));

    const auto click = [&](int x, int y) {
        XTestFakeMotionEvent(m_probe, -1, x, y, 0);
        XTestFakeButtonEvent(m_probe, 1, True, 0);
        XTestFakeButtonEvent(m_probe, 1, False, 0);
        XFlush(m_probe);
    };
    // This is balloon point (3,3). In below's client coordinates it is 453 - 400 = 53 and 483 -
    // 450 = 33.
    click(453, 483);  // the top-left corner, outside the rounding
    ASSERT_TRUE(PumpUntil([&] { return !SeenOf(below, WM_LBUTTONUP).empty(); })) << "the corner lets the click through";
    const auto downs = SeenOf(below, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 53);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 33);
    EXPECT_TRUE(SeenOf(round, WM_LBUTTONDOWN).empty());

    click(500, 530);  // the middle is the balloon's own
    ASSERT_TRUE(PumpUntil([&] { return !SeenOf(round, WM_LBUTTONUP).empty(); }));
    // Below still has its single button-down, so the middle click went to the balloon alone.
    EXPECT_EQ(SeenOf(below, WM_LBUTTONDOWN).size(), 1u);
}

} // namespace
} // namespace tarn::test
