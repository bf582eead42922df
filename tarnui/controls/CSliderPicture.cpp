/*
 * Scrolls a picture in a loop. Each timer tick moves m_offset one pixel along the width or the
 * height and wraps at that length. DrawControl then renders the picture twice, so the part leaving
 * one edge comes back in at the other. SetRun restarts from offset 0.
 */
#include "tarnui/controls/CSliderPicture.h"

namespace TarnUI {

using namespace tarn;

CSliderPicture::CSliderPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPicture(parent, id, rect, visible, enabled)
{
    m_timerEnabled = 1;
}

void CSliderPicture::SetRun(int run, SLIDER_MODE mode)
{
    m_running = run ? 1 : 0;
    m_mode = mode;
    m_offset = 0;
    UpdateControl(1);
}

int CSliderPicture::OnControlTimer()
{
    if (!m_running || !m_visible)
        return 0;
    // Horizontal() picks the axis the offset runs along.
    const int length = Horizontal() ? m_rect.Width() : m_rect.Height();
    if (length <= 0)
        return 0;
    m_offset = (m_offset + 1) % length;
    UpdateControl(1);
    return 1;
}

void CSliderPicture::DrawControl(HDC& dc, CRect clip)
{
    // When stopped, or at offset 0, the plain picture is drawn.
    if (!m_running || m_offset == 0) {
        MPicture::DrawControl(dc, clip);
        return;
    }
    if (PrepareCache(dc)) {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        // The picture leaves at one edge and the same picture comes in at the other.
        const int shift = m_mode == SLIDER_LEFT || m_mode == SLIDER_UP ? -m_offset : m_offset;
        const int span = Horizontal() ? w : h;
        // The second copy sits one span away on the other side: with width 100 and shift -30, the
        // copies are drawn at -30 and 70.
        for (const int base : {shift, shift > 0 ? shift - span : shift + span}) {
            const CRect box = Horizontal() ? CRect(base, 0, base + w, h) : CRect(0, base, w, base + h);
            Render(GetCacheDC(), box);
        }
    }
    BlitCache(dc);
}

} // namespace TarnUI
