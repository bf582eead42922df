#include "tarnui/platform/PresentFilter.h"

#include "tarnui/platform/WinGdi.h"

namespace tarn {

namespace {

uint32_t Scaled(uint32_t px, uint32_t alpha)
{
    const auto mul = [alpha](uint32_t c) { return (c * alpha + 127) / 255; };
    return mul(px >> 24) << 24 | mul((px >> 16) & 0xFF) << 16 | mul((px >> 8) & 0xFF) << 8 | mul(px & 0xFF);
}

} // namespace

void PresentStyle::Apply(uint32_t* pixels, int stride, const RECT& area, bool scaleAlpha) const
{
    const bool keyed = layered && (layeredFlags & LWA_COLORKEY);
    const bool faded = layered && scaleAlpha && (layeredFlags & LWA_ALPHA) && alpha != 255;
    // The key is compared with the colour as painted: opaque pixels, straight RGB.
    const uint32_t keyArgb = 0xFF000000u | static_cast<uint32_t>(GetRValue(key)) << 16 |
                             static_cast<uint32_t>(GetGValue(key)) << 8 | GetBValue(key);
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * stride;
        for (int x = area.left; x < area.right; ++x) {
            uint32_t& px = row[x];
            if (region && !region->Contains(CPoint(x, y))) {
                px = 0;
                continue;
            }
            if (!layered) {
                px |= 0xFF000000u;
                continue;
            }
            if (keyed && px == keyArgb) {
                px = 0;
                continue;
            }
            if (faded)
                px = Scaled(px, alpha);
        }
    }
}

} // namespace tarn
