#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::skin {

// A straight (not premultiplied) colour; alpha 0..1.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    static constexpr Rgba Hex(uint32_t rgb, double alpha = 1)
    {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    constexpr Rgba WithAlpha(double alpha) const { return {r, g, b, alpha}; }
    // t = 0 gives this colour, t = 1 the other one.
    constexpr Rgba Mix(const Rgba& other, double t) const
    {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
};

// An ARGB32 picture with its drawing context.
class Surface {
public:
    Surface(int width, int height);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Premultiplied ARGB, row by row.
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, const Rgba& colour);

    [[nodiscard]] std::vector<uint8_t> Png() const;

private:
    int m_width = 0;
    int m_height = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

void SetColour(cairo_t* cr, const Rgba& colour);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A rounded rectangle filled, then outlined by a one-pixel line lying inside its edge.
void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& fill, const Rgba& line);
// Fills with a vertical gradient from top to bottom colour.
void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);

[[nodiscard]] bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace corvane::skin
