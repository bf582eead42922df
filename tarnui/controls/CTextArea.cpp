/*
 * Paints a filled box, optionally with a one-pixel border, and draws the title centred in it. The
 * setters only store their values and repaint.
 */
#include "tarnui/controls/CTextArea.h"

#include "TextLine.h"
#include "tarnui/core/MRender.h"

namespace TarnUI {

using namespace tarn;

void CTextArea::SetTransparent(int start, int end, COLORREF fill)
{
    m_start = start;
    m_end = end;
    m_fill = fill;
    UpdateControl(1);
}

void CTextArea::SetFrame(int on, gp::Color frame, int)
{
    m_frame = on ? 1 : 0;
    m_frameColour = frame;
    UpdateControl(1);
}

void CTextArea::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        HDC cache = GetCacheDC();
        if (m_frame) {
            const gp::ARGB f = m_frameColour.GetValue();
            // The red, green and blue bytes come from the ARGB frame colour, and its alpha is
            // dropped. The inner fill then leaves a 1-pixel edge in that colour.
            MRender::FillSolidRect(cache, 0, 0, w, h, RGB((f >> 16) & 0xFF, (f >> 8) & 0xFF, f & 0xFF));
            MRender::FillSolidRect(cache, 1, 1, w - 2, h - 2, m_fill);
        } else {
            MRender::FillSolidRect(cache, 0, 0, w, h, m_fill);
        }
        gp::Graphics g(cache);
        // The title is drawn last so it sits on top of the fill.
        DrawTextLine(g, *this, m_title.GetString(), CRect(0, 0, w, h), m_textColor, gp::StringAlignmentCenter,
                     m_renderingHint);
    }
    BlitCache(dc);
}

} // namespace TarnUI
