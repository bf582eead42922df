/*
 * Checks how the GDI layer lays out and draws text, and how the GDI+ wrappers measure, render and
 * load fonts. It does so by reading back Surface pixels and the rectangles and metrics the calls
 * return. The GdiText fixture selects a 14-pixel em-height font into its surface's DC before each
 * test and restores the stock font before deleting it in TearDown. The GDI+ and metrics tests
 * build their own surfaces and fonts after REQUIRE_TEST_FONT. A pixel counts as ink whenever its
 * top byte, the alpha, is non-zero.
 */
#include "tarnui/platform/gdi/tests/GdiFixture.h"

#include <cwchar>

namespace tarn::test {
namespace {

// Builds a font whose em, not its whole cell, is height pixels: a negative lfHeight asks for the
// character height, as the metrics test below checks. At most LF_FACESIZE - 1 characters of the
// face name are copied.
HFONT MakeFont(const wchar_t* face, int height)
{
    LOGFONTW lf;
    lf.lfHeight = -height;
    lf.lfWeight = FW_NORMAL;
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

// The leftmost and rightmost inked columns of a box.
std::pair<int, int> InkColumns(const Surface& s, RECT r)
{
    int left = -1, right = -1;
    // Scans column by column from the left. The first inked pixel in a column records it and
    // breaks to the next column, so right ends at the last column holding any ink. Both stay -1
    // for a blank box, which callers check through left >= 0.
    for (int x = r.left; x < r.right; ++x) {
        for (int y = r.top; y < r.bottom; ++y) {
            if (s.At(x, y) >> 24) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    return {left, right};
}

class GdiText : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TEST_FONT();
        // GDI substitutes: a misspelt family still draws.
        font = MakeFont(L"Arail", 14);
        // The font stays selected for every test; TearDown reselects the stock font before
        // deleting this one, so the DC is not left holding a deleted font.
        SelectObject(s.dc, font);
        // A transparent background leaves the cells around the glyphs untouched, so the ink
        // counted below comes from glyph pixels.
        SetBkMode(s.dc, TRANSPARENT);
        SetTextColor(s.dc, RGB(0, 0, 0));
    }
    void TearDown() override
    {
        SelectObject(s.dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
    Surface s{200, 60};
    HFONT font = nullptr;
};

TEST_F(GdiText, EllipsisKeepsALongTextInsideItsBox)
{
    const wchar_t* text = L"A long text that cannot fit into the narrow box at all";
    RECT wide(0, 0, 2000, 30);
    // DT_CALCRECT only measures: wide shrinks to the text's extent and the return value is the
    // line height. This proves the text is wider than the 120-pixel box before it is drawn there.
    const int h = DrawTextW(s.dc, text, -1, &wide, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_GT(h, 10);
    EXPECT_GT(wide.Width(), 120);

    RECT box(10, 0, 130, 30);
    // The box covers columns 10 to 129; DT_WORD_ELLIPSIS replaces the end of the text with an
    // ellipsis so that it ends inside the box.
    DrawTextW(s.dc, text, -1, &box, DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
    // Scanning the whole surface rather than the box catches any ink spilling past either edge.
    auto [left, right] = InkColumns(s, RECT(0, 0, 200, 60));
    EXPECT_GE(left, 10);
    EXPECT_LT(right, 130);
    // Shortened, not cut: the ellipsis sits near the end of the box.
    EXPECT_GT(right, 110);
}

TEST_F(GdiText, CentredSingleLineAndWordBreak)
{
    RECT box(0, 0, 200, 60);
    DrawTextW(s.dc, L"Mid", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    auto [left, right] = InkColumns(s, box);
    ASSERT_GE(left, 0);
    // The midpoint of the inked columns must lie within 3 pixels of x = 100, the box's centre.
    // DT_VCENTER must leave the top and bottom 15 rows blank.
    EXPECT_NEAR((left + right) / 2.0, 100, 3);
    EXPECT_EQ(s.Inked(RECT(0, 0, 200, 15)), 0);
    EXPECT_EQ(s.Inked(RECT(0, 45, 200, 60)), 0);

    // Zero-height boxes: with DT_WORDBREAK, DT_CALCRECT keeps the 80-pixel width and grows the
    // height to fit the wrapped lines.
    RECT one(0, 0, 80, 0);
    RECT two(0, 0, 80, 0);
    const int single = DrawTextW(s.dc, L"word", -1, &one, DT_CALCRECT | DT_WORDBREAK);
    const int wrapped = DrawTextW(s.dc, L"word word word word", -1, &two, DT_CALCRECT | DT_WORDBREAK);
    // The four words are expected to need at least two lines in 80 pixels, and no line may widen
    // the box.
    EXPECT_GE(wrapped, 2 * single);
    EXPECT_LE(two.Width(), 80);
}

TEST_F(GdiText, OpaqueFillAndPrefix)
{
    SetBkColor(s.dc, RGB(0, 0, 255));
    RECT fill(0, 0, 20, 10);
    // ETO_OPAQUE with an empty string only fills the rectangle with the background colour. The
    // fill covers x 0 to 19 and y 0 to 9, so pixel (20, 9) keeps its black.
    ASSERT_TRUE(ExtTextOutW(s.dc, 0, 0, ETO_OPAQUE, &fill, L"", 0, nullptr));
    EXPECT_EQ(GetPixel(s.dc, 19, 9), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(s.dc, 20, 9), RGB(0, 0, 0));
    // Without a rectangle there is nothing to fill, and the call must report failure.
    EXPECT_FALSE(ExtTextOutW(s.dc, 0, 0, ETO_OPAQUE, nullptr, L"", 0, nullptr));

    RECT a(0, 0, 500, 0);
    RECT b(0, 0, 500, 0);
    // Without DT_NOPREFIX, && measures as one literal ampersand, while a single & only marks an
    // underline and adds no width, so a comes out wider than b.
    DrawTextW(s.dc, L"&&Save", -1, &a, DT_CALCRECT | DT_SINGLELINE);
    DrawTextW(s.dc, L"&Save", -1, &b, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(a.Width(), b.Width());
}

TEST(GdiPlusText, DrawnOnlyWhenTheFamilyExists)
{
    REQUIRE_TEST_FONT();
    // The first family name must be absent. FromName gives null for it, a Font built on it reports
    // IsAvailable false, and DrawString fails with FontFamilyNotFound without touching a pixel.
    EXPECT_EQ(gp::FontFamily::FromName(L"SourceHanSansCN-Regular"), nullptr);
    auto family = gp::FontFamily::FromName(L"Open Sans");
    ASSERT_NE(family, nullptr);

    Surface s(120, 30);
    gp::Graphics g(s.dc);
    g.SetTextRenderingHint(gp::TextRenderingHintClearTypeGridFit);
    gp::SolidBrush brush(gp::Color(255, 0, 0, 0));
    gp::FontFamily missing(L"SourceHanSansCN-Regular");
    gp::Font none(&missing, 14);
    EXPECT_FALSE(none.IsAvailable());
    EXPECT_EQ(g.DrawString(L"Text", -1, &none, gp::RectF(0, 0, 120, 30), nullptr, &brush), gp::FontFamilyNotFound);
    EXPECT_EQ(s.Inked(RECT(0, 0, 120, 30)), 0);

    gp::Font font(family.get(), 14);
    gp::StringFormat format;
    format.SetAlignment(gp::StringAlignmentCenter);
    format.SetLineAlignment(gp::StringAlignmentCenter);
    EXPECT_EQ(g.DrawString(L"Text", -1, &font, gp::RectF(0, 0, 120, 30), &format, &brush), gp::Ok);
    // Centred both ways in the 120 by 30 layout, the word sits around (60, 15). The middle box
    // therefore holds more than 10 inked pixels and the leftmost 30 columns hold none.
    EXPECT_GT(s.Inked(RECT(45, 5, 75, 25)), 10);
    EXPECT_EQ(s.Inked(RECT(0, 0, 30, 30)), 0);
    // Grayscale anti-aliasing: partly covered pixels, and no colour fringes.
    bool partial = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            const uint32_t p = s.At(x, y);
            partial = partial || ((p >> 24) > 0 && (p >> 24) < 255);
            // With a black brush every pixel must keep zero colour bits, so coverage shows in
            // alpha alone.
            EXPECT_EQ(p & 0xFFFFFF, 0u);
        }
    EXPECT_TRUE(partial);
}

TEST(GdiPlusText, TrailingSpacesAndMeasures)
{
    REQUIRE_TEST_FONT();
    Surface s(10, 10);
    gp::Graphics g(s.dc);
    gp::Font font(L"Open Sans", 14);
    ASSERT_TRUE(font.IsAvailable());
    gp::RectF plain, spaced, counted;
    gp::StringFormat keep(gp::StringFormatFlagsMeasureTrailingSpaces);
    // An empty layout rectangle measures without wrapping. By default trailing spaces are ignored,
    // so "ab" and "ab   " measure equal, while the keep format counts them.
    g.MeasureString(L"ab", -1, &font, gp::RectF(), nullptr, &plain);
    g.MeasureString(L"ab   ", -1, &font, gp::RectF(), nullptr, &spaced);
    g.MeasureString(L"ab   ", -1, &font, gp::RectF(), &keep, &counted);
    EXPECT_FLOAT_EQ(plain.Width, spaced.Width);
    EXPECT_GT(counted.Width, plain.Width);
    // A 14-unit em must give a line height strictly between 14 and 24.
    EXPECT_GT(font.GetHeight(), 14.0f);
    EXPECT_LT(font.GetHeight(), 24.0f);

    gp::GraphicsPath path;
    gp::FontFamily family(L"Open Sans");
    // AddString turns the text into outlines using style 0 and em size 14; its bounds are only
    // checked against a loose range.
    ASSERT_EQ(path.AddString(L"Wide text", -1, &family, 0, 14, gp::RectF(), nullptr), gp::Ok);
    gp::RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_GT(bounds.Width, 40);
    EXPECT_LE(bounds.Width, counted.Width * 4);
}

TEST(GdiPlusText, PrivateFontFromMemoryCarriesItsWeight)
{
    REQUIRE_TEST_FONT();
    FILE* f = std::fopen("/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf", "rb");
    ASSERT_NE(f, nullptr);
    // Reads up to 300000 bytes, then trims the buffer to the count fread returned.
    std::vector<char> bytes(300000);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    gp::PrivateFontCollection fonts;
    ASSERT_EQ(fonts.AddMemoryFont(bytes.data(), static_cast<int>(bytes.size())), gp::Ok);
    gp::FontFamily first;
    int found = 0;
    // Asks for one family only; found reports how many were written.
    fonts.GetFamilies(1, &first, &found);
    ASSERT_EQ(found, 1);
    EXPECT_TRUE(first.IsAvailable());
    EXPECT_EQ(first.FaceWeight(), 600);
    // A missing file fails with FileNotFound, and ten bytes that are not font data fail with
    // InvalidParameter.
    EXPECT_EQ(fonts.AddFontFile(L"/nonexistent/font.ttf"), gp::FileNotFound);
    EXPECT_EQ(fonts.AddMemoryFont("not a font", 10), gp::InvalidParameter);
}

} // namespace
} // namespace tarn::test

namespace tarn::test {
namespace {

TEST(GdiTextMetrics, PositiveHeightIsTheCellNegativeTheEm)
{
    REQUIRE_TEST_FONT();
    Surface s(10, 10);
    // Each height builds two fonts. A positive lfHeight asks for the cell height (ascent plus
    // descent), a negative one for the em. Both fonts are deselected and deleted before the
    // expectations run.
    for (int height : {12, 20, 33}) {
        LOGFONTW lf;
        lf.lfHeight = height;
        std::wcsncpy(lf.lfFaceName, L"Open Sans", LF_FACESIZE - 1);
        HFONT cell = CreateFontIndirectW(&lf);
        lf.lfHeight = -height;
        HFONT em = CreateFontIndirectW(&lf);
        TEXTMETRICW byCell;
        TEXTMETRICW byEm;
        HGDIOBJ old = SelectObject(s.dc, cell);
        ASSERT_TRUE(GetTextMetricsW(s.dc, &byCell));
        SIZE line;
        // The height of a text extent is expected to equal the cell height, whatever the
        // characters.
        GetTextExtentPoint32W(s.dc, L"\u011E\u0130g", 3, &line);
        SelectObject(s.dc, em);
        ASSERT_TRUE(GetTextMetricsW(s.dc, &byEm));
        SelectObject(s.dc, old);
        DeleteObject(cell);
        DeleteObject(em);
        EXPECT_NEAR(byCell.tmHeight, height, 1) << height;
        EXPECT_EQ(byCell.tmHeight, byCell.tmAscent + byCell.tmDescent);
        EXPECT_NEAR(line.cy, byCell.tmHeight, 1) << "a line is one cell high";
        // Open Sans's cell is about 1.36 em: the em-sized font is that much taller.
        EXPECT_GT(byEm.tmHeight, height * 5 / 4) << height;
        // Internal leading is the part of the cell above the em, so it equals tmHeight minus the
        // requested em. For example, at 20 a cell of 27 leaves a leading of 7.
        EXPECT_NEAR(byEm.tmInternalLeading, byEm.tmHeight - height, 1) << height;
        EXPECT_GT(byCell.tmAveCharWidth, 0);
    }
}

TEST(GdiTextMetrics, PartialExtentsAndWhatFits)
{
    REQUIRE_TEST_FONT();
    Surface s(10, 10);
    HFONT font = MakeFont(L"Open Sans", 16);
    HGDIOBJ old = SelectObject(s.dc, font);
    const std::wstring text = L"\u015Fi\u015F \u00E7\u0131\u011F";
    std::vector<int> partial(text.size());
    SIZE whole;
    int fit = -1;
    // A maximum extent of 0 makes fit 0, yet partial still receives the width up to and including
    // each character. The last entry equals the whole string's width.
    ASSERT_TRUE(GetTextExtentExPointW(s.dc, text.c_str(), static_cast<int>(text.size()), 0, &fit, partial.data(), &whole));
    EXPECT_EQ(fit, 0);
    EXPECT_EQ(partial.back(), whole.cx);
    // Each character is expected to add width, so the widths rise strictly.
    for (size_t i = 1; i < partial.size(); ++i)
        EXPECT_GT(partial[i], partial[i - 1]) << i;
    for (int n = 1; n <= static_cast<int>(text.size()); ++n) {
        SIZE prefix;
        GetTextExtentPoint32W(s.dc, text.c_str(), n, &prefix);
        EXPECT_NEAR(partial[static_cast<size_t>(n - 1)], prefix.cx, 1) << n;
        // Using the width of the first n characters as the limit must fit exactly n: the limit
        // admits the nth character, and the next one would go past it.
        ASSERT_TRUE(GetTextExtentExPointW(s.dc, text.c_str(), static_cast<int>(text.size()), partial[static_cast<size_t>(n - 1)],
                                          &fit, nullptr, nullptr));
        EXPECT_EQ(fit, n);
    }
    SIZE empty;
    // Empty text fits nothing and has zero width, but still reports a line height.
    ASSERT_TRUE(GetTextExtentExPointW(s.dc, L"", 0, 100, &fit, nullptr, &empty));
    EXPECT_EQ(fit, 0);
    EXPECT_EQ(empty.cx, 0);
    EXPECT_GT(empty.cy, 0);
    SelectObject(s.dc, old);
    DeleteObject(font);
}

} // namespace
} // namespace tarn::test
