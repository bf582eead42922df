#include "tarnui/platform/PresentFilter.h"

#include "tarnui/platform/WinGdi.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tarn {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Four pixels a step: presenting a large area is this loop, and the compiler's default level does
// not vectorise a loop of unknown length by itself.
void MakeOpaque(const uint32_t* from, uint32_t* to, int n)
{
    using Quad = uint32_t __attribute__((vector_size(16)));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Quad q;
        std::memcpy(&q, from + i, sizeof q);
        q |= kOpaque;
        std::memcpy(to + i, &q, sizeof q);
    }
    for (; i < n; ++i)
        to[i] = from[i] | kOpaque;
}

uint32_t Scaled(uint32_t px, uint32_t alpha)
{
    const auto mul = [alpha](uint32_t c) { return (c * alpha + 127) / 255; };
    return mul(px >> 24) << 24 | mul((px >> 16) & 0xFF) << 16 | mul((px >> 8) & 0xFF) << 8 | mul(px & 0xFF);
}

// What happens to each pixel inside the region. Runs are filtered by one loop per mode without
// branches on the mode, so the common ones (opaque, plain copy) vectorise.
enum class Mode { Copy, Opaque, Keyed, Faded, KeyedFaded };

struct Filter {
    Mode mode = Mode::Copy;
    uint32_t key = 0;
    uint32_t alpha = 255;

    void Run(const uint32_t* from, uint32_t* to, int n) const
    {
        switch (mode) {
        case Mode::Copy:
            if (from != to)
                std::copy_n(from, n, to);
            break;
        case Mode::Opaque:
            MakeOpaque(from, to, n);
            break;
        case Mode::Keyed:
            for (int i = 0; i < n; ++i)
                to[i] = from[i] == key ? 0 : from[i];
            break;
        case Mode::Faded:
            for (int i = 0; i < n; ++i)
                to[i] = Scaled(from[i], alpha);
            break;
        case Mode::KeyedFaded:
            for (int i = 0; i < n; ++i)
                to[i] = from[i] == key ? 0 : Scaled(from[i], alpha);
            break;
        }
    }
};

Filter FilterOf(const PresentStyle& s, bool scaleAlpha)
{
    Filter f;
    if (!s.layered) {
        f.mode = Mode::Opaque;
        return f;
    }
    const bool keyed = (s.layeredFlags & LWA_COLORKEY) != 0;
    const bool faded = scaleAlpha && (s.layeredFlags & LWA_ALPHA) && s.alpha != 255;
    // The key is compared with the colour as painted: opaque pixels, straight RGB.
    f.key = kOpaque | static_cast<uint32_t>(GetRValue(s.key)) << 16 | static_cast<uint32_t>(GetGValue(s.key)) << 8 |
            GetBValue(s.key);
    f.alpha = s.alpha;
    f.mode = keyed ? (faded ? Mode::KeyedFaded : Mode::Keyed) : (faded ? Mode::Faded : Mode::Copy);
    return f;
}

} // namespace

void PresentStyle::Apply(uint32_t* pixels, int stride, const RECT& area, bool scaleAlpha) const
{
    Apply(pixels, pixels, stride, area, scaleAlpha);
}

void PresentStyle::Apply(const uint32_t* from, uint32_t* to, int stride, const RECT& area, bool scaleAlpha) const
{
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    const Filter filter = FilterOf(*this, scaleAlpha);
    if (!region && filter.mode == Mode::Copy && from == to)
        return;
    std::vector<std::pair<int, int>> spans; // the region's runs on one row, inside the area
    for (int y = area.top; y < area.bottom; ++y) {
        const ptrdiff_t row = static_cast<ptrdiff_t>(y) * stride;
        if (!region) {
            filter.Run(from + row + area.left, to + row + area.left, area.right - area.left);
            continue;
        }
        spans.clear();
        for (const CRect& r : region->Rects()) {
            if (y < r.top || y >= r.bottom)
                continue;
            const int l = std::max<int>(r.left, area.left);
            const int rr = std::min<int>(r.right, area.right);
            if (l < rr)
                spans.emplace_back(l, rr);
        }
        std::sort(spans.begin(), spans.end());
        int x = area.left;
        for (auto [l, r] : spans) {
            if (r <= x)
                continue; // already done by an overlapping run
            l = std::max(l, x);
            std::fill(to + row + x, to + row + l, 0u); // outside the region: nothing shows
            filter.Run(from + row + l, to + row + l, r - l);
            x = r;
        }
        std::fill(to + row + x, to + row + area.right, 0u);
    }
}

} // namespace tarn
