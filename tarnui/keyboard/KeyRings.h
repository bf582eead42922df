#pragma once

#include "tarnui/platform/CRect.h"
#include "tarnui/platform/WinGdi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace TarnUI {

// The keys' outlines over the keyboard picture in a control's cache, kept as each key's coverage
// and the picture's pixels under it, so that a key whose colour changed is redrawn by blending
// its outline pixels alone: no path is built or filled for a live frame, nothing is allocated.
class KeyRings {
public:
    // Draws one key's outline (rect in the canvas) with an opaque white pen; measured once per
    // key size on a canvas of its own.
    using Outline = std::function<void(tarn::HDC canvas, tarn::CRect rect)>;

    // Takes every key's outline pixels inside the width x height picture (premultiplied ARGB,
    // stride in pixels) that holds the keyboard without outlines. `like` makes the canvases
    // the outlines are measured on.
    void Capture(tarn::HDC like, const std::vector<tarn::CRect>& keys, const uint32_t* pixels, int stride, int width,
                 int height, const Outline& outline);
    void Clear();

    // Key i's outline in an opaque colour over the picture's pixels under it.
    void Draw(size_t i, tarn::COLORREF colour, uint32_t* pixels) const;
    // The pixels key i's outline covers, cut to the picture; empty when none.
    tarn::CRect Box(size_t i) const { return m_keys[i].box; }
    // Whether another key's outline covers some of the same pixels: blending one alone would
    // then wipe part of the other.
    bool Overlaps(size_t i) const { return m_keys[i].overlaps; }
    size_t Count() const { return m_keys.size(); }

private:
    struct Coverage {
        int dx;
        int dy;
        uint32_t alpha;
    };
    struct Mask {
        std::vector<Coverage> pixels; // relative to the key rect's top-left
    };
    struct Key {
        size_t first = 0; // into m_at, m_alpha, m_under
        size_t count = 0;
        tarn::CRect box;
        bool overlaps = false;
    };
    const Mask& MaskOf(tarn::HDC like, int width, int height, const Outline& outline);

    std::map<std::pair<int, int>, Mask> m_masks;
    std::vector<Key> m_keys;
    std::vector<uint32_t> m_at;    // pixel index in the picture
    std::vector<uint32_t> m_alpha; // the outline's coverage there
    std::vector<uint32_t> m_under; // the picture's pixel there
};

} // namespace TarnUI
