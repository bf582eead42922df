/*
 * Paints the fixture's window and reads back pixels to check the background fill, background
 * pictures, control caching and how invalidation limits what is repainted. Each test opens a
 * window of a given size, adds boxes or panels through the fixture, invalidates and calls Paint.
 * It then probes pixels with Pixel or counts each box's draws and cache rebuilds. Time comes from
 * the host's clock, so the spacing between paints is checked with Advance rather than real waits.
 * A golden-image match and the drag pictures close the file.
 */
#include "CoreFixture.h"

#include "tarnui/core/MRender.h"
#include "testsupport/GoldenImage.h"

namespace TarnUI::test {
namespace {

using PaintTest = CoreFixture;

// Compares the three 8-bit colour channels one by one, letting each differ by up to tolerance so
// that blending and anti-aliasing rounding pass. The top byte is ignored.
bool Near(COLORREF a, COLORREF b, int tolerance = 2)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

TEST_F(PaintTest, TheBackgroundIsTheBorderColourWithTheBackColourInside)
{
    Open(200, 100);
    // The first colour fills the inside and the second the one-pixel border, as the probes at the
    // edges and at (1, 1) show.
    manager.SetBackColor(RGB(10, 20, 30), RGB(200, 100, 50));
    manager.Invalidate();
    Paint();
    EXPECT_TRUE(Near(Pixel(0, 0), RGB(200, 100, 50)));
    EXPECT_TRUE(Near(Pixel(199, 50), RGB(200, 100, 50)));
    EXPECT_TRUE(Near(Pixel(1, 1), RGB(10, 20, 30)));
    EXPECT_TRUE(Near(Pixel(100, 50), RGB(10, 20, 30)));
}

TEST_F(PaintTest, ABackgroundPictureReplacesTheColourFill)
{
    Open(100, 100);
    // The left three columns are red and the other six blue, so with corners of 3 the nine-grid's
    // left edge and centre differ.
    gp::Bitmap picture(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x)
            picture.SetPixel(x, y, gp::Color(x < 3 ? 0xFFFF0000 : 0xFF0000FF));
    }
    struct Case {
        int mode;
        CPoint probe;
        COLORREF expected;
    };
    const Case cases[] = {
        {0, {1, 1}, RGB(255, 0, 0)}, // at its own size
        {0, {50, 50}, RGB(0, 0, 0)}, // nothing beyond it, not even the back colour
        {1, {1, 50}, RGB(255, 0, 0)}, // a nine-grid over the window: the left edge
        {1, {50, 50}, RGB(0, 0, 255)},
    };
    for (const Case& c : cases) {
        // Mode 0 draws the picture at its own 9 x 9 size and leaves the rest black. Mode 1
        // stretches it over the window as a nine-grid with corners of 3.
        manager.SetBackgroundImage(&picture, c.mode, 3);
        manager.Invalidate();
        Paint();
        EXPECT_EQ(Pixel(c.probe.x, c.probe.y), c.expected) << c.mode;
    }
    // Unsets the picture before the local bitmap it was given goes out of scope.
    manager.SetBackgroundImage(nullptr, 0, 0);
}

TEST_F(PaintTest, AChangeBeneathACachedControlRebuildsAndRepaintsBoth)
{
    Open(300, 200);
    Box* beneath = AddBox(1, CRect(10, 10, 110, 110));
    Box* cached = AddBox(2, CRect(60, 60, 160, 160));
    Box* apart = AddBox(3, CRect(200, 10, 250, 60));
    // Only the cached box overlaps the box beneath it, while the apart box overlaps nothing. That
    // overlap decides which cache must be rebuilt.
    cached->cached = true;
    cached->colour = RGB(0, 200, 0);
    apart->cached = true;
    manager.Invalidate();
    Paint();
    // The first full paint builds each cache once.
    ASSERT_EQ(cached->rebuilds, 1);
    ASSERT_EQ(apart->rebuilds, 1);
    // A box whose colour is never set draws the fixture's default red.
    EXPECT_EQ(Pixel(20, 20), RGB(200, 0, 0));
    EXPECT_EQ(Pixel(100, 100), RGB(0, 200, 0));

    const int apartDraws = apart->draws;
    beneath->colour = RGB(0, 0, 220);
    beneath->UpdateControl(1);
    // A GetUpdate of 0 marks a cache to rebuild on the next paint. Only the cached control lying
    // over the changed one is marked.
    EXPECT_EQ(cached->GetUpdate(), 0); // its cache held the old background
    EXPECT_EQ(apart->GetUpdate(), 1);
    Paint();
    // Only the overlapping cache is rebuilt. The apart box is neither rebuilt nor drawn, as it
    // lies outside the invalidated region.
    EXPECT_EQ(cached->rebuilds, 2);
    EXPECT_EQ(apart->rebuilds, 1);
    EXPECT_EQ(apart->draws, apartDraws); // outside the repainted region
    EXPECT_EQ(Pixel(20, 20), RGB(0, 0, 220));
    EXPECT_EQ(Pixel(100, 100), RGB(0, 200, 0));
    // (150, 150) is inside the cached box but outside the box beneath, so the whole cached control
    // was redrawn, not only the overlap.
    EXPECT_EQ(Pixel(150, 150), RGB(0, 200, 0));

    // A change above the cached control leaves its cache alone.
    cached->UpdateControl(0);
    EXPECT_EQ(cached->GetUpdate(), 1);
}

TEST_F(PaintTest, AChangeInsideAPanelRepaintsOnlyItsAreaAndTheCachedControlsOverIt)
{
    Open(300, 200);
    Panel* page = AddPanel(10, CRect(0, 0, 300, 200));
    Box* changing = AddBox(page, &journal, 1, CRect(10, 10, 60, 60));
    Box* over = AddBox(page, &journal, 2, CRect(40, 40, 90, 90));
    Box* apart = AddBox(page, &journal, 3, CRect(200, 100, 250, 150));
    over->cached = true;
    over->colour = RGB(0, 200, 0);
    apart->cached = true;
    manager.Invalidate();
    Paint();
    const int apartDraws = apart->draws;

    changing->colour = RGB(0, 0, 220);
    changing->UpdateControl(1);
    RECT pending;
    ASSERT_TRUE(GetUpdateRect(hwnd, &pending, FALSE));
    // The pending rectangle is the union of the changed box (10, 10, 60, 60) and the cached box
    // over it (40, 40, 90, 90).
    EXPECT_EQ(CRect(pending), CRect(10, 10, 90, 90)) << "the change and the cached control over it, not the whole page";
    Paint();
    EXPECT_EQ(apart->draws, apartDraws);
    EXPECT_EQ(Pixel(20, 20), RGB(0, 0, 220));
    EXPECT_EQ(Pixel(80, 80), RGB(0, 200, 0));
}

TEST_F(PaintTest, ACachedControlDrawsAlikeInTheWindowAndInAnyOtherDC)
{
    Open(200, 200);
    Box* box = AddBox(1, CRect(20, 20, 60, 60));
    box->cached = true;
    box->colour = RGB(10, 200, 30);
    manager.Invalidate();
    Paint();
    EXPECT_EQ(Pixel(40, 40), RGB(10, 200, 30));

    // Drawn into a picture of its own, the cache is blitted instead of copied row by row.
    MemoryCanvas other;
    other.Create(nullptr, 100, 100, true);
    HDC dc = other.DC();
    // Draws the box into a DC that is not the window's.
    box->Draw(dc, CRect(0, 0, 100, 100));
    // Flushes pending GDI drawing into the bits before they are read.
    GdiFlush();
    const auto* px = reinterpret_cast<const uint32_t*>(other.Bits());
    // A 32-bit DIB pixel read as uint32 holds red in bits 16 to 23, so RGB(10, 200, 30) reads
    // 0x0AC81E.
    EXPECT_EQ(px[40 * 100 + 40] & 0xFFFFFF, 0x0AC81Eu);
    // Away from the box the picture stays all zero.
    EXPECT_EQ(px[10 * 100 + 10], 0u);
    // Drawing elsewhere reused the cache built by the first paint.
    EXPECT_EQ(box->rebuilds, 1);
}

TEST_F(PaintTest, HidingAControlRepaintsWhatWasUnderIt)
{
    Open(200, 200);
    Box* under = AddBox(1, CRect(0, 0, 200, 200), 0);
    under->colour = RGB(0, 0, 90);
    Box* top = AddBox(2, CRect(50, 50, 100, 100));
    manager.Invalidate();
    Paint();
    EXPECT_EQ(Pixel(60, 60), RGB(200, 0, 0));
    // Hiding the box invalidates its rectangle, so the box beneath shows through on the next
    // paint.
    top->SetVisible(0);
    Paint();
    EXPECT_EQ(Pixel(60, 60), RGB(0, 0, 90));
    top->SetVisible(1);
    // SetRect takes left, top, width and height here. The box moves to (100, 100)-(150, 150) and
    // its old place is repainted.
    top->SetRect(100, 100, 50, 50);
    Paint();
    EXPECT_EQ(Pixel(60, 60), RGB(0, 0, 90));
    EXPECT_EQ(Pixel(120, 120), RGB(200, 0, 0));
}

TEST_F(PaintTest, PaintsStayFifteenMillisecondsApart)
{
    Open(200, 200);
    Box* box = AddBox(1, CRect(10, 10, 50, 50));
    Paint();
    const int drawn = box->draws;
    box->UpdateControl(0);
    const uint64_t t = host.Now();
    host.PumpUntilIdle();
    // The first update after a paint is drawn at once, inside the pump.
    EXPECT_EQ(host.Now(), t); // the loop did not sleep
    EXPECT_EQ(box->draws, drawn + 1);
    box->UpdateControl(0);
    // Five milliseconds after the last paint the second update is held back. Only at fifteen is it
    // drawn.
    host.Advance(5);
    EXPECT_EQ(box->draws, drawn + 1); // held back
    host.Advance(10);
    EXPECT_EQ(box->draws, drawn + 2);
}

TEST_F(PaintTest, ALayeredWindowIsRepaintedWholeAndMarkedLayered)
{
    Open(200, 200);
    manager.SetLayeredWindow(1);
    Box* box = AddBox(1, CRect(10, 10, 50, 50));
    Box* far = AddBox(2, CRect(150, 150, 190, 190));
    manager.Invalidate();
    Paint();
    const int farDraws = far->draws;
    box->UpdateControl(1);
    Paint();
    // In layered mode a small update still redraws every control, so the far box is drawn again.
    EXPECT_EQ(far->draws, farDraws + 1); // the whole window, clip included
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED));
    EXPECT_EQ(Pixel(20, 20), RGB(200, 0, 0));
}

