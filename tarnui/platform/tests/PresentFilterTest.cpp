/*
 * Checks PresentStyle::Apply, both in place and into a separate buffer, against Shown, a slow
 * per-pixel model, for six style combinations over random pixels. Inside the given area each
 * result must match the model. Outside it, the in-place buffer must keep the source and the copy
 * must keep its fill value, so Apply may write nothing beyond the area.
 */
#include "tarnui/platform/PresentFilter.h"
#include "tarnui/platform/WinGdi.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tarn::test {
namespace {

constexpr int kW = 23;
constexpr int kH = 9;

// One pixel as the screen shows it, written the slow and obvious way.
uint32_t Shown(const PresentStyle& s, bool scaleAlpha, int x, int y, uint32_t px)
{
    if (s.region && !s.region->Contains(CPoint(x, y)))
        return 0;
    // A window that is not layered is shown fully opaque, whatever alpha its source pixel carries.
    if (!s.layered)
        return px | 0xFF000000u;
    // Builds the colour key as an opaque ARGB word: RGB(0, 255, 0) gives 0xFF00FF00, the value
    // planted into the source below.
    const uint32_t key = 0xFF000000u | static_cast<uint32_t>(GetRValue(s.key)) << 16 |
                         static_cast<uint32_t>(GetGValue(s.key)) << 8 | GetBValue(s.key);
    if ((s.layeredFlags & LWA_COLORKEY) && px == key)
        return 0;
    if (!scaleAlpha || !(s.layeredFlags & LWA_ALPHA) || s.alpha == 255)
        return px;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((px >> shift) & 0xFF) * s.alpha + 127) / 255 << shift;
    return out;
}

TEST(PresentFilter, EveryStyleMatchesThePixelByPixelRuleInsideTheAreaOnly)
{
    std::mt19937 random(7);
    std::vector<uint32_t> source(kW * kH);
    for (uint32_t& px : source)
        px = static_cast<uint32_t>(random());
    // Every fifth pixel is set to the key so the keyed cases always meet pixels to clear.
    for (int i = 0; i < kW * kH; i += 5)
        source[static_cast<size_t>(i)] = 0xFF00FF00u; // the colour key below
    RectRegion round(CRect(2, 0, 20, 9));
    round.Add(CRect(0, 2, 23, 7));
    round.Subtract(CRect(10, 4, 12, 5)); // a hole: spans on one row
    struct Case {
        const char* name;
        bool layered;
        DWORD flags;
        BYTE alpha;
        bool withRegion;
    };
    const Case cases[] = {
        {"plain", false, 0, 255, false},
        {"plain with region", false, 0, 255, true},
        {"layered", true, 0, 255, false},
        {"keyed", true, LWA_COLORKEY, 255, false},
        {"faded", true, LWA_ALPHA, 100, false},
        {"keyed, faded, region", true, LWA_COLORKEY | LWA_ALPHA, 100, true},
    };
    const RECT area(1, 1, 21, 8);
    for (const Case& c : cases) {
        PresentStyle s;
        s.layered = c.layered;
        s.layeredFlags = c.flags;
        s.key = RGB(0, 255, 0);
        s.alpha = c.alpha;
        if (c.withRegion)
            s.region = round;
        for (bool scale : {false, true}) {
            std::vector<uint32_t> inPlace = source;
            s.Apply(inPlace.data(), kW, area, scale);
            // Filled with a marker value so any write outside the area shows up in the copy check.
            std::vector<uint32_t> copied(source.size(), 0x12345678u);
            s.Apply(source.data(), copied.data(), kW, area, scale);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const size_t i = static_cast<size_t>(y * kW + x);
                    const bool inside = area.PtInRect(POINT(x, y));
                    const uint32_t want = inside ? Shown(s, scale, x, y, source[i]) : source[i];
                    ASSERT_EQ(inPlace[i], want) << c.name << " scale " << scale << " at " << x << "," << y;
                    ASSERT_EQ(copied[i], inside ? want : 0x12345678u) << c.name << " copy at " << x << "," << y;
                }
        }
    }
}

} // namespace
} // namespace tarn::test
