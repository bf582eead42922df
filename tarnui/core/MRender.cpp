/*
 * Static drawing helpers over GDI+ (gp) and GDI: nine-slice image frames, rounded rectangles,
 * gradient fills, alpha transitions from one DC onto another, text measurement and alignment, and
 * loading and saving of images, icons and bitmaps. All three transitions share RampAlpha, which
 * turns two percentages into a linear alpha ramp. DrawRightBottomTransition and SaveBitmapToFile
 * both work through a 32-bit DIB section from CreateARGB32Bitmap. They select it into a memory DC,
 * draw into it, flush GDI before reading its bits, then restore the old selection and delete the
 * GDI objects. DrawTextW restores the DC state it changes.
 */
#include "tarnui/core/MRender.h"

#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace TarnUI {

using namespace tarn;

void MRender::DrawImageFrame(gp::Graphics& g, gp::Image* image, const CRect& dest, int sx, int sy, int sw, int sh,
                             int border)
{
    // All four borders take the same width.
    DrawImageFrameMID(g, image, dest, sx, sy, sw, sh, border, border, border, border);
}

void MRender::DrawImageFrameMID(gp::Graphics& g, gp::Image* image, const CRect& dest, int sx, int sy, int sw, int sh,
                                int left, int top, int right, int bottom)
{
    if (!image)
        return;
    const int l = dest.left;
    const int t = dest.top;
    // Nine-slice: corners are copied at source size, edges stretch along one axis and the centre
    // stretches both ways. Example: a 30x30 source with 10-pixel borders into a 100x50 dest gives
    // midW 80 and midH 30, so the 10x10 top edge stretches to 80x10.
    const int midW = dest.Width() - left - right;
    const int midH = dest.Height() - top - bottom;
    const int srcMidW = sw - left - right;
    const int srcMidH = sh - top - bottom;
    const int r = dest.right - right;
    const int b = dest.bottom - bottom;
    const int sr = sx + sw - right;
    const int sb = sy + sh - bottom;
    struct Piece {
        int x, y, w, h, px, py, pw, ph;
    };
    // Corners and edges in the order they are drawn: top-left, left, bottom-left, top, top-right,
    // right, bottom-right, bottom, centre.
    const Piece pieces[] = {
        {l, t, left, top, sx, sy, left, top},
        {l, t + top, left, midH, sx, sy + top, left, srcMidH},
        {l, b, left, bottom, sx, sb, left, bottom},
        {l + left, t, midW, top, sx + left, sy, srcMidW, top},
        {r, t, right, top, sr, sy, right, top},
        {r, t + top, right, midH, sr, sy + top, right, srcMidH},
        {r, b, right, bottom, sr, sb, right, bottom},
        {l + left, b, midW, bottom, sx + left, sb, srcMidW, bottom},
        {l + left, t + top, midW, midH, sx + left, sy + top, srcMidW, srcMidH},
    };
    for (const Piece& p : pieces) {
        // Pieces with no size are skipped. A dest narrower than left + right loses its middle
        // column while the corners are still drawn, and those corners may overlap.
        if (p.w <= 0 || p.h <= 0 || p.pw <= 0 || p.ph <= 0)
            continue;
        g.DrawImage(image, gp::Rect{p.x, p.y, p.w, p.h}, p.px, p.py, p.pw, p.ph, gp::UnitPixel);
    }
}

namespace {

// The outline of a rectangle with elliptic corners of radii rx and ry, clockwise from the end of
// the top-left corner; square when either radius is not positive.
void RoundPath(gp::GraphicsPath& path, float x, float y, float w, float h, float rx, float ry)
{
    if (rx <= 0 || ry <= 0) {
        path.AddRectangle(gp::RectF(x, y, w, h));
        return;
    }
    // Each arc takes the bounding box of a whole ellipse, so the box is twice the radius on each
    // side.
    const float dx = 2 * rx;
    const float dy = 2 * ry;
    path.AddLine(x + rx, y, x + w - rx, y);
    // GDI+ angles run clockwise from the positive x axis, so 270 to 360 is the top-right corner;
    // the other arcs follow at 0, 90 and 180.
    path.AddArc(x + w - dx, y, dx, dy, 270, 90);
    path.AddLine(x + w, y + ry, x + w, y + h - ry);
    path.AddArc(x + w - dx, y + h - dy, dx, dy, 0, 90);
    path.AddLine(x + w - rx, y + h, x + rx, y + h);
    path.AddArc(x, y + h - dy, dx, dy, 90, 90);
    path.AddLine(x, y + h - ry, x, y + ry);
    path.AddArc(x, y, dx, dy, 180, 90);
    path.CloseFigure();
}

} // namespace

