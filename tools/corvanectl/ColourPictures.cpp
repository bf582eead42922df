/*
 * Converts between packed 32-bit colour values and text or PNG files through libpng's simplified
 * API. Printing and writing take colours with red in the low byte. Reading answers pixels with red
 * at bits 16 to 23 and an opaque alpha, after flattening any transparency onto black.
 */
#include "tools/corvanectl/ColourPictures.h"

#include <png.h>

#include <cstdint>

namespace corvane::ctl {

void PrintColourRows(const uint32_t* colours, int width, int height, std::FILE* out)
{
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colours[y * width + x];
            // Bytes go out red first, so 0x0080FF prints as FF8000, the same order a user types to
            // --colour.
            std::fprintf(out, "%s%02X%02X%02X", x ? "\t" : "", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        }
        std::fputc('\n', out);
    }
}

bool WriteImagePng(const std::string& path, const uint32_t* colours, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    // The size is computed in size_t so the product cannot overflow int; colours must hold
    // width*height values.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < rgb.size() / 3; ++i) {
        const uint32_t c = colours[i];
        rgb[i * 3] = static_cast<uint8_t>(c & 0xFF);
        rgb[i * 3 + 1] = static_cast<uint8_t>((c >> 8) & 0xFF);
        rgb[i * 3 + 2] = static_cast<uint8_t>((c >> 16) & 0xFF);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

namespace {

// Rounded a*c/255: the premultiplication a picture gets when it is laid over black.
uint32_t OverBlack(uint32_t colour, uint32_t alpha)
{
    // Adding t>>8 and shifting again divides by 255 with rounding: colour 200 at alpha 255 gives t
    // 51128, then (51128+199)>>8 = 200, and 255 at alpha 128 gives 128.
    const uint32_t t = colour * alpha + 0x80;
    return (t + (t >> 8)) >> 8;
}

} // namespace

bool ReadImagePng(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set after begin_read and before PNG_IMAGE_SIZE and finish_read, so libpng converts any
    // source format to four bytes per pixel and the buffer is sized for that.
    image.format = PNG_FORMAT_RGBA;
    // One screen's worth of pixels is far more than any picture this reads; refuse the rest
    // before allocating for it.
    constexpr uint64_t MaxPixels = 1ull << 26;
    // 1<<26 is 67,108,864 pixels, 256 MiB as RGBA; zero sizes are refused as well.
    if (image.width == 0 || image.height == 0
        || static_cast<uint64_t>(image.width) * image.height > MaxPixels) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The outputs change only on success, so a failed read leaves pixels, width and height as they
    // were.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    // Transparent pictures read as they would show on black.
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        const uint32_t a = p[3];
        pixels[i] = 0xFF000000u | OverBlack(p[0], a) << 16 | OverBlack(p[1], a) << 8 | OverBlack(p[2], a);
    }
    return true;
}

} // namespace corvane::ctl
