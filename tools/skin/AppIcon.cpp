/*
 * Draws the product mark with cairo onto any context: bitmaps go through Surface, and SVG goes
 * through a stream that fills a byte vector. DrawMark paints from back to front: an optional
 * rounded tile, a flattened accent glow, the cap's skirt with a lit rim, then its top face. Every
 * measure is a fraction of the size s, so one routine serves every icon size.
 */
#include "tools/skin/AppIcon.h"

#include "tools/skin/Theme.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>

namespace corvane::skin {

namespace {

// Fills the current path with a vertical two-stop gradient; preserve keeps the path so a stroke
// can follow on the same outline.
void Gradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom, bool preserve)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace

void DrawMark(cairo_t* cr, double s, bool tile)
{
    // The outer save and the final restore leave the caller's source, line width and transform as
    // they were.
    cairo_save(cr);
    if (tile) {
        RoundedRect(cr, 0, 0, s, s, s * 0.22);
        Gradient(cr, 0, s, Rgba::Hex(0x1F242B), Rgba::Hex(0x0C0E11), false);
        // The inset never goes below half a pixel and the line width never below one pixel. At 16
        // pixels both sit at those minimums; at 256 both are 4.
        const double inset = std::max(0.5, s / 64);
        RoundedRect(cr, inset, inset, s - 2 * inset, s - 2 * inset, s * 0.22 - inset);
        SetColour(cr, theme::White.WithAlpha(0.09));
        cairo_set_line_width(cr, std::max(1.0, s / 64));
        cairo_stroke(cr);
    }

    // The light spilling from under the key.
    cairo_save(cr);
    cairo_translate(cr, s * 0.5, s * 0.76);
    // Scaling y by 0.32 flattens the radial glow into an ellipse 0.92 s wide and about 0.29 s
    // high, centred near the bottom of the cap.
    cairo_scale(cr, 1, 0.32);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, s * 0.46);
    cairo_pattern_add_color_stop_rgba(glow, 0, theme::Accent.r, theme::Accent.g, theme::Accent.b, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.55, theme::Accent.r, theme::Accent.g, theme::Accent.b, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, theme::Accent.r, theme::Accent.g, theme::Accent.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, s * 0.46, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);

    // The cap's skirt, its rim lit from below, then the top face set up and back on it.
    const double x0 = s * 0.19, y0 = s * 0.17, w = s * 0.62, h = s * 0.6;
    RoundedRect(cr, x0, y0, w, h, s * 0.12);
    // preserve keeps the skirt's outline for the rim stroke below.
    Gradient(cr, y0, y0 + h, Rgba::Hex(0x2A3038), Rgba::Hex(0x15181D), true);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, y0, 0, y0 + h);
    cairo_pattern_add_color_stop_rgba(rim, 0, theme::Accent.r, theme::Accent.g, theme::Accent.b, 0.15);
    cairo_pattern_add_color_stop_rgba(rim, 1, theme::AccentLight.r, theme::AccentLight.g, theme::AccentLight.b, 1);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, std::max(1.0, s * 0.04));
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);

    // The face's top edge is 0.04 s below the skirt's and its bottom edge 0.14 s above, so more
    // skirt shows beneath the face than above it.
    const double fx = s * 0.27, fy = s * 0.21, fw = s * 0.46, fh = s * 0.42;
    RoundedRect(cr, fx, fy, fw, fh, s * 0.08);
    Gradient(cr, fy, fy + fh, Rgba::Hex(0x5B6572), Rgba::Hex(0x39404A), false);
    cairo_restore(cr);
}

Surface MarkPicture(int size, bool tile)
{
    Surface s(size, size);
    DrawMark(s.cr(), size, tile);
    return s;
}

std::vector<uint8_t> MarkSvg(int size)
{
    std::vector<uint8_t> bytes;
    cairo_surface_t* svg = cairo_svg_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes, size, size);
    cairo_t* cr = cairo_create(svg);
    DrawMark(cr, size, true);
    cairo_destroy(cr);
    // Finishing the surface flushes the last SVG output into bytes before the vector is returned.
    cairo_surface_finish(svg);
    cairo_surface_destroy(svg);
    return bytes;
}

} // namespace corvane::skin