void MRender::DrawRoundRectange(gp::Graphics& g, float x, float y, float w, float h, float r, gp::Color pen,
                                float penWidth, bool fill, gp::Color fillColour)
{
    float rx = 0;
    float ry = 0;
    // Here r is a divisor, not a radius: rx = w / (2r). Example: w 200, h 40, r 4 gives rx 25 and
    // ry 5. These differ by more than 10, so both become 5.
    if (r > 0) {
        rx = w / r * 0.5f;
        ry = h / r * 0.5f;
        if (std::fabs(rx - ry) > 10) {
            rx = std::min(rx, ry);
            ry = rx;
        }
    }
    gp::GraphicsPath path;
    RoundPath(path, x, y, w, h, rx, ry);
    // The fill goes first so that the outline lies on top of it.
    if (fill) {
        gp::SolidBrush brush(fillColour);
        g.FillPath(&brush, &path);
    }
    gp::Pen outline(pen, penWidth);
    g.DrawPath(&outline, &path);
}

void MRender::DrawRoundRectange(gp::Graphics& g, float x, float y, float w, float h, float r, gp::Color colour)
{
    gp::GraphicsPath path;
    // This overload uses r directly as both radii and only fills.
    RoundPath(path, x, y, w, h, r, r);
    gp::SolidBrush brush(colour);
    g.FillPath(&brush, &path);
}

