/*
 * Exercises the drawing helpers directly on memory DCs: rounded rectangles, alpha transitions,
 * colour fills, nine-grid frames, origin points, gradients and text bounds. It also covers saving
 * bitmaps, loading icons, the image list and the memory canvas copy. Most tests draw into a
 * Canvas, a DC over a 32-bit DIB whose bits read back as premultiplied ARGB, then probe single
 * pixels or their alpha. Files that tests read or write go into a temporary folder.
 */
#include "tarnui/core/MImageList.h"
#include "tarnui/core/MRender.h"
#include "tarnui/platform/HeadlessHost.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace TarnUI::test {
namespace {

using namespace tarn;

// A memory DC over a w x h DIB, its pixels readable (premultiplied ARGB).
struct Canvas {
    Canvas(int w, int h) : width(w)
    {
        dc = CreateCompatibleDC(nullptr);
        unsigned char* b = nullptr;
        // CreateARGB32Bitmap returns the DIB's pixel pointer through b. Selecting the bitmap into
        // the DC makes drawing land in those bits.
        bitmap = MRender::CreateARGB32Bitmap(dc, w, h, &b);
        bits = reinterpret_cast<uint32_t*>(b);
        old = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        // Restores the DC's first object before deleting the bitmap, since a bitmap still selected
        // into a DC cannot be deleted.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    uint32_t At(int x, int y)
    {
        // Flushes batched GDI drawing into the bits first. The pixel is then found at y * width +
        // x, top row first.
        GdiFlush();
        return bits[y * width + x];
    }
    void Fill(uint32_t argb)
    {
        gp::Graphics g(dc);
        // Clears through GDI+ with one ARGB colour, replacing alpha as well.
        g.Clear(gp::Color(argb));
    }
    int width;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    uint32_t* bits = nullptr;
};

uint32_t Alpha(uint32_t p)
{
    // The top byte of a premultiplied ARGB pixel is its alpha.
    return p >> 24;
}

TEST(RenderTest, RoundRectangleRadiiDivideTheSize)
{
    struct Case {
        const char* what;
        float w, h, r;
        int x, y;
        bool filled;
    };
    const Case cases[] = {
        // r = 2 on 100 x 100: corners of radius 25.
        {"corner of a circle", 100, 100, 2, 2, 2, false},
        {"top edge past the corner", 100, 100, 2, 30, 1, true},
        // 200 x 40 with r = 2: radii 50 and 10 differ by more than 10, so both are 10.
        {"short corner on a wide bar", 200, 40, 2, 12, 1, true},
        {"r <= 0 is square", 50, 50, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // A fresh canvas for each case, so every probe sees only its own shape and an undrawn
        // pixel keeps alpha 0.
        Canvas canvas(220, 120);
        gp::Graphics g(canvas.dc);
        MRender::DrawRoundRectange(g, 0, 0, c.w, c.h, c.r, gp::Color(255, 0, 0, 255), 1, true,
                                   gp::Color(255, 0, 255, 0));
        // Only coverage is checked: any alpha above 0 counts as drawn.
        EXPECT_EQ(Alpha(canvas.At(c.x, c.y)) > 0, c.filled) << c.what;
    }
}

TEST(RenderTest, TransitionsRampTheConstantAlphaAcrossRows)
{
    struct Case {
        int a, b, rows;
        int last;
        uint32_t firstRowAlpha;
    };
    const Case cases[] = {
        {80, 80, 10, 51, 51},   // uniform
        {0, 100, 10, 25, 255},  // opaque to nearly clear: 255 - 9 x 25.5
        {100, 0, 10, 229, 0},   // clear to nearly opaque: 0 + 9 x 25.5
        {0, 100, 0, 255, 0},    // no rows: nothing drawn
    };
    for (const Case& c : cases) {
        Canvas dst(4, 10);
        Canvas src(4, 10);
        src.Fill(0xFFFFFFFF);
        // Percentages map to alpha as 255 x (100 - p) / 100, so 80 gives 51. The rows step evenly
        // from a to b. The return value is the last row's alpha, or 255 when there are no rows.
        const int last = MRender::DrawVerticalTransition(dst.dc, src.dc, CRect(0, 0, 4, c.rows), CRect(0, 0, 4, 10),
                                                         c.a, c.b);
        EXPECT_EQ(last, c.last) << c.a << "/" << c.b;
        EXPECT_NEAR(Alpha(dst.At(0, 0)), c.firstRowAlpha, 1) << c.a << "/" << c.b;
    }
    Canvas dst(10, 1);
    Canvas src(10, 1);
    src.Fill(0xFFFFFFFF);
    // Across ten columns from 0 to 100 the last column gets 255 - 9 x 25.5 = 25.5, truncated to
    // 25.
    EXPECT_EQ(MRender::DrawHorizontalTransition(dst.dc, src.dc, CRect(0, 0, 10, 1), CRect(0, 0, 10, 1), 0, 100), 25);
    EXPECT_NEAR(Alpha(dst.At(9, 0)), 25, 1);
}

TEST(RenderTest, DrawColorSkipsClearColoursAndBlendsTheRest)
{
    Canvas canvas(10, 10);
    canvas.Fill(0xFF000000);
    // A colour with alpha 0 leaves the pixels untouched.
    MRender::DrawColor(canvas.dc, RECT(0, 0, 10, 10), 0x00FFFFFF);
    EXPECT_EQ(canvas.At(5, 5), 0xFF000000u);
    // Red at alpha 0x80 over black brings red near 128, and only in the left half.
    MRender::DrawColor(canvas.dc, RECT(0, 0, 5, 10), 0x80FF0000);
    EXPECT_NEAR(static_cast<int>((canvas.At(2, 5) >> 16) & 0xFF), 128, 2);
    EXPECT_EQ(canvas.At(7, 5), 0xFF000000u);
    // FillSolidRect takes x, y, width and height and overwrites the right half with opaque blue.
    MRender::FillSolidRect(canvas.dc, 5, 0, 5, 10, RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(7, 5) & 0xFFFFFF, 0x0000FFu);
}

TEST(RenderTest, NineGridKeepsCornersAndStretchesEdgesAndCentre)
{
    // A 9 x 9 picture of 3 x 3 blocks, each its own colour.
    gp::Bitmap picture(9, 9);
    const gp::ARGB block[3][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF},
                              {0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF},
                              {0xFF800000, 0xFF008000, 0xFF000080}};
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x)
            picture.SetPixel(x, y, gp::Color(block[y / 3][x / 3]));
    }
    Canvas canvas(40, 30);
    gp::Graphics g(canvas.dc);
    // Fills 40 x 30 from the whole 9 x 9 source with corners of 3. Corners stay 3 x 3, edges
    // stretch along one axis and the centre along both.
    MRender::DrawImageFrame(g, &picture, CRect(0, 0, 40, 30), 0, 0, 9, 9, 3);
    struct Probe {
        int x, y;
        gp::ARGB expected;
    };
    // Each probe lies inside one of the nine regions: x at 1, 20 and 38 fall in 0-3, 3-37 and
    // 37-40, and y at 1, 15 and 28 in 0-3, 3-27 and 27-30.
    const Probe probes[] = {
        {1, 1, block[0][0]},   {20, 1, block[0][1]},  {38, 1, block[0][2]},  {1, 15, block[1][0]},
        {20, 15, block[1][1]}, {38, 15, block[1][2]}, {1, 28, block[2][0]},  {20, 28, block[2][1]},
        {38, 28, block[2][2]},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(canvas.At(p.x, p.y), p.expected) << p.x << "," << p.y;
}

TEST(RenderTest, OriginPointsAlignContentInABox)
{
    struct Case {
        unsigned h, v;
        CPoint expected;
    };
    // For 20 x 10 content in a 100 x 40 box, h 1 centres x at (100 - 20) / 2 = 40 and h 2 puts it
    // right at 80. v 4 centres y at 15 and v 8 sets it at the bottom, 30. h 3 and v 5 give 0.
    const Case cases[] = {{0, 0, {0, 0}}, {1, 4, {40, 15}}, {2, 8, {80, 30}}, {3, 5, {0, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(MRender::GetOriginPoint(100, 40, 20, 10, c.h, c.v), c.expected) << c.h << "/" << c.v;
        const CPoint boxed = MRender::GetOriginPoint(CRect(5, 7, 105, 47), 20, 10, c.h, c.v);
        EXPECT_EQ(boxed, CPoint(c.expected.x + 5, c.expected.y + 9)) << c.h << "/" << c.v;
    }
    COLORREF black = RGB(0, 0, 0);
    COLORREF grey = RGB(0, 0, 1);
    // Pure black becomes RGB(1, 0, 0), and the other colour is left as it was.
    MRender::CheckAlphaColor(black);
    MRender::CheckAlphaColor(grey);
    EXPECT_EQ(black, RGB(1, 0, 0));
    EXPECT_EQ(grey, RGB(0, 0, 1));
}

} // namespace
} // namespace TarnUI::test

#include "tarnui/core/MemoryCanvas.h"

namespace TarnUI::test {
namespace {

TEST(MemoryCanvasTest, CopiesAreCutToBothPictures)
{
    struct Case {
        const char* what;
        int x, y, w, h, sx, sy;
        std::vector<uint32_t> expected; // the 4 x 2 destination afterwards, row by row
    };
    // A 3 x 2 source holding 10..12 over 20..22 is copied into a 4 x 2 target, w x h from (sx, sy)
    // to (x, y). Whatever falls outside either picture is cut. For example, sx = -1 drops the
    // first column, so only 10 and 11 land at x = 1 and 2.
    const Case cases[] = {
        {"inside", 1, 0, 2, 1, 0, 0, {0, 10, 11, 0, 0, 0, 0, 0}},
        {"past the right edge", 2, 1, 5, 5, 0, 0, {0, 0, 0, 0, 0, 0, 10, 11}},
        {"from before the source", 0, 0, 3, 1, -1, 0, {0, 10, 11, 0, 0, 0, 0, 0}},
        {"above the destination", 0, -1, 4, 2, 0, 0, {20, 21, 22, 0, 0, 0, 0, 0}},
        {"nowhere", 9, 9, 2, 2, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        MemoryCanvas source;
        MemoryCanvas target;
        // The trailing true gives a canvas with readable bits, which the copy needs on both sides.
        source.Create(nullptr, 3, 2, true);
        target.Create(nullptr, 4, 2, true);
        auto* src = reinterpret_cast<uint32_t*>(source.Bits());
        const uint32_t values[] = {10, 11, 12, 20, 21, 22};
        std::copy(std::begin(values), std::end(values), src);
        ASSERT_TRUE(target.CopyFrom(source, c.x, c.y, c.w, c.h, c.sx, c.sy)) << c.what;
        const auto* dst = reinterpret_cast<const uint32_t*>(target.Bits());
        EXPECT_EQ(std::vector<uint32_t>(dst, dst + 8), c.expected) << c.what;
    }
    MemoryCanvas plain;
    MemoryCanvas other;
    plain.Create(nullptr, 2, 2);
    other.Create(nullptr, 2, 2, true);
    EXPECT_FALSE(other.CopyFrom(plain, 0, 0, 2, 2, 0, 0)); // no pixels to copy from: the caller blits
}

TEST(RenderTest, TextBoundsHoldTheDrawnTextShortAndLong)
{
    gp::FontFamily family(L"Open Sans");
    // Skips where the font is missing, since the bounds depend on it.
    if (!family.IsAvailable())
        GTEST_SKIP() << "Open Sans is not installed";
    for (const wchar_t* text : {L"Key", L"Record a macro, then assign it to any key of the keyboard you like best"}) {
        for (float size : {12.0f, 14.0f, 17.5f}) {
            gp::Font font(&family, size, gp::FontStyleRegular, gp::UnitPixel);
            // Bounds are measured before drawing. They are then compared with the rightmost lit
            // pixel of the same text drawn on one unwrapped line.
            const CSize bounds = MRender::GetTextBounds(font, CString(text));
            Canvas canvas(1200, 40);
            canvas.Fill(0xFF000000);
            {
                gp::Graphics g(canvas.dc);
                g.SetTextRenderingHint(gp::TextRenderingHintClearTypeGridFit);
                gp::SolidBrush white{gp::Color(0xFFFFFFFF)};
                gp::StringFormat format(gp::StringFormatFlagsNoWrap);
                g.DrawString(text, -1, &font, gp::RectF(0, 0, 1200, 40), &format, &white);
            }
            // right ends one past the last column holding any non-black pixel.
            int right = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 1200; ++x)
                    if ((canvas.At(x, y) & 0xFFFFFF) != 0)
                        right = std::max(right, x + 1);
            // The outline's width leaves out the first glyph's side bearing and the smoothing.
            EXPECT_NEAR(bounds.cx, right, 2) << "size " << size << ": " << CString(text).ToUtf8();
        }
    }
}

TEST(RenderTest, ARightBottomTransitionMultipliesTheTwoRamps)
{
    Canvas dst(10, 10);
    Canvas src(10, 10);
    src.Fill(0xFFFFFFFF);
    // 0% lost at the top-left, 100% at the bottom-right: each ramp is 255 - i x 25.5.
    EXPECT_EQ(MRender::DrawRightBottomTransition(dst.dc, src.dc, CRect(0, 0, 10, 10), CRect(0, 0, 10, 10), 0, 100),
              25 * 25 / 255);
    EXPECT_NEAR(Alpha(dst.At(0, 0)), 255, 1);
    EXPECT_NEAR(Alpha(dst.At(9, 0)), 25, 1);
    // At (4, 4) each ramp is 255 - 4 x 25.5 = 153.
    EXPECT_NEAR(Alpha(dst.At(4, 4)), 153 * 153 / 255, 2);
    // For white, premultiplied, blue equals alpha.
    EXPECT_EQ(dst.At(4, 4) & 0xFF, dst.At(4, 4) >> 24) << "white, premultiplied";
    // An empty destination rect returns 255.
    EXPECT_EQ(MRender::DrawRightBottomTransition(dst.dc, src.dc, CRect(0, 0, 0, 10), CRect(0, 0, 10, 10), 0, 100), 255);
}

TEST(RenderTest, GradientsHitBothEndColoursAndRectanglesOnlyTheirEdges)
{
    Canvas canvas(11, 11);
    canvas.Fill(0xFF000000);
    // Vertical, from black to (100, 200, 250) over 11 rows: row 5 is halfway and row 10 is the end
    // colour.
    MRender::DrawGradient(canvas.dc, CRect(0, 0, 11, 11), RGB(0, 0, 0), RGB(100, 200, 250), true);
    EXPECT_EQ(canvas.At(3, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(canvas.At(3, 5) & 0xFFFFFF, 0x32647Du); // (50, 100, 125)
    EXPECT_EQ(canvas.At(3, 10) & 0xFFFFFF, 0x64C8FAu);
    // Horizontal over one row reaches both end colours at its first and last column.
    MRender::DrawGradient(canvas.dc, CRect(0, 0, 11, 1), RGB(255, 0, 0), RGB(0, 0, 255), false);
    EXPECT_EQ(canvas.At(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(canvas.At(10, 0) & 0xFFFFFF, 0x0000FFu);

    Canvas box(12, 12);
    box.Fill(0xFF000000);
    {
        gp::Graphics g(box.dc);
        // The outline of (2, 2)-(10, 10) lights columns 2 and 9, and leaves the inside and the
        // canvas beyond it black.
        MRender::DrawRectangle(g, CRect(2, 2, 10, 10), gp::Color(255, 255, 255, 255));
    }
    EXPECT_NE(box.At(2, 6) & 0xFFFFFF, 0u);
    EXPECT_NE(box.At(9, 6) & 0xFFFFFF, 0u);
    EXPECT_EQ(box.At(6, 6), 0xFF000000u) << "inside";
    EXPECT_EQ(box.At(11, 11), 0xFF000000u) << "outside";
}

TEST(RenderTest, SavedBitmapsAreTopDown32BitBmpFiles)
{
    // The file for a 3 x 2 canvas is a 14-byte file header, a 40-byte info header and six 4-byte
    // pixels, 78 bytes in all.
    corvane::test::TempFolder temp{"tarnui-bmp"};
    Canvas canvas(3, 2);
    canvas.bits[0] = 0xFF112233;
    canvas.bits[5] = 0xFF445566;
    const std::string path = (temp / "shot.bmp").string();
    ASSERT_TRUE(MRender::SaveBitmapToFile(canvas.bitmap, CString::FromUtf8(path.c_str())));
    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::vector<unsigned char> file(200);
    file.resize(std::fread(file.data(), 1, file.size(), in));
    std::fclose(in);
    ASSERT_EQ(file.size(), 14u + 40u + 24u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(file[18], 3); // width
    EXPECT_EQ(file[22], 0xFE); // height -2: top-down
    EXPECT_EQ(file[28], 32);
    // Pixels are stored blue first, so 0xFF112233 begins with 0x33 and its red 0x11 sits at offset
    // 56.
    EXPECT_EQ(file[54], 0x33); // first pixel, blue first
    EXPECT_EQ(file[56], 0x11);
    // bits[5] is the last of the six pixels, 5 x 4 = 20 bytes past the first.
    EXPECT_EQ(file[54 + 20], 0x66); // last pixel
    // Saving fails for a folder that does not exist and for a null bitmap.
    EXPECT_FALSE(MRender::SaveBitmapToFile(canvas.bitmap, CString::FromUtf8((temp / "no/such/dir.bmp").string().c_str())));
    EXPECT_FALSE(MRender::SaveBitmapToFile(nullptr, CString::FromUtf8(path.c_str())));
}

TEST(RenderTest, FileIconsComeFromIconFilesAndPictures)
{
    corvane::test::TempFolder temp{"tarnui-icons"};
    // A small PNG and a text file give one readable picture and one unreadable file.
    corvane::test::Picture dot{3, 2, std::vector<uint32_t>(6, 0xFF00FF00)};
    ASSERT_TRUE(corvane::test::WritePng((temp / "dot.png").string(), dot));
    std::FILE* text = std::fopen((temp / "notes.txt").string().c_str(), "wb");
    ASSERT_NE(text, nullptr);
    std::fputs("not a picture", text);
    std::fclose(text);
    const auto path = [&temp](const char* name) { return CString::FromUtf8((temp / name).string().c_str()); };

    HICON picture = MRender::LoadIconFromFile(path("dot.png"));
    ASSERT_NE(picture, nullptr);
    ICONINFO info;
    // GetIconInfo hands out the colour and mask bitmaps, which the caller deletes.
    ASSERT_TRUE(GetIconInfo(picture, &info));
    BITMAP bm;
    GetObjectW(info.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(3, 2));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(picture);
    HICON shipped = MRender::LoadIconFromFile(CString::FromUtf8(CORVANE_PROGRAM_DIR "/skins/theme1/Corvane.ico"));
    EXPECT_NE(shipped, nullptr);
    DestroyIcon(shipped);
    // Both a non-picture file and a missing file yield no icon.
    EXPECT_EQ(MRender::LoadIconFromFile(path("notes.txt")), nullptr);
    EXPECT_EQ(MRender::LoadIconFromFile(path("missing.png")), nullptr);
}

TEST(ImageListTest, PicturesByIdDrawTheirStatesFrameAtTheDrawSize)
{
    // Four 2 x 2 frames in four colours.
    corvane::test::TempFolder temp{"tarnui-imagelist"};
    const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    corvane::test::Picture strip{8, 2, std::vector<uint32_t>(16)};
    // x / 2 picks the frame: columns 0-1 red, 2-3 green, 4-5 blue, 6-7 yellow.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            strip.pixels[static_cast<size_t>(y * 8 + x)] = colours[x / 2];
    const std::string path = (temp / "strip.png").string();
    ASSERT_TRUE(corvane::test::WritePng(path, strip));

    MImageList list;
    // Add refuses a missing file, a taken id and more frames than the picture has columns.
    EXPECT_FALSE(list.Add(1, CString::FromUtf8((temp / "missing.png").string().c_str()), 4));
    ASSERT_TRUE(list.Add(7, CString::FromUtf8(path.c_str()), 4));
    EXPECT_FALSE(list.Add(7, CString::FromUtf8(path.c_str()), 1)) << "the id is taken";
    EXPECT_FALSE(list.Add(8, CString::FromUtf8(path.c_str()), 9)) << "more frames than columns";
    // IndexOf maps an id to its index. Draw below takes the index, not the id.
    ASSERT_EQ(list.IndexOf(7), 0);
    EXPECT_EQ(list.IndexOf(8), -1);

    Canvas canvas(20, 20);
    canvas.Fill(0xFF000000);
    {
        gp::Graphics g(canvas.dc);
        // There is no index 1, so nothing is drawn.
        EXPECT_FALSE(list.Draw(g, 1, CRect(0, 0, 20, 20)));
        // With no draw size set, the third frame (blue) fills the whole 10 x 10 rect, as (5, 5)
        // shows.
        EXPECT_TRUE(list.Draw(g, 0, CRect(0, 0, 10, 10), 2)); // the whole rect, third frame
        list.SetDrawSize(CSize(4, 4));
        // A 4 x 4 draw size centred in (10, 10)-(20, 20) covers (13, 13)-(17, 17). So (14, 14) is
        // red and (11, 11) stays black.
        EXPECT_TRUE(list.Draw(g, 0, CRect(10, 10, 20, 20), 9)); // centred 4 x 4, frame 0 for an unknown state
    }
    EXPECT_EQ(canvas.At(5, 5), 0xFF0000FFu);
    EXPECT_EQ(canvas.At(14, 14), 0xFFFF0000u);
    EXPECT_EQ(canvas.At(11, 11), 0xFF000000u) << "outside the draw size";
    // Removing the only entry leaves the list empty.
    EXPECT_TRUE(list.Remove(7));
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
} // namespace TarnUI::test
