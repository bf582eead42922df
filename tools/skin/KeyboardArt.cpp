/*
 * Draws keyboard pictures from key rectangles alone. DrawKeyboard fills a rounded, gradient case
 * with a faint inner border, then hands each key that has a positive width and height to Cap. Cap
 * paints a darker skirt, then a raised face inset on it, then the caption centred on that face.
 * The caption's size comes from its code-point count and is shrunk in proportion when the text is
 * wider than the face allows.
 */
#include "tools/skin/KeyboardArt.h"

#include "tools/skin/Theme.h"
#include "tools/skin/Typeface.h"

#include <algorithm>

namespace corvane::skin {

namespace {

using namespace theme;

const Rgba kCaseTop = Rgba::Hex(0x16191E);
const Rgba kCaseBottom = Rgba::Hex(0x0D0F12);
const Rgba kSkirt = Rgba::Hex(0x1A1E24);
const Rgba kFaceTop = Rgba::Hex(0x30363F);
const Rgba kFaceBottom = Rgba::Hex(0x262B33);
const Rgba kLegend = Rgba::Hex(0xD3D8DE);

size_t Glyphs(const std::string& utf8)
{
    // Counts UTF-8 code points by skipping continuation bytes, which have the form 10xxxxxx, so
    // "é" (two bytes) counts as one and still gets the large 13-point legend.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void Cap(cairo_t* cr, const KeyCap& key, const Typeface& font)
{
    const double x = key.x, y = key.y, w = key.width, h = key.height;
    Panel(cr, x, y, w, h, 5, kSkirt, Rgba::Hex(0x2A3038));
    // The top face sits up and back on the skirt, as a sculpted cap seen from above.
    const double fx = x + 3, fy = y + 2, fw = w - 6, fh = h - 7;
    RoundedRect(cr, fx, fy, fw, fh, 4);
    VerticalGradient(cr, fy, fy + fh, kFaceTop, kFaceBottom);
    cairo_move_to(cr, fx + 3, fy + 0.5);
    cairo_line_to(cr, fx + fw - 3, fy + 0.5);
    SetColour(cr, White.WithAlpha(0.08));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    if (key.caption.empty())
        return;
    // Worked example: "Esc" has three code points, so it starts at 10.5. On a 40-wide cap the face
    // is 34 and the room is 28. If the text measures 35, the size becomes 10.5*28/35 = 8.4, and it
    // never goes below 7.
    double size = Glyphs(key.caption) <= 2 ? 13 : 10.5;
    font.Use(cr, size);
    const double room = fw - 6;
    const double width = font.TextWidth(cr, key.caption);
    if (width > room) {
        size = std::max(7.0, size * room / width);
        font.Use(cr, size);
    }
    SetColour(cr, kLegend);
    font.DrawCentred(cr, key.caption, fx, fy, fw, fh);
}

} // namespace

Surface DrawKeyboard(int width, int height, const std::vector<KeyCap>& keys, const Typeface& font)
{
    Surface s(width, height);
    cairo_t* cr = s.cr();
    RoundedRect(cr, 0, 0, width, height, 8);
    VerticalGradient(cr, 0, height, kCaseTop, kCaseBottom);
    RoundedRect(cr, 0.5, 0.5, width - 1, height - 1, 7.5);
    SetColour(cr, LineFaint);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (const KeyCap& key : keys) {
        // Keys with a zero or negative width or height get no cap, so such entries in a layout
        // leave only the case showing there.
        if (key.width > 0 && key.height > 0)
            Cap(cr, key, font);
    }
    return s;
}

} // namespace corvane::skin