namespace {

// A 32-bit top-down BMP of w x h pixels, rows `stride` bytes apart.
bool WriteBmp(const CString& path, const unsigned char* pixels, int w, int h, long stride)
{
    // Each pixel takes 4 bytes; a 10x2 picture takes 80.
    const uint32_t imageSize = static_cast<uint32_t>(w) * static_cast<uint32_t>(h) * 4;
    std::vector<unsigned char> file;
    const auto put = [&file](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // A 14-byte file header comes first, then a 40-byte info header, so the pixel data starts at
    // offset 54.
    file.push_back('B');
    file.push_back('M');
    put(14 + 40 + imageSize, 4);
    // Reserved field.
    put(0, 4);
    put(14 + 40, 4);
    // Size of the info header.
    put(40, 4);
    put(static_cast<uint32_t>(w), 4);
    put(static_cast<uint32_t>(-h), 4); // negative: rows run top-down, as the pixels do
    // One plane and 32 bits per pixel.
    put(1, 2);
    put(32, 2);
    put(0, 4); // BI_RGB
    put(imageSize, 4);
    put(2835, 4); // 72 dpi
    put(2835, 4);
    // Palette counts are zero, since 32-bit pixels have no palette.
    put(0, 4);
    put(0, 4);
    // Only w * 4 bytes are copied from each row, so any padding beyond that in stride is left out.
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        file.insert(file.end(), row, row + static_cast<ptrdiff_t>(w) * 4);
    }
    std::FILE* out = std::fopen(path.ToUtf8().c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Success needs both a full write and a clean close.
    return std::fclose(out) == 0 && written;
}

} // namespace

int MRender::RampAlpha(int i, int n, int a, int b)
{
    // a and b are percentages. Each end of the ramp is 255 * (100 - percent) / 100, and the ramp
    // runs from a's end toward b's end. Example: a 0, b 100, n 10 gives e 255, f 0, step 25.5, and
    // i 4 gives 153.
    const int e = 255 - std::min(a, b) * 255 / 100;
    const int f = (100 - std::max(a, b)) * 255 / 100;
    // Callers pass n > 0. Since the loops stop at i = n - 1, the far end value is never quite
    // reached.
    const double step = static_cast<double>(e - f) / n;
    const double v = a < b ? e - i * step : f + i * step;
    // For percentages in 0..100, v stays within 0..255, so the mask keeps the whole value.
    return static_cast<int>(static_cast<long long>(v) & 0xFF);
}

int MRender::Transition(HDC dst, HDC src, const CRect& dstRect, const CRect& srcRect, int a, int b, bool vertical)
{
    const int n = vertical ? dstRect.Height() : dstRect.Width();
    const int srcN = vertical ? srcRect.Height() : srcRect.Width();
    // An empty destination or source draws nothing and reports full alpha.
    if (n <= 0 || srcN <= 0)
        return 255;
    int alpha = 255;
    // Each iteration blends one line one pixel thick with its own constant alpha.
    for (int i = 0; i < n; ++i) {
        alpha = RampAlpha(i, n, a, b);
        BLENDFUNCTION blend;
        blend.BlendOp = AC_SRC_OVER;
        blend.SourceConstantAlpha = static_cast<BYTE>(alpha);
        const int s = i * srcN / n;
        if (vertical)
            AlphaBlend(dst, dstRect.left, dstRect.top + i, dstRect.Width(), 1, src, srcRect.left, srcRect.top + s,
                       srcRect.Width(), 1, blend);
        else
            AlphaBlend(dst, dstRect.left + i, dstRect.top, 1, dstRect.Height(), src, srcRect.left + s, srcRect.top,
                       1, srcRect.Height(), blend);
    }
    // The result is the alpha of the last line drawn.
    return alpha;
}

int MRender::DrawRightBottomTransition(HDC dst, HDC src, const CRect& dstRect, const CRect& srcRect, int a, int b)
{
    const int w = dstRect.Width();
    const int h = dstRect.Height();
    if (w <= 0 || h <= 0 || srcRect.Width() <= 0 || srcRect.Height() <= 0)
        return 255;
    // The source, scaled to the destination, gets its per-pixel alpha in a scratch picture that
    // is then blended in one go.
    HDC scratch = ::tarn::CreateCompatibleDC(dst);
    unsigned char* bits = nullptr;
    // The source is stretched into a DIB section, so its pixels can be rewritten in memory.
    HBITMAP picture = CreateARGB32Bitmap(scratch, w, h, &bits);
    HGDIOBJ old = SelectObject(scratch, picture);
    StretchBlt(scratch, 0, 0, w, h, src, srcRect.left, srcRect.top, srcRect.Width(), srcRect.Height(), SRCCOPY);
    // GdiFlush makes sure the StretchBlt has finished before the CPU reads bits.
    GdiFlush();
    int alpha = 255;
    auto* px = reinterpret_cast<uint32_t*>(bits);
    // If the DIB section gave no bits, the alpha loop is skipped.
    for (int y = 0; bits && y < h; ++y) {
        const int rowAlpha = RampAlpha(y, h, a, b);
        for (int x = 0; x < w; ++x) {
            // Pixel alpha is the product of the row and column ramps: 255 by 255 stays 255, and
            // 128 by 128 gives 64.
            alpha = rowAlpha * RampAlpha(x, w, a, b) / 255;
            uint32_t& p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            // AC_SRC_ALPHA expects premultiplied colour, so each channel is scaled by the same
            // alpha.
            const auto mul = [alpha](uint32_t c) { return c * static_cast<uint32_t>(alpha) / 255; };
            // The source counts as opaque: its colours are premultiplied by the ramp alone.
            p = static_cast<uint32_t>(alpha) << 24 | mul((p >> 16) & 0xFF) << 16 | mul((p >> 8) & 0xFF) << 8 |
                mul(p & 0xFF);
        }
    }
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    // A constant alpha of 255 leaves only the per-pixel alpha in effect.
    blend.SourceConstantAlpha = 255;
    blend.AlphaFormat = AC_SRC_ALPHA;
    AlphaBlend(dst, dstRect.left, dstRect.top, w, h, scratch, 0, 0, w, h, blend);
    // The bitmap is deselected before it is deleted.
    SelectObject(scratch, old);
    DeleteObject(picture);
    DeleteDC(scratch);
    // The result is the alpha of the last pixel written, or 255 if no pixel was written.
    return alpha;
}

void MRender::DrawGradient(HDC dc, const CRect& rect, COLORREF from, COLORREF to, bool vertical)
{
    const int n = vertical ? rect.Height() : rect.Width();
    for (int i = 0; i < n; ++i) {
        // The ramp reaches `to` exactly on the last line. Example: channel 0 to 255 over 5 lines
        // gives 0, 63, 127, 191, 255. A single line gets `from`.
        const auto mix = [i, n](int p, int q) { return static_cast<BYTE>(n > 1 ? p + (q - p) * i / (n - 1) : p); };
        const COLORREF c = RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
                               mix(GetBValue(from), GetBValue(to)));
        if (vertical)
            FillSolidRect(dc, rect.left, rect.top + i, rect.Width(), 1, c);
        else
            FillSolidRect(dc, rect.left + i, rect.top, 1, rect.Height(), c);
    }
}

