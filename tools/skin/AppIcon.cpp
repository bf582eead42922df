#include "tools/skin/AppIcon.h"

#include "tools/skin/Theme.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>

namespace corvane::skin {

namespace {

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
    cairo_save(cr);
    if (tile) {
        RoundedRect(cr, 0, 0, s, s, s * 0.22);
        Gradient(cr, 0, s, Rgba::Hex(0x1F242B), Rgba::Hex(0x0C0E11), false);
        const double inset = std::max(0.5, s / 64);
        RoundedRect(cr, inset, inset, s - 2 * inset, s - 2 * inset, s * 0.22 - inset);
        SetColour(cr, theme::White.WithAlpha(0.09));
        cairo_set_line_width(cr, std::max(1.0, s / 64));
        cairo_stroke(cr);
    }

    // The light under the key.
    cairo_save(cr);
    cairo_translate(cr, s * 0.5, s * 0.73);
    cairo_scale(cr, 1, 0.38);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, s * 0.42);
    cairo_pattern_add_color_stop_rgba(glow, 0, theme::Accent.r, theme::Accent.g, theme::Accent.b, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 1, theme::Accent.r, theme::Accent.g, theme::Accent.b, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, s * 0.42, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);

    // The cap, its rim lit in the accent, and its top face.
    const double edge = std::max(1.0, s * 0.045);
    RoundedRect(cr, s * 0.2, s * 0.17, s * 0.6, s * 0.6, s * 0.11);
    Gradient(cr, s * 0.17, s * 0.77, Rgba::Hex(0x39414C), Rgba::Hex(0x1B1F25), true);
    SetColour(cr, theme::Accent);
    cairo_set_line_width(cr, edge);
    cairo_stroke(cr);
    RoundedRect(cr, s * 0.29, s * 0.23, s * 0.42, s * 0.38, s * 0.07);
    Gradient(cr, s * 0.23, s * 0.61, Rgba::Hex(0x56606D), Rgba::Hex(0x363D47), false);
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
    cairo_surface_finish(svg);
    cairo_surface_destroy(svg);
    return bytes;
}

} // namespace corvane::skin