TEST_F(PaintTest, TheOverlayDrawsOverTheControls)
{
    Open(600, 400);
    AddBox(1, CRect(0, 300, 600, 400));
    // Progress 50 with a label, over a 600-wide rect near the bottom.
    manager.SetProgress(50, L"Writing", CRect(0, 340, 600, 398));
    host.Advance(300);
    Paint();
    EXPECT_TRUE(Near(Pixel(1, 341), RGB(0xE6, 0xE6, 0xE6)));
    EXPECT_TRUE(Near(Pixel(300, 350), RGB(0xFE, 0xFE, 0xFE)));
    // The bar: 3 pixels high from bottom - 16, progress x (width - 20) / 100 = 290 wide.
    EXPECT_TRUE(Near(Pixel(10, 382), RGB(0xFF, 0xE1, 0x00), 3));
    // Starting at x = 10, a 290-wide bar ends at 299, so x = 301 is past it.
    EXPECT_TRUE(Near(Pixel(299, 384), RGB(0xFF, 0xE1, 0x00), 3));
    EXPECT_FALSE(Near(Pixel(301, 382), RGB(0xFF, 0xE1, 0x00), 3));
}

// A control drawn with the render helpers: a filled rounded rectangle with an outline.
class Rounded : public MControl {
public:
    using MControl::MControl;
    void DrawControl(HDC& dc, CRect) override
    {
        // Draws with width and height one less than the rect, so the one-pixel outline stays
        // inside the control.
        gp::Graphics g(dc);
        g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
        MRender::DrawRoundRectange(g, static_cast<float>(m_rect.left), static_cast<float>(m_rect.top),
                                   static_cast<float>(m_rect.Width() - 1), static_cast<float>(m_rect.Height() - 1),
                                   4, gp::Color(255, 255, 255, 255), 1, true, gp::Color(255, 30, 140, 220));
    }
};

