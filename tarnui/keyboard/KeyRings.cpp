#include "tarnui/keyboard/KeyRings.h"

#include "tarnui/core/MemoryCanvas.h"

#include <algorithm>

namespace TarnUI {

using tarn::COLORREF;
using tarn::CRect;
using tarn::HDC;

namespace {

// Room around a measured outline for the pen's half width and its anti-aliasing.
constexpr int kMargin = 3;

// (v + 127) / 255 without the division, for the two 16-bit lanes of v at once (each lane at
// most 255 x 255, so no lane carries into the next).
uint32_t Div255Lanes(uint32_t v)
{
    v += 0x00800080u;
    return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// An opaque colour over a premultiplied pixel at the given coverage: red with blue and alpha
// with green are blended as pairs.
uint32_t Over(uint32_t colour, uint32_t alpha, uint32_t under)
{
    if (alpha >= 255)
        return colour;
    const uint32_t rest = 255 - alpha;
    const uint32_t rb = Div255Lanes((colour & 0x00FF00FFu) * alpha + (under & 0x00FF00FFu) * rest);
    const uint32_t ag = Div255Lanes(((colour >> 8) & 0x00FF00FFu) * alpha + ((under >> 8) & 0x00FF00FFu) * rest);
    return rb | ag << 8;
}

} // namespace

const KeyRings::Mask& KeyRings::MaskOf(HDC like, int width, int height, const Outline& outline)
{
    const auto key = std::make_pair(width, height);
    if (auto it = m_masks.find(key); it != m_masks.end())
        return it->second;
    Mask& mask = m_masks[key];
    const int w = width + 2 * kMargin;
    const int h = height + 2 * kMargin;
    MemoryCanvas canvas;
    canvas.Create(like, w, h, true);
    auto* pixels = reinterpret_cast<uint32_t*>(canvas.Bits());
    if (!pixels)
        return mask;
    std::fill_n(pixels, static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
    outline(canvas.DC(), CRect(kMargin, kMargin, kMargin + width, kMargin + height));
    tarn::GdiFlush();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t alpha = pixels[static_cast<size_t>(y * w + x)] >> 24;
            if (alpha)
                mask.pixels.push_back({x - kMargin, y - kMargin, alpha});
        }
    }
    return mask;
}

void KeyRings::Capture(HDC like, const std::vector<CRect>& keys, const uint32_t* pixels, int stride, int width,
                       int height, const Outline& outline)
{
    Clear();
    m_keys.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const CRect& r = keys[i];
        Key& k = m_keys[i];
        k.first = m_at.size();
        for (const Coverage& c : MaskOf(like, r.Width(), r.Height(), outline).pixels) {
            const int x = r.left + c.dx;
            const int y = r.top + c.dy;
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            const auto at = static_cast<uint32_t>(y * stride + x);
            m_at.push_back(at);
            m_alpha.push_back(c.alpha);
            m_under.push_back(pixels[at]);
            k.box.UnionRect(k.box, CRect(x, y, x + 1, y + 1));
        }
        k.count = m_at.size() - k.first;
    }
    for (size_t i = 0; i < m_keys.size(); ++i) {
        for (size_t j = i + 1; j < m_keys.size(); ++j) {
            CRect meet;
            if (meet.IntersectRect(m_keys[i].box, m_keys[j].box))
                m_keys[i].overlaps = m_keys[j].overlaps = true;
        }
    }
}

void KeyRings::Clear()
{
    m_keys.clear();
    m_at.clear();
    m_alpha.clear();
    m_under.clear();
}

void KeyRings::Draw(size_t i, COLORREF colour, uint32_t* pixels) const
{
    const uint32_t argb = 0xFF000000u | static_cast<uint32_t>(tarn::GetRValue(colour)) << 16 |
                          static_cast<uint32_t>(tarn::GetGValue(colour)) << 8 | tarn::GetBValue(colour);
    const Key& k = m_keys[i];
    for (size_t n = k.first; n < k.first + k.count; ++n)
        pixels[m_at[n]] = Over(argb, m_alpha[n], m_under[n]);
}

} // namespace TarnUI
