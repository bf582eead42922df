/*
 * Wraps a cairo ARGB32 image surface and its context in a move-only owner, with pixel access, PNG
 * encoding, and small path and fill helpers shared by the skin's drawings. Pixel and SetPixel
 * reach into cairo's memory directly, so each flushes first, and SetPixel marks the surface dirty
 * afterwards.
 */
#include "tools/skin/Canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

namespace corvane::skin {

Surface::Surface(int width, int height)
    : m_width(width), m_height(height), m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface))
{
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GRAY);
}

Surface::~Surface()
{
    // Both pointers are null after a move, so a moved-from object frees nothing.
    if (m_cr)
        cairo_destroy(m_cr);
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

Surface::Surface(Surface&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height), m_surface(std::exchange(other.m_surface, nullptr)),
      m_cr(std::exchange(other.m_cr, nullptr))
{
}

Surface& Surface::operator=(Surface&& other) noexcept
{
    // Swapping hands this object's old surface to other, whose destructor then releases it.
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_surface, other.m_surface);
    std::swap(m_cr, other.m_cr);
    return *this;
}

uint32_t Surface::Pixel(int x, int y) const
{
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    // Rows are stride bytes apart, which can exceed width * 4; the value is one native-order
    // premultiplied ARGB word.
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

void Surface::SetPixel(int x, int y, const Rgba& colour)
{
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    // Channels are premultiplied by alpha, as cairo stores them: (1, 0.5, 0) at alpha 0.5 is
    // written as alpha 128, red 128, green 64 and blue 0.
    auto channel = [&](double c) { return static_cast<uint32_t>(std::lround(std::clamp(c * colour.a, 0.0, 1.0) * 255)); };
    const auto alpha = static_cast<uint32_t>(std::lround(std::clamp(colour.a, 0.0, 1.0) * 255));
    *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) =
        alpha << 24 | channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
    cairo_surface_mark_dirty(m_surface);
}

std::vector<uint8_t> Surface::Png() const
{
    std::vector<uint8_t> bytes;
    cairo_surface_flush(m_surface);
    cairo_surface_write_to_png_stream(
        m_surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

void SetColour(cairo_t* cr, const Rgba& colour)
{
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // The radius is cut to half the shorter side so the corners never overlap. new_sub_path keeps
    // the shape from joining the current point, and a radius of 0 or less gives a plain rectangle.
    const double r = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& fill, const Rgba& line)
{
    RoundedRect(cr, x, y, w, h, radius);
    SetColour(cr, fill);
    cairo_fill(cr);
    if (line.a > 0) {
        // The outline is drawn half a pixel in so the one-pixel line covers whole pixels inside
        // the fill; a fully transparent line is skipped.
        RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius - 0.5);
        SetColour(cr, line);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void VerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::error_code error;
    // A failure to make the folder is ignored here; it shows up as the stream failing, which the
    // return value reports.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace corvane::skin
