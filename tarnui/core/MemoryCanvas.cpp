#include "tarnui/core/MemoryCanvas.h"

#include "tarnui/core/MRender.h"

namespace TarnUI {

using namespace tarn;

void MemoryCanvas::Create(HDC like, int cx, int cy, bool dib)
{
    Free();
    m_dc = CreateCompatibleDC(like);
    m_bitmap = dib ? MRender::CreateARGB32Bitmap(m_dc, cx, cy, &m_bits) : CreateCompatibleBitmap(like, cx, cy);
    m_old = SelectObject(m_dc, m_bitmap);
    m_size = {cx, cy};
}

void MemoryCanvas::Free()
{
    if (m_dc) {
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

} // namespace TarnUI
