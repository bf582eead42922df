#pragma once

#include "tarnui/platform/RectRegion.h"
#include "tarnui/platform/WinTypes.h"

#include <cstdint>
#include <optional>

namespace tarn {

// How a top-level window's pixels reach the screen, beyond the pixels themselves.
struct PresentStyle {
    bool layered = false;
    DWORD layeredFlags = 0; // LWA_COLORKEY, LWA_ALPHA
    COLORREF key = 0;
    BYTE alpha = 255;
    std::optional<RectRegion> region;

    // Rewrites the pixels of `area` (premultiplied ARGB, stride in pixels) as the window shows
    // them: nothing outside its region; a window that is not layered is opaque, whatever alpha
    // its painters left; a layered one loses its colour-key pixels and, when scaleAlpha is set
    // (no compositor property does it), is scaled by its constant alpha.
    void Apply(uint32_t* pixels, int stride, const RECT& area, bool scaleAlpha) const;
    // The same, reading `from` and writing `to` (both with the same stride): a copy that
    // filters on the way.
    void Apply(const uint32_t* from, uint32_t* to, int stride, const RECT& area, bool scaleAlpha) const;
};

} // namespace tarn
