/*
 * Wraps one Pango layout, built from UTF-8 text and a TextStyle, over the context FontSystem
 * shares. The constructor first sets that shared context's font options, then sets the text, font,
 * underline and strikeout attributes, width, wrapping, ellipsizing and alignment on a new layout.
 * If the context or the font is missing, no layout is made, and every query then returns zero or
 * does nothing. The size and position queries divide Pango units by PANGO_SCALE to give pixels,
 * and Show and AppendPath put the layout's top-left at a point on a cairo context.
 */
#include "tarnui/platform/gdi/TextLayout.h"

#include "tarnui/platform/gdi/FontSystem.h"

#include <cmath>

namespace tarn {

namespace {

// Each options object is built on the first call and kept for the life of the process. Both turn
// metric hinting on; the non-antialiased set also hints outlines fully.
const cairo_font_options_t* Options(bool antialias)
{
    // Grayscale anti-aliasing stands in for sub-pixel modes: sub-pixel colour fringes are wrong
    // on translucent surfaces, and gray keeps results the same on every machine.
    static cairo_font_options_t* gray = [] {
        auto* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_SLIGHT);
        return o;
    }();
    static cairo_font_options_t* mono = [] {
        auto* o = cairo_font_options_create();
        cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_NONE);
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_FULL);
        return o;
    }();
    return antialias ? gray : mono;
}

// Converts pixels to Pango units, rounded to the nearest unit; with PANGO_SCALE 1024, 10.5 px
// gives 10752.
int Units(double px)
{
    return static_cast<int>(std::lround(px * PANGO_SCALE));
}

} // namespace

TextLayout::TextLayout(const std::string& utf8, const TextStyle& style)
{
    PangoContext* context = FontSystem::Get().Context();
    if (!context || !style.font)
        return;
    // The options go onto the shared context before the layout is created from it, so they also
    // stay in force for any later layout made from that context.
    pango_cairo_context_set_font_options(context, Options(style.antialias));
    m_layout = pango_layout_new(context);
    pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.size()));
    pango_layout_set_font_description(m_layout, style.font);
    if (style.underline || style.strikeout || !style.underlineRanges.empty()) {
        PangoAttrList* attrs = pango_attr_list_new();
        if (style.underline)
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (style.strikeout)
            pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        // Offsets are bytes into utf8 and the end is exclusive; {0, 1} underlines a one-byte first
        // character.
        for (const auto& [first, last] : style.underlineRanges) {
            auto* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
            a->start_index = first;
            a->end_index = last;
            pango_attr_list_insert(attrs, a);
        }
        // The layout keeps its own reference to the list, so the local reference is dropped right
        // after.
        pango_layout_set_attributes(m_layout, attrs);
        pango_attr_list_unref(attrs);
    }
    // A negative width means no bound. Word-char wrapping breaks inside a word only when the whole
    // word does not fit.
    if (style.width >= 0) {
        pango_layout_set_width(m_layout, Units(style.width));
        pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
        // The width is kept only when it wraps or ellipsizes; otherwise the text stays unbroken at
        // its natural width.
        if (!style.wrap && style.ellipsize == PANGO_ELLIPSIZE_NONE)
            pango_layout_set_width(m_layout, -1);
    }
    // Ellipsizing needs a width, so a style with an ellipsize mode but no width is laid out
    // without it.
    if (style.ellipsize != PANGO_ELLIPSIZE_NONE && style.width >= 0) {
        pango_layout_set_ellipsize(m_layout, style.ellipsize);
        // Without wrapping the text is one line; with it, lines past the height are cut.
        pango_layout_set_height(m_layout, style.wrap && style.height >= 0 ? Units(style.height) : -1);
    }
    // Alignment places lines within the set width; with width -1 it places them against the widest
    // line.
    pango_layout_set_alignment(m_layout, style.align);
}

TextLayout::~TextLayout()
{
    if (m_layout)
        g_object_unref(m_layout);
}

double TextLayout::Width() const
{
    if (!m_layout)
        return 0;
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    // Adds the box's x offset, so a box that starts right of the origin still reports its full
    // right edge.
    return static_cast<double>(logical.x + logical.width) / PANGO_SCALE;
}

double TextLayout::Height() const
{
    if (!m_layout)
        return 0;
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    return static_cast<double>(logical.height) / PANGO_SCALE;
}

void TextLayout::Ink(double* x, double* y, double* w, double* h) const
{
    // Zero-initialized so that an invalid layout reports an empty box. All four outputs must be
    // non-null.
    PangoRectangle ink{};
    if (m_layout)
        pango_layout_get_extents(m_layout, &ink, nullptr);
    *x = static_cast<double>(ink.x) / PANGO_SCALE;
    *y = static_cast<double>(ink.y) / PANGO_SCALE;
    *w = static_cast<double>(ink.width) / PANGO_SCALE;
    *h = static_cast<double>(ink.height) / PANGO_SCALE;
}

int TextLayout::LineCount() const
{
    return m_layout ? pango_layout_get_line_count(m_layout) : 0;
}

bool TextLayout::IsEllipsized() const
{
    return m_layout && pango_layout_is_ellipsized(m_layout);
}

void TextLayout::Show(cairo_t* cr, double x, double y) const
{
    if (!m_layout)
        return;
    // The current point set here is where pango_cairo_show_layout puts the layout's top-left.
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, m_layout);
}

void TextLayout::AppendPath(cairo_t* cr, double x, double y) const
{
    if (!m_layout)
        return;
    cairo_move_to(cr, x, y);
    // Adds the glyph outlines to the current path without painting; the caller fills or strokes
    // them.
    pango_cairo_layout_path(cr, m_layout);
}

double TextLayout::XOfIndex(int byteIndex) const
{
    if (!m_layout)
        return 0;
    PangoRectangle pos;
    // byteIndex must fall on a character boundary of the UTF-8 text; pos.x is that character's
    // leading edge.
    pango_layout_index_to_pos(m_layout, byteIndex, &pos);
    return static_cast<double>(pos.x) / PANGO_SCALE;
}

} // namespace tarn
