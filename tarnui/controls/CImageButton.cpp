/*
 * Draws a button from a state frame plus an icon shifted off centre. When the balloon mode is
 * right or left, it also shows a title balloon beside the button while it is hovered, after the
 * base button has updated the state.
 */
#include "tarnui/controls/CImageButton.h"

#include "Balloon.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

void CImageButton::DrawState(gp::Graphics& g, int state, CRect slot)
{
    if (m_image) {
        // The state picks the frame, capped at the last one; a frame count under 1 counts as 1.
        const CRect frame = FrameRect(std::min(state, std::max(m_frameCount, 1) - 1));
        // The frame is drawn at its own size at the slot's top-left corner, not stretched to fit.
        g.DrawImage(m_image, gp::Rect{slot.left, slot.top, frame.Width(), frame.Height()}, frame.left, frame.top,
                    frame.Width(), frame.Height(), gp::UnitPixel);
    }
    if (m_icon) {
        // The icon sits a little right of and above the centre, where the frames leave room.
        const int x = slot.left + (slot.Width() - m_iconWidth) / 2 + 2;
        const int y = slot.top + (slot.Height() - m_iconHeight) / 2 - 4;
        g.DrawImage(m_icon, gp::Rect{x, y, m_iconWidth, m_iconHeight}, 0, 0, m_iconWidth, m_iconHeight,
                    gp::UnitPixel);
    }
}

int CImageButton::OnControlMouseMove(unsigned flags, CPoint point)
{
    const int result = MButton::OnControlMouseMove(flags, point);
    // Any other balloon mode gets only the base button behaviour.
    if (m_balloonMode != AIRBLADDER_RIGHT && m_balloonMode != AIRBLADDER_LEFT)
        return result;
    const bool hover = m_state == Hover;
    if (hover && !m_balloonShown && !m_title.IsEmpty()) {
        // The balloon is anchored on the right or left edge at half the control's height; an empty
        // title shows none.
        const int x = m_balloonMode == AIRBLADDER_RIGHT ? m_rect.right : m_rect.left;
        m_balloonShown = ShowControlBalloon(*this, m_title, CPoint(x, m_rect.top + m_rect.Height() / 2), 5,
                                            m_balloonMode);
    } else if (!hover && m_balloonShown) {
        m_balloonShown = 0;
        HideControlBalloon(*this);
    }
    return result;
}

} // namespace TarnUI
