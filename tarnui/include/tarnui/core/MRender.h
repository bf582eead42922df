#pragma once

#include "tarnui/platform/CRect.h"
#include "tarnui/platform/CString.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"

#include <memory>

namespace TarnUI {

// Stateless drawing helpers shared by every control.
class TARN_API MRender {
public:
    // Nine-grid: the source rectangle and the destination are cut by `border` on every side;
    // corners keep their size, edges stretch along themselves, the centre both ways.
    static void DrawImageFrame(tarn::gp::Graphics& g, tarn::gp::Image* image, const tarn::CRect& dest, int sx, int sy,
                               int sw, int sh, int border);
    static void DrawImageFrameMID(tarn::gp::Graphics& g, tarn::gp::Image* image, const tarn::CRect& dest, int sx,
                                  int sy, int sw, int sh, int left, int top, int right, int bottom);
    // `r` divides the size: the corner ellipse has radii w / r / 2 and h / r / 2 (both the smaller
    // when they differ by more than 10); r <= 0 gives square corners.
    static void DrawRoundRectange(tarn::gp::Graphics& g, float x, float y, float w, float h, float r,
                                  tarn::gp::Color pen, float penWidth, bool fill, tarn::gp::Color fillColour);
    // Filled, with circular corners of radius r.
    static void DrawRoundRectange(tarn::gp::Graphics& g, float x, float y, float w, float h, float r,
                                  tarn::gp::Color colour);
    // Copies src onto dst row by row (column by column) with a constant alpha that loses a% at
    // the top (left) and b% at the bottom (right); answers the last alpha used, 255 for none.
    static int DrawVerticalTransition(tarn::HDC dst, tarn::HDC src, const tarn::CRect& dstRect, const tarn::CRect& srcRect,
                                      int a, int b);
    static int DrawHorizontalTransition(tarn::HDC dst, tarn::HDC src, const tarn::CRect& dstRect,
                                        const tarn::CRect& srcRect, int a, int b);
    // Both ways at once: each pixel's alpha is the product of its column's and its row's ramp
    // (a% lost at the top-left, b% at the bottom-right). Answers the bottom-right pixel's alpha,
    // 255 when nothing is drawn.
    static int DrawRightBottomTransition(tarn::HDC dst, tarn::HDC src, const tarn::CRect& dstRect,
                                         const tarn::CRect& srcRect, int a, int b);
    // Fills the rect line by line from `from` to `to` (top to bottom, or left to right), both
    // end colours exact.
    static void DrawGradient(tarn::HDC dc, const tarn::CRect& rect, tarn::COLORREF from, tarn::COLORREF to,
                             bool vertical);
    // The outline of the rect (its right and bottom edges inside it) in a pen of that width.
    static void DrawRectangle(tarn::gp::Graphics& g, const tarn::CRect& rect, tarn::gp::Color pen,
                              float penWidth = 1);
    // Writes the bitmap as a 32-bit BMP file; false when the bitmap or the file is unusable.
    static bool SaveBitmapToFile(tarn::HBITMAP bitmap, const tarn::CString& path);
    // A 32-bit DIB section of w x h; its pixels through `bits`.
    static tarn::HBITMAP CreateARGB32Bitmap(tarn::HDC dc, int w, int h, unsigned char** bits);
    static tarn::HDC CreateCompatibleDC(tarn::HDC dc);
    static tarn::HBITMAP CreateCompatibleBitmap(tarn::HDC dc, int w, int h);
    static bool BitBlt(tarn::HDC dst, int x, int y, int w, int h, tarn::HDC src, int sx, int sy,
                       tarn::DWORD rop = tarn::SRCCOPY);
    static void FillSolidRect(tarn::HDC dc, const tarn::RECT* rect, tarn::COLORREF colour);
    static void FillSolidRect(tarn::HDC dc, int x, int y, int w, int h, tarn::COLORREF colour);
    // Nothing for a colour of alpha 0; otherwise blends it over the rect.
    static void DrawColor(tarn::HDC dc, const tarn::RECT& rect, tarn::gp::ARGB colour);
    static void DrawTextW(tarn::HDC dc, tarn::CRect& rect, const wchar_t* text, tarn::COLORREF colour,
                          tarn::HFONT font, unsigned format);
    // Size of a text laid out as a path: width rounded up; height = line height + 4 when that has a
    // fraction, + 1 otherwise.
    static tarn::CSize GetTextBounds(const tarn::gp::Font& font, const tarn::gp::StringFormat& format,
                                     const tarn::CString& text);
    static tarn::CSize GetTextBounds(const tarn::gp::Font& font, const tarn::CString& text);
    static tarn::CSize GetTextBounds(const tarn::gp::FontFamily* family, float size, int style,
                                     const tarn::CString& text);
    static tarn::CPoint GetOriginPoint(int width, int height, int contentWidth, int contentHeight, unsigned hAlign,
                                       unsigned vAlign);
    // Includes the box's top-left, and 2 more on y.
    static tarn::CPoint GetOriginPoint(tarn::CRect box, int contentWidth, int contentHeight, unsigned hAlign,
                                       unsigned vAlign);
    // Pure black becomes red 1, so a later pass that restores alpha can tell it from nothing.
    static void CheckAlphaColor(tarn::COLORREF& colour);

    // Picture loaders; null on failure.
    static std::unique_ptr<tarn::gp::Image> LoadImageFromFile(const tarn::CString& path);
    static std::unique_ptr<tarn::gp::Image> LoadImageFromIDResource(unsigned id, const tarn::CString& type,
                                                                    tarn::HINSTANCE module);
    // The icon a file manager shows for the file: an icon file's own icon, a PNG picture as
    // its icon; null for other files and for files that cannot be read. The caller destroys it.
    static tarn::HICON LoadIconFromFile(const tarn::CString& path);

private:
    // The constant alpha of line i of n in a transition losing a% at its start and b% at its end.
    static int RampAlpha(int i, int n, int a, int b);
    static int Transition(tarn::HDC dst, tarn::HDC src, const tarn::CRect& dstRect, const tarn::CRect& srcRect, int a,
                          int b, bool vertical);
};

} // namespace TarnUI
