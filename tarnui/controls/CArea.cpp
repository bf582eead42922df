/*
 * Paints a plain rectangle into the control's cache in one of three ways: a start-to-end
 * transition over a solid colour, a one-pixel frame around the fill, or a flat fill. The setters
 * store their values and request a repaint.
 */
#include "tarnui/controls/CArea.h"

#include "tarnui/core/MRender.h"

namespace TarnUI {

using namespace tarn;

CArea::CArea(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControl(parent, id, rect, visible, enabled)
{
}

void CArea::SetTransparent(int start, int end, COLORREF colour)
{
    m_start = start;
    m_end = end;
    m_colour = colour;
    UpdateControl(1);
}

void CArea::SetFrame(int on, gp::Color frame, int)
{
    m_frame = on ? 1 : 0;
    m_frameColour = frame;
    UpdateControl(1);
}

void CArea::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        const CRect all(0, 0, w, h);
        // A transition wins over the frame: either bound being nonzero sends the solid fill
        // through a scratch canvas and then the vertical or horizontal transition routine.
        if (m_start != 0 || m_end != 0) {
            MemoryCanvas scratch;
            scratch.Create(GetCacheDC(), w, h, true);
            MRender::FillSolidRect(scratch.DC(), 0, 0, w, h, m_colour);
            if (m_vertical)
                MRender::DrawVerticalTransition(GetCacheDC(), scratch.DC(), all, all, m_start, m_end);
            else
                MRender::DrawHorizontalTransition(GetCacheDC(), scratch.DC(), all, all, m_start, m_end);
        } else if (m_frame) {
            // Unpacks the ARGB value into a COLORREF and drops alpha: 0xFF112233 gives RGB(0x11,
            // 0x22, 0x33). The inner fill at (1,1), sized w-2 by h-2, leaves a one-pixel ring of
            // this colour.
            const COLORREF frame = RGB((m_frameColour.GetValue() >> 16) & 0xFF, (m_frameColour.GetValue() >> 8) & 0xFF,
                                       m_frameColour.GetValue() & 0xFF);
            MRender::FillSolidRect(GetCacheDC(), 0, 0, w, h, frame);
            MRender::FillSolidRect(GetCacheDC(), 1, 1, w - 2, h - 2, m_colour);
        } else {
            MRender::FillSolidRect(GetCacheDC(), 0, 0, w, h, m_colour);
        }
    }
    // Runs even when PrepareCache returned zero, so the last cached image is still copied out.
    BlitCache(dc);
}

} // namespace TarnUI
