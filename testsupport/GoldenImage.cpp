/*
 * Compares rendered pictures with golden PNG files, using cairo to read and write them. ReadPng
 * and WritePng convert between a PNG and a Picture's packed row-major 32-bit pixels. MatchesGolden
 * counts pixels whose worst channel difference exceeds the tolerance. On failure it writes the
 * actual picture and a diff image into one output folder. Two environment variables steer it:
 * CORVANE_UPDATE_GOLDEN switches to rewriting goldens, and CORVANE_GOLDEN_OUT picks the output
 * folder.
 */
#include "testsupport/GoldenImage.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

namespace corvane::test {
namespace {

int Channel(uint32_t p, int shift)
{
    return static_cast<int>((p >> shift) & 0xFF);
}

// The largest difference over all four bytes, alpha included, not their sum: 0xFF102030 against
// 0xFF10202A gives 6.
int Distance(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int shift : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(Channel(a, shift) - Channel(b, shift)));
    return worst;
}

bool UpdateRequested()
{
    // Only the exact value "1" turns update mode on; "true" or "yes" leave it off.
    const char* v = std::getenv("CORVANE_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

std::filesystem::path OutputFolder()
{
    const char* v = std::getenv("CORVANE_GOLDEN_OUT");
    // Unset and empty both fall back to golden-out under the working directory.
    return v && *v ? std::filesystem::path(v) : std::filesystem::current_path() / "golden-out";
}

// Mismatches in opaque red, everything else as the golden at a quarter of its brightness.
Picture DiffOf(const Picture& golden, const Picture& actual, int tolerance)
{
    // Sized from actual, with every pixel starting as opaque black.
    Picture diff{actual.width, actual.height, std::vector<uint32_t>(actual.pixels.size(), 0xFF000000)};
    const bool sameSize = golden.width == actual.width && golden.height == actual.height;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        // When the sizes differ every pixel is marked, and || stops before golden.pixels[i] is
        // read, which could lie past the golden's end.
        if (!sameSize || Distance(golden.pixels[i], actual.pixels[i]) > tolerance) {
            diff.pixels[i] = 0xFFFF0000;
            continue;
        }
        const uint32_t g = golden.pixels[i];
        // Shifting by 2 and masking quarters each colour byte (0xC8 becomes 0x32), with alpha
        // forced to 0xFF.
        diff.pixels[i] = 0xFF000000 | ((g >> 2) & 0x003F3F3F);
    }
    return diff;
}

} // namespace

bool ReadPng(const std::string& path, Picture* picture)
{
    // On failure cairo returns an error surface rather than null, and it must still be destroyed.
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_t* argb = s;
    // Other formats are painted onto a new ARGB32 surface with the SOURCE operator, so the pixels
    // end up in the layout Picture holds; the original is freed.
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                          cairo_image_surface_get_height(s));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    // Flushing first makes any pending drawing visible in the raw data.
    cairo_surface_flush(argb);
    picture->width = cairo_image_surface_get_width(argb);
    picture->height = cairo_image_surface_get_height(argb);
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    picture->pixels.resize(static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height));
    // Rows are copied one by one because the stride can exceed width * 4.
    for (int y = 0; y < picture->height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        std::copy(row, row + picture->width, picture->pixels.begin() + static_cast<ptrdiff_t>(y) * picture->width);
    }
    cairo_surface_destroy(argb);
    return true;
}

bool WritePng(const std::string& path, const Picture& picture)
{
    // Refuses empty pictures and pixel counts that don't match width * height, so the row copies
    // below stay inside the vector.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
        return false;
    std::error_code ec;
    // Errors are ignored here; a missing folder makes the PNG write below fail and return false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < picture.height; ++y)
        std::copy(picture.pixels.begin() + static_cast<ptrdiff_t>(y) * picture.width,
                  picture.pixels.begin() + static_cast<ptrdiff_t>(y + 1) * picture.width,
                  reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride));
    // Tells cairo its memory was changed directly, after the flush above made direct access
    // allowed.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

::testing::AssertionResult MatchesGolden(const std::string& goldenPath, const Picture& picture, int tolerance,
                                         int allowedMisses)
{
    // In update mode nothing is compared.
    if (UpdateRequested()) {
        if (!WritePng(goldenPath, picture))
            return ::testing::AssertionFailure() << "cannot write golden " << goldenPath;
        return ::testing::AssertionSuccess() << "golden rewritten";
    }
    // The golden's stem names the outputs: goldens/menu.png gives menu.actual.png and
    // menu.diff.png.
    const std::string name = std::filesystem::path(goldenPath).stem().string();
    const std::filesystem::path out = OutputFolder();
    const std::string actualPath = (out / (name + ".actual.png")).string();
    Picture golden;
    if (!ReadPng(goldenPath, &golden)) {
        // The picture is still saved so it can be inspected or copied in as the golden.
        WritePng(actualPath, picture);
        return ::testing::AssertionFailure() << "no golden at " << goldenPath << "; picture written to " << actualPath
                                             << " (CORVANE_UPDATE_GOLDEN=1 writes the golden)";
    }
    int misses = 0;
    const bool sameSize = golden.width == picture.width && golden.height == picture.height;
    // A size mismatch skips counting; misses stays 0 and the message reports both sizes instead.
    if (sameSize) {
        for (size_t i = 0; i < picture.pixels.size(); ++i)
            misses += Distance(golden.pixels[i], picture.pixels[i]) > tolerance ? 1 : 0;
        if (misses <= allowedMisses)
            return ::testing::AssertionSuccess();
    }
    const std::string diffPath = (out / (name + ".diff.png")).string();
    // Write errors are ignored, so the assertion still reports the mismatch.
    WritePng(actualPath, picture);
    WritePng(diffPath, DiffOf(golden, picture, tolerance));
    auto failure = ::testing::AssertionFailure();
    if (!sameSize)
        failure << "size " << picture.width << "x" << picture.height << " differs from the golden's " << golden.width
                << "x" << golden.height;
    else
        failure << misses << " pixels differ by more than " << tolerance;
    return failure << " from " << goldenPath << "; see " << actualPath << " and " << diffPath;
}

} // namespace corvane::test
