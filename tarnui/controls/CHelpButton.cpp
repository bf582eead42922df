/*
 * Draws a help image and shows a balloon with the control's title while the mouse is over it.
 * m_shown pairs the calls, so there is one show on entering and one hide on leaving.
 */
#include "tarnui/controls/CHelpButton.h"

#include "Balloon.h"

namespace TarnUI {

using namespace tarn;

CHelpButton::CHelpButton(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible, int enabled)
    : MControlFont(parent, id, rect, text, visible, enabled)
{
    m_frameCount = 1;
}

int CHelpButton::OnControlMouseMove(unsigned, CPoint point)
{
    const bool inside = m_rect.PtInRect(point) != 0;
    // An empty title shows no balloon. The balloon is anchored 25 pixels below the control's
    // top-left corner.
    if (inside && !m_shown && !m_title.IsEmpty())
        m_shown = ShowControlBalloon(*this, m_title, CPoint(m_rect.left, m_rect.top + 25), 5, 2);
    else if (!inside && m_shown) {
        m_shown = 0;
        HideControlBalloon(*this);
    }
    return inside ? 1 : 0;
}

void CHelpButton::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc) && m_image) {
        gp::Graphics g(GetCacheDC());
        // Only frame 0 is drawn, stretched to the control; the constructor sets a single frame.
        const CRect frame = FrameRect(0);
        g.DrawImage(m_image, gp::Rect{0, 0, m_rect.Width(), m_rect.Height()}, frame.left, frame.top, frame.Width(),
                    frame.Height(), gp::UnitPixel);
    }
    BlitCache(dc);
}

} // namespace TarnUI