TEST_F(PaintTest, AComposedWindowMatchesItsGolden)
{
    // Builds nested panels, an area, a cached box and a control drawn with the render helpers. It
    // then compares the presented frame with the stored golden picture.
    Open(240, 160);
    Panel* outer = AddPanel(10, CRect(10, 10, 230, 150));
    outer->filled = false; // its area child shows through
    auto* inner = static_cast<Panel*>(outer->CreateControl(L"MTabLayout", 11, CRect(20, 20, 140, 140)));
    inner->colour = RGB(70, 70, 100);
    AddBox(inner, &journal, 12, CRect(30, 30, 80, 60))->colour = RGB(220, 40, 40);
    Box* cached = AddBox(inner, &journal, 13, CRect(60, 50, 130, 130));
    cached->colour = RGB(40, 200, 90);
    cached->cached = true;
    static_cast<Box*>(outer->CreateArea(L"CArea", 14, CRect(150, 20, 220, 80)))->colour = RGB(250, 200, 0);
    // Made directly instead of through the factory, so it needs its manager set and must be added
    // to the panel by hand.
    auto* rounded = new Rounded(outer, 15, CRect(150, 90, 220, 140));
    rounded->SetManager(&manager);
    outer->AddChild(1, rounded);
    manager.Invalidate();
    Paint();

    // Reads the frame the host presented for the window.
    corvane::test::Picture picture{240, 160, host.Presented(hwnd)};
    EXPECT_TRUE(corvane::test::MatchesGolden(CORVANE_TEST_DATA "/composed_window.png", picture, 2));
}