void MRender::DrawRectangle(gp::Graphics& g, const CRect& rect, gp::Color pen, float penWidth)
{
    // Strokes are centred on the path: half a pixel in puts a 1-pixel pen exactly on the edge
    // pixels.
    gp::Pen outline(pen, penWidth);
    // For a 1-pixel pen on a rect from 0 to 10, the path runs from 0.5 to 9.5, so the stroke
    // covers pixels 0 through 9.
    const float inset = penWidth / 2;
    g.DrawRectangle(&outline, gp::RectF(static_cast<float>(rect.left) + inset, static_cast<float>(rect.top) + inset,
                                        static_cast<float>(rect.Width()) - penWidth,
                                        static_cast<float>(rect.Height()) - penWidth));
}

bool MRender::SaveBitmapToFile(HBITMAP bitmap, const CString& path)
{
    BITMAP info;
    // A null handle, a failed GetObjectW or an empty bitmap gives false without touching the file.
    if (!bitmap || GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return false;
    const int w = info.bmWidth;
    const int h = info.bmHeight;
    // bmBits is set only for DIB sections. A 32-bit one is written straight from its memory, with
    // bmWidthBytes as the row stride.
    if (info.bmBits && info.bmBitsPixel == 32)
        return WriteBmp(path, static_cast<const unsigned char*>(info.bmBits), w, h, info.bmWidthBytes);
    // Another kind of bitmap is read through a 32-bit copy.
    HDC from = ::tarn::CreateCompatibleDC(nullptr);
    HDC to = ::tarn::CreateCompatibleDC(nullptr);
    unsigned char* bits = nullptr;
    HBITMAP copy = CreateARGB32Bitmap(to, w, h, &bits);
    HGDIOBJ oldFrom = SelectObject(from, bitmap);
    HGDIOBJ oldTo = SelectObject(to, copy);
    ::tarn::BitBlt(to, 0, 0, w, h, from, 0, 0, SRCCOPY);
    // The blit must finish before bits is read.
    GdiFlush();
    const bool written = bits && WriteBmp(path, bits, w, h, w * 4);
    // Selections are restored before the DCs and the copy are deleted.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteObject(copy);
    DeleteDC(from);
    DeleteDC(to);
    return written;
}

int MRender::DrawVerticalTransition(HDC dst, HDC src, const CRect& dstRect, const CRect& srcRect, int a, int b)
{
    return Transition(dst, src, dstRect, srcRect, a, b, true);
}

int MRender::DrawHorizontalTransition(HDC dst, HDC src, const CRect& dstRect, const CRect& srcRect, int a, int b)
{
    return Transition(dst, src, dstRect, srcRect, a, b, false);
}

HBITMAP MRender::CreateARGB32Bitmap(HDC dc, int w, int h, unsigned char** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biWidth = w;
    // A positive height makes a bottom-up DIB: the first row in bits is the bottom line of the
    // picture.
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    // bits may be null when the caller needs only the handle.
    if (bits)
        *bits = static_cast<unsigned char*>(pixels);
    return bitmap;
}

HDC MRender::CreateCompatibleDC(HDC dc)
{
    return ::tarn::CreateCompatibleDC(dc);
}

HBITMAP MRender::CreateCompatibleBitmap(HDC dc, int w, int h)
{
    return ::tarn::CreateCompatibleBitmap(dc, w, h);
}

bool MRender::BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop)
{
    return ::tarn::BitBlt(dst, x, y, w, h, src, sx, sy, rop) != FALSE;
}

void MRender::FillSolidRect(HDC dc, const RECT* rect, COLORREF colour)
{
    if (!rect)
        return;
    // ExtTextOutW with ETO_OPAQUE and an empty string fills rect with the background colour. That
    // colour stays set on the DC afterwards.
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, rect, L"", 0, nullptr);
}

void MRender::FillSolidRect(HDC dc, int x, int y, int w, int h, COLORREF colour)
{
    const RECT r(x, y, x + w, y + h);
    FillSolidRect(dc, &r, colour);
}

void MRender::DrawColor(HDC dc, const RECT& rect, gp::ARGB colour)
{
    // A colour whose alpha byte is 0 draws nothing, so no Graphics is created for it.
    if ((colour >> 24) == 0)
        return;
    gp::Graphics g(dc);
    gp::SolidBrush brush{gp::Color(colour)};
    g.FillRectangle(&brush, gp::Rect{rect.left, rect.top, rect.Width(), rect.Height()});
}

