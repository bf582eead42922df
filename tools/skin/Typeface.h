#pragma once

#include "tools/skin/Canvas.h"

#include <string>

namespace corvane::skin {

// The product font, read straight from its file so the pictures do not depend on the fonts
// installed on the building machine; without the file, the system's sans-serif stands in.
class Typeface {
public:
    explicit Typeface(const std::string& file);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    bool FromFile() const { return m_face != nullptr; }

    // Selects the face at size pixels, unhinted and grey-antialiased, on the context.
    void Use(cairo_t* cr, double size) const;
    double TextWidth(cairo_t* cr, const std::string& utf8) const;
    // Centres one line in the box, by the font's ascent and descent rather than the ink.
    void DrawCentred(cairo_t* cr, const std::string& utf8, double x, double y, double w, double h) const;
    // From the left edge, vertically centred.
    void DrawLeft(cairo_t* cr, const std::string& utf8, double x, double y, double h) const;

private:
    void* m_library = nullptr;
    void* m_ftFace = nullptr;
    cairo_font_face_t* m_face = nullptr;
};

} // namespace corvane::skin