TEST_F(PaintTest, DragPicturesShowTheControlOverTheWindowOrAPlainBack)
{
    // GenerateBitmap copies the window under the rect together with the control. GetDropBitmap
    // puts the control on the plain colour it is given.
    Open(200, 100);
    manager.SetBackColor(RGB(10, 20, 30), RGB(10, 20, 30));
    Box* box = AddBox(1, CRect(40, 20, 80, 60));
    manager.Invalidate();
    Paint();
    // Reads a pixel straight from the DIB section's bits, stepping rows by bmWidthBytes and
    // dropping the alpha byte.
    const auto pixel = [](HBITMAP bitmap, int x, int y) {
        BITMAP info;
        GetObjectW(bitmap, sizeof(info), &info);
        const auto* row = static_cast<const uint8_t*>(info.bmBits) + static_cast<ptrdiff_t>(y) * info.bmWidthBytes;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    };
    struct Case {
        const char* what;
        HBITMAP picture;
        uint32_t around;
    };
    // The rect (30, 10)-(90, 70) gives a 60 x 60 picture with the box at (10, 10)-(50, 50) inside
    // it. So (30, 30) hits the box's red and (2, 2) hits what lies around it.
    const Case cases[] = {
        {"over the window", manager.GenerateBitmap(box, CRect(30, 10, 90, 70)), 0x0A141Eu},
        {"over a plain back", manager.GetDropBitmap(box, CRect(30, 10, 90, 70), RGB(1, 2, 3)), 0x010203u},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.picture, nullptr) << c.what;
        BITMAP info;
        GetObjectW(c.picture, sizeof(info), &info);
        EXPECT_EQ(CSize(info.bmWidth, info.bmHeight), CSize(60, 60)) << c.what;
        EXPECT_EQ(pixel(c.picture, 30, 30), 0xC80000u) << c.what; // the box's red
        EXPECT_EQ(pixel(c.picture, 2, 2), c.around) << c.what;
        // Each picture is deleted by the caller.
        DeleteObject(c.picture);
    }
    EXPECT_EQ(manager.GenerateBitmap(box, CRect(300, 10, 390, 70)), nullptr) << "outside the window";
    EXPECT_EQ(manager.GenerateBitmap(box, CRect(30, 10, 30, 70)), nullptr) << "empty";
    EXPECT_EQ(manager.GetDropBitmap(nullptr, CRect(30, 10, 90, 70), 0), nullptr);
}

} // namespace
} // namespace TarnUI::test