void MRender::DrawTextW(HDC dc, CRect& rect, const wchar_t* text, COLORREF colour, HFONT font, unsigned format)
{
    // Background mode, text colour and font are set, then restored in reverse order after drawing.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, colour);
    HGDIOBJ oldFont = SelectObject(dc, font);
    ::tarn::DrawTextW(dc, text, -1, &rect, format);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

CSize MRender::GetTextBounds(const gp::Font& font, const gp::StringFormat& format, const CString& text)
{
    gp::GraphicsPath path;
    // The width comes from the outline of the string at the font's pixel size, so it measures the
    // drawn glyphs and is rounded up.
    path.AddString(text.GetString(), -1, &font.Family(), font.GetStyle(), font.PixelSize(), gp::RectF(0, 0, 0, 0),
                   &format);
    gp::RectF bounds;
    path.GetBounds(&bounds);
    const float line = font.GetHeight();
    // Height is the line height plus a margin: 15.3 gives 15 + 4 = 19, while 16.0 gives 17.
    const int height = static_cast<int>(line) + (line != std::floor(line) ? 4 : 1);
    return {static_cast<int>(std::ceil(bounds.Width)), height};
}

CSize MRender::GetTextBounds(const gp::Font& font, const CString& text)
{
    // A single unwrapped line, aligned to the start.
    gp::StringFormat format(gp::StringFormatFlagsNoWrap);
    format.SetAlignment(gp::StringAlignmentNear);
    return GetTextBounds(font, format, text);
}

CSize MRender::GetTextBounds(const gp::FontFamily* family, float size, int style, const CString& text)
{
    // A null family gives a size of 0x0.
    if (!family)
        return {};
    gp::Font font(family, size, style, gp::UnitPixel);
    return GetTextBounds(font, text);
}

CPoint MRender::GetOriginPoint(int width, int height, int contentWidth, int contentHeight, unsigned hAlign,
                               unsigned vAlign)
{
    CPoint p;
    // hAlign 1 centres and 2 aligns right; any other value leaves x at 0. Example: width 100 and
    // content 30 centred gives 35. Content wider than the box gives a negative offset.
    if (hAlign == 1)
        p.x = (width - contentWidth) / 2;
    else if (hAlign == 2)
        p.x = width - contentWidth;
    // vAlign 4 centres and 8 aligns to the bottom; any other value leaves y at 0.
    if (vAlign == 4)
        p.y = (height - contentHeight) / 2;
    else if (vAlign == 8)
        p.y = height - contentHeight;
    return p;
}

CPoint MRender::GetOriginPoint(CRect box, int contentWidth, int contentHeight, unsigned hAlign, unsigned vAlign)
{
    CPoint p = GetOriginPoint(box.Width(), box.Height(), contentWidth, contentHeight, hAlign, vAlign);
    // This overload moves the point to the box's corner and adds 2 more pixels downward.
    return {p.x + box.left, p.y + box.top + 2};
}

void MRender::CheckAlphaColor(COLORREF& colour)
{
    // Pure black in the colour bytes becomes RGB(1, 0, 0); the top byte is kept.
    if (GetRValue(colour) == 0 && GetGValue(colour) == 0 && GetBValue(colour) == 0)
        colour = RGB(1, 0, 0) | (colour & 0xFF000000);
}

std::unique_ptr<gp::Image> MRender::LoadImageFromFile(const CString& path)
{
    return gp::Image::FromFile(path.GetString());
}

std::unique_ptr<gp::Image> MRender::LoadImageFromIDResource(unsigned id, const CString& type, HINSTANCE module)
{
    return gp::Image::FromResource(module, id, type.GetString());
}

HICON MRender::LoadIconFromFile(const CString& path)
{
    std::FILE* in = std::fopen(path.ToUtf8().c_str(), "rb");
    if (!in)
        return nullptr;
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    // The whole file is read into memory so its first bytes can be checked.
    for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), in)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(in);
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr unsigned char kIco[] = {0, 0, 1, 0};
    // PNG data is built into an icon straight from the bytes in memory.
    if (bytes.size() >= sizeof(kPng) && std::equal(kPng, kPng + sizeof(kPng), bytes.begin()))
        return CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000, 0, 0, 0);
    if (bytes.size() >= sizeof(kIco) && std::equal(kIco, kIco + sizeof(kIco), bytes.begin()))
        return static_cast<HICON>(LoadImageW(nullptr, path.GetString(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    // Files of any other format, and empty files, give nullptr.
    return nullptr;
}

} // namespace TarnUI
