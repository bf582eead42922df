#include "tarnui/core/MRender.h"

#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <cmath>

namespace TarnUI {

using namespace tarn;

void MRender::DrawImageFrame(gp::Graphics& g, gp::Image* image, const CRect& dest, int sx, int sy, int sw, int sh,
                             int border)
{
    DrawImageFrameMID(g, image, dest, sx, sy, sw, sh, border, border, border, border);
}

void MRender::DrawImageFrameMID(gp::Graphics& g, gp::Image* image, const CRect& dest, int sx, int sy, int sw, int sh,
                                int left, int top, int right, int bottom)
{
    if (!image)
        return;
    const int l = dest.left;
    const int t = dest.top;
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
    const float dx = 2 * rx;
    const float dy = 2 * ry;
    path.AddLine(x + rx, y, x + w - rx, y);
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
    RoundPath(path, x, y, w, h, r, r);
    gp::SolidBrush brush(colour);
    g.FillPath(&brush, &path);
}

int MRender::Transition(HDC dst, HDC src, const CRect& dstRect, const CRect& srcRect, int a, int b, bool vertical)
{
    const int n = vertical ? dstRect.Height() : dstRect.Width();
    const int srcN = vertical ? srcRect.Height() : srcRect.Width();
    if (n <= 0 || srcN <= 0)
        return 255;
    const int e = 255 - std::min(a, b) * 255 / 100;
    const int f = (100 - std::max(a, b)) * 255 / 100;
    const double step = static_cast<double>(e - f) / n;
    int alpha = 255;
    for (int i = 0; i < n; ++i) {
        const double v = a < b ? e - i * step : f + i * step;
        alpha = static_cast<int>(static_cast<long long>(v) & 0xFF);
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
    return alpha;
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
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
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
    if ((colour >> 24) == 0)
        return;
    gp::Graphics g(dc);
    gp::SolidBrush brush{gp::Color(colour)};
    g.FillRectangle(&brush, gp::Rect{rect.left, rect.top, rect.Width(), rect.Height()});
}

void MRender::DrawTextW(HDC dc, CRect& rect, const wchar_t* text, COLORREF colour, HFONT font, unsigned format)
{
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
    path.AddString(text.GetString(), -1, &font.Family(), font.GetStyle(), font.PixelSize(), gp::RectF(0, 0, 0, 0),
                   &format);
    gp::RectF bounds;
    path.GetBounds(&bounds);
    const float line = font.GetHeight();
    const int height = static_cast<int>(line) + (line != std::floor(line) ? 4 : 1);
    return {static_cast<int>(std::ceil(bounds.Width)), height};
}

CSize MRender::GetTextBounds(const gp::Font& font, const CString& text)
{
    gp::StringFormat format(gp::StringFormatFlagsNoWrap);
    format.SetAlignment(gp::StringAlignmentNear);
    return GetTextBounds(font, format, text);
}

CSize MRender::GetTextBounds(const gp::FontFamily* family, float size, int style, const CString& text)
{
    if (!family)
        return {};
    gp::Font font(family, size, style, gp::UnitPixel);
    return GetTextBounds(font, text);
}

CPoint MRender::GetOriginPoint(int width, int height, int contentWidth, int contentHeight, unsigned hAlign,
                               unsigned vAlign)
{
    CPoint p;
    if (hAlign == 1)
        p.x = (width - contentWidth) / 2;
    else if (hAlign == 2)
        p.x = width - contentWidth;
    if (vAlign == 4)
        p.y = (height - contentHeight) / 2;
    else if (vAlign == 8)
        p.y = height - contentHeight;
    return p;
}

CPoint MRender::GetOriginPoint(CRect box, int contentWidth, int contentHeight, unsigned hAlign, unsigned vAlign)
{
    CPoint p = GetOriginPoint(box.Width(), box.Height(), contentWidth, contentHeight, hAlign, vAlign);
    return {p.x + box.left, p.y + box.top + 2};
}

void MRender::CheckAlphaColor(COLORREF& colour)
{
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

} // namespace TarnUI
