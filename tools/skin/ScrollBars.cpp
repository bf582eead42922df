/*
 * Draws the scroll-bar strip for one picture description. ScrollBar makes each frame 40x7 when the
 * picture is stacked and 7x40 otherwise, and Strip lays the picture's frames out. Each frame is a
 * pill filled with ScrollFill's colour for its index.
 */
#include "tools/skin/ScrollBars.h"

#include "tools/skin/ArtBook.h"
#include "tools/skin/Theme.h"

#include <algorithm>

namespace corvane::skin {

namespace {

constexpr int kThickness = 7;
constexpr int kLength = 40;

Rgba ScrollFill(int frame)
{
    switch (frame) {
    case 0:
        return theme::White.WithAlpha(0.05);
    case 1:
        return theme::Accent;
    case 2:
        return Rgba::Hex(0x4A525C);
    // Every frame index from 3 up gets this same colour.
    default:
        return Rgba::Hex(0x353B44);
    }
}

} // namespace

Surface ScrollBar(const tarn::SkinPicture& picture)
{
    const int w = picture.stacked ? kLength : kThickness;
    const int h = picture.stacked ? kThickness : kLength;
    return Strip(picture, w, h, [=](cairo_t* cr, int frame) {
        // A radius of half the short side (3.5) makes both ends fully round.
        RoundedRect(cr, 0, 0, w, h, std::min(w, h) / 2.0);
        SetColour(cr, ScrollFill(frame));
        cairo_fill(cr);
    });
}

} // namespace corvane::skin
