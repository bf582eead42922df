#include "tools/corvanectl/ColourPictures.h"

#include <cairo.h>

namespace corvane::ctl {

void PrintColourRows(const uint32_t* colours, int width, int height, std::FILE* out)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colours[y * width + x];
            std::fprintf(out, "%s%02X%02X%02X", x ? "\t" : "", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
        std::fputc('\n', out);
    }
}

bool WriteImagePng(const std::string& path, const uint32_t* colours, int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; data && y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colours[y * width + x];
            row[x] = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    const bool written = data && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

bool ReadImagePng(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    // Drawn onto an opaque black surface, so transparent pictures read as they would show.
    width = cairo_image_surface_get_width(surface);
    height = cairo_image_surface_get_height(surface);
    cairo_surface_t* opaque = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(opaque);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(opaque);
    const unsigned char* data = cairo_image_surface_get_data(opaque);
    const int stride = cairo_image_surface_get_stride(opaque);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; data && y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y * width + x)] = row[x] | 0xFF000000u;
    }
    const bool read = data != nullptr;
    cairo_surface_destroy(opaque);
    cairo_surface_destroy(surface);
    return read;
}

} // namespace corvane::ctl
