/*
 * Loads a font file through FreeType into a cairo font face and draws single lines of text with
 * it, falling back to cairo's sans-serif when no face was made. On any failure the constructor
 * leaves the remaining members null, and the destructor releases only what was created, cairo face
 * first, FreeType library last. Call Use on a context before TextWidth, DrawCentred or DrawLeft,
 * because those measure and draw with whatever font the context holds.
 */
#include "tools/skin/Typeface.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace corvane::skin {

Typeface::Typeface(const std::string& file)
{
    FT_Library library = nullptr;
    // An empty name skips FreeType entirely, so FromFile stays false and Use picks sans-serif.
    if (file.empty() || FT_Init_FreeType(&library) != 0)
        return;
    m_library = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
        return;
    m_ftFace = face;
    m_face = cairo_ft_font_face_create_for_ft_face(face, 0);
}

Typeface::~Typeface()
{
    if (m_face)
        cairo_font_face_destroy(m_face);
    if (m_ftFace)
        FT_Done_Face(static_cast<FT_Face>(m_ftFace));
    if (m_library)
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

void Typeface::Use(cairo_t* cr, double size) const
{
    if (m_face)
        cairo_set_font_face(cr, m_face);
    else
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double Typeface::TextWidth(cairo_t* cr, const std::string& utf8) const
{
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    // The advance, not the ink width, so spaces count and centring follows where the pen actually
    // moves.
    return extents.x_advance;
}

namespace {

// Captions are mostly capitals and digits: centring the capital height looks centred.
double Baseline(cairo_t* cr, double y, double h)
{
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "H", &capital);
    const double cap = -capital.y_bearing;
    // For example, y 10, h 20 and a capital height of 14 give a baseline at 10 + 17 = 27, leaving
    // 3 pixels above the capitals and 3 below.
    return y + (h + cap) / 2;
}

} // namespace

void Typeface::DrawCentred(cairo_t* cr, const std::string& utf8, double x, double y, double w, double h) const
{
    cairo_move_to(cr, x + (w - TextWidth(cr, utf8)) / 2, Baseline(cr, y, h));
    cairo_show_text(cr, utf8.c_str());
}

void Typeface::DrawLeft(cairo_t* cr, const std::string& utf8, double x, double y, double h) const
{
    cairo_move_to(cr, x, Baseline(cr, y, h));
    cairo_show_text(cr, utf8.c_str());
}

} // namespace corvane::skin
