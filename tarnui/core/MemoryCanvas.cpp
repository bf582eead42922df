/*
 * Owns an off-screen drawing surface: a memory device context with a bitmap selected into it. The
 * bitmap is either a 32-bit ARGB one whose pixel memory is reachable through m_bits, or one
 * compatible with a given context. Create releases any earlier surface first. Free restores the
 * context's original object before deleting both. CopyFrom copies a clipped pixel block between
 * two ARGB canvases.
 */
#include "tarnui/core/MemoryCanvas.h"

#include "tarnui/core/MRender.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace TarnUI {

using namespace tarn;

void MemoryCanvas::Create(HDC like, int cx, int cy, bool dib)
{
    // Drops any earlier surface, so Create can be called again, for example when the size changes.
    Free();
    m_dc = CreateCompatibleDC(like);
    // Only the ARGB path sets m_bits; a compatible bitmap leaves it null, so CopyFrom refuses such
    // a canvas.
    m_bitmap = dib ? MRender::CreateARGB32Bitmap(m_dc, cx, cy, &m_bits) : CreateCompatibleBitmap(like, cx, cy);
    m_old = SelectObject(m_dc, m_bitmap);
    m_size = {cx, cy};
}

void MemoryCanvas::Free()
{
    if (m_dc) {
        // The original object must be selected back before the context and bitmap are deleted,
        // because GDI cannot delete a bitmap still selected into a context.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_dc = nullptr;
    m_bitmap = nullptr;
    m_old = nullptr;
    m_bits = nullptr;
    m_size = {};
}

bool MemoryCanvas::CopyFrom(const MemoryCanvas& source, int x, int y, int w, int h, int sx, int sy)
{
    if (!m_bits || !source.m_bits)
        return false;
    // Cut the block to the source and the destination.
    const int left = std::max({0, -x, -sx});
    const int top = std::max({0, -y, -sy});
    // Example: x=-3, sx=0, w=10 on two 8-wide canvases gives left=3 and right=min(10, 11, 8)=8, so
    // source columns 3..7 land on destination columns 0..4.
    const int right = std::min({w, m_size.cx - x, source.m_size.cx - sx});
    const int bottom = std::min({h, m_size.cy - y, source.m_size.cy - sy});
    // A block wholly outside either canvas counts as a successful copy of nothing.
    if (right <= left || bottom <= top)
        return true;
    // Finishes pending GDI drawing before the raw pixel memory is read.
    GdiFlush();
    const auto* from = reinterpret_cast<const uint32_t*>(source.m_bits);
    auto* to = reinterpret_cast<uint32_t*>(m_bits);
    const auto bytes = static_cast<size_t>(right - left) * sizeof(uint32_t);
    for (int row = top; row < bottom; ++row) {
        // Pixels are addressed as row times width plus column, assuming tightly packed rows;
        // memmove also copes with overlap when a canvas copies onto itself.
        const auto s = static_cast<size_t>(sy + row) * static_cast<size_t>(source.m_size.cx) + static_cast<size_t>(sx + left);
        const auto d = static_cast<size_t>(y + row) * static_cast<size_t>(m_size.cx) + static_cast<size_t>(x + left);
        std::memmove(to + d, from + s, bytes);
    }
    return true;
}

} // namespace TarnUI
