// Backgrounds, the balloon and tip pictures, device rows, scroll bars and the colour pictures.
#include "tools/skin/ArtBook.h"
#include "tools/skin/ScrollBars.h"
#include "tools/skin/Theme.h"

#include <cmath>

namespace corvane::skin {

namespace {

using namespace theme;

void MainBackground(cairo_t* cr)
{
    cairo_rectangle(cr, 0, 0, 1280, 720);
    VerticalGradient(cr, 0, 720, Window, WindowLow);
    // A faint accent light from the upper right gives the flat dark some depth.
    cairo_pattern_t* light = cairo_pattern_create_radial(1100, -120, 0, 1100, -120, 900);
    cairo_pattern_add_color_stop_rgba(light, 0, Accent.r, Accent.g, Accent.b, 0.07);
    cairo_pattern_add_color_stop_rgba(light, 1, Accent.r, Accent.g, Accent.b, 0);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
}

void Caption(cairo_t* cr)
{
    cairo_rectangle(cr, 0, 0, 1278, 49);
    VerticalGradient(cr, 0, 49, Rgba::Hex(0x191C22), Rgba::Hex(0x131519));
    cairo_rectangle(cr, 0, 48, 1278, 1);
    SetColour(cr, LineFaint);
    cairo_fill(cr);
}

// Stretched as a nine-grid with 30-pixel corners: the accent cap along the top edge stretches
// with the box.
void PromptBackground(cairo_t* cr)
{
    constexpr double size = 100, radius = 10;
    Panel(cr, 0, 0, size, size, radius, Raised, Line);
    cairo_save(cr);
    RoundedRect(cr, 0, 0, size, size, radius);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, size, 3);
    SetColour(cr, Accent);
    cairo_fill(cr);
    cairo_restore(cr);
}

void TipBackground(cairo_t* cr)
{
    Panel(cr, 0, 0, 24, 24, 3, Tip, Tip.Mix(White, 0.18));
}

void Triangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
    SetColour(cr, Tip);
    cairo_fill(cr);
}

// Rows of the device list: a known keyboard, then a connected one marked by the accent.
void DeviceRow(cairo_t* cr, int frame)
{
    if (frame == 0) {
        Panel(cr, 0, 0, 60, 38, 6, Raised, LineFaint);
        return;
    }
    Panel(cr, 0, 0, 60, 38, 6, Raised.Mix(Accent, 0.14), Accent);
    RoundedRect(cr, 5, 10, 3, 18, 1.5);
    SetColour(cr, Accent);
    cairo_fill(cr);
}

// r, g, b in 0..1 of hue h in degrees at full value.
Rgba Hsv(double h, double s, double v)
{
    h = std::fmod(std::fmod(h, 360) + 360, 360) / 60;
    const double c = v * s;
    const double x = c * (1 - std::fabs(std::fmod(h, 2) - 1));
    const double m = v - c;
    const int sector = static_cast<int>(h);
    const double rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const auto& p = rgb[sector % 6];
    return {p[0] + m, p[1] + m, p[2] + m, 1};
}

// Hue runs counter-clockwise from red on the right, saturation from white in the centre to
// full at the rim; each pixel is the colour at its centre, the rim antialiased by coverage.
Surface ColourWheel(int size)
{
    Surface s(size, size);
    const double c = size / 2.0, radius = size / 2.0 - 0.5;
    constexpr int samples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double dx = x + (sx + 0.5) / samples - c, dy = y + (sy + 0.5) / samples - c;
                    inside += dx * dx + dy * dy <= radius * radius;
                }
            }
            if (inside == 0)
                continue;
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            const double hue = std::atan2(-dy, dx) * 180 / M_PI;
            const double saturation = std::min(1.0, std::hypot(dx, dy) / radius);
            s.SetPixel(x, y, Hsv(hue, saturation, 1).WithAlpha(static_cast<double>(inside) / (samples * samples)));
        }
    }
    return s;
}

Surface Colourful()
{
    constexpr int size = 30;
    Surface colours(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            colours.SetPixel(x, y, Hsv(360.0 * (x + 0.5) / size, 0.85, 1 - 0.2 * (y + 0.5) / size));
    }
    Surface s(size, size);
    RoundedRect(s.cr(), 0, 0, size, size, 3);
    cairo_clip(s.cr());
    cairo_set_source_surface(s.cr(), colours.surface(), 0, 0);
    cairo_paint(s.cr());
    return s;
}

} // namespace

void AddPanelArt(ArtBook& book)
{
    book.Add(L"main_bkg.png", Single(1280, 720, MainBackground));
    book.Add(L"pic_caption.png", Single(1278, 49, Caption));
    book.Add(L"bk_prompt.png", Single(100, 100, PromptBackground));
    book.Add(L"img_tip_bk.png", Single(24, 24, TipBackground));
    book.Add(L"img_tip_arrow_left.png", Single(6, 10, [](cairo_t* cr) { Triangle(cr, 6, 0, 0, 5, 6, 10); }));
    book.Add(L"img_tip_arrow_right.png", Single(6, 10, [](cairo_t* cr) { Triangle(cr, 0, 0, 6, 5, 0, 10); }));
    book.Add(L"img_tip_arrow_top.png", Single(10, 6, [](cairo_t* cr) { Triangle(cr, 0, 6, 5, 0, 10, 6); }));
    book.Add(L"img_device_state.png", Frames(60, 38, DeviceRow));
    book.Add(L"img_scroll_v.png", [](const tarn::SkinPicture& picture) { return PngArtwork(ScrollBar(picture)); });
    book.Add(L"img_scroll_h.png", [](const tarn::SkinPicture& picture) { return PngArtwork(ScrollBar(picture)); });
    book.Add(L"img_circlepalette.png", [](const tarn::SkinPicture&) { return PngArtwork(ColourWheel(200)); });
    book.Add(L"btn_colorful.png", [](const tarn::SkinPicture&) { return PngArtwork(Colourful()); });
}

} // namespace corvane::skin
