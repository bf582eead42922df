/*
 * Draws a button from a background frame, a centred icon strip and an optional title. The button
 * can also be checked, and can belong to a named group. While enabled, a checked or held-down
 * button is always shown Pressed through Show. Checking a button, by SetCheck or by a click in a
 * group, clears the check of same-group siblings through ResetGroupCheck. ResetGroupCheck uses
 * SetControlCheck, so clearing a sibling does not start another reset. Mouse moves also show or
 * hide a tip balloon.
 */
#include "tarnui/controls/CIconButton.h"

#include "Balloon.h"
#include "ButtonGroup.h"

#include "tarnui/core/MRender.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

void CIconButton::Show(int state)
{
    // Pressed replaces Normal and Hover while the button is enabled and is checked or held down;
    // Disabled is kept as given.
    if (m_enabled && (m_check || m_downState) && state != Disabled)
        state = Pressed;
    SetState(state);
}

int CIconButton::SetCheck(int check)
{
    const int before = m_check;
    SetControlCheck(check);
    // The group is cleared only when the check changes to on; unchecking leaves the siblings as
    // they are.
    if (m_check != before && m_check)
        ResetGroupCheck();
    return m_check;
}

void CIconButton::SetControlCheck(int check)
{
    m_check = check ? 1 : 0;
    Show(m_enabled ? Normal : Disabled);
}

void CIconButton::SetDownState(int down)
{
    m_downState = down ? 1 : 0;
    Show(m_enabled ? Normal : Disabled);
}

void CIconButton::ResetGroupCheck()
{
    // Siblings are found by the IconButton class name and then matched on equal m_group; the cast
    // takes each returned sibling to be a CIconButton.
    for (MControl* c : GroupSiblings(this, L"IconButton")) {
        auto* other = static_cast<CIconButton*>(c);
        if (other->m_group == m_group && other->m_check)
            other->SetControlCheck(0);
    }
}

int CIconButton::OnControlMouseMove(unsigned flags, CPoint point)
{
    if (!m_enabled)
        return 0;
    const bool inside = m_rect.PtInRect(point) != 0;
    if (m_showTips && inside && !m_tipShown)
        m_tipShown = ShowControlBalloon(*this, m_tips, CPoint(m_rect.left + m_rect.Width() / 2, m_rect.top), 5, 4);
    else if (!inside && m_tipShown) {
        m_tipShown = 0;
        HideControlBalloon(*this);
    }
    // A checked or held button keeps its Pressed look, so the base hover handling is skipped and
    // only inside or outside is reported.
    if (m_check || m_downState)
        return inside ? 1 : 0;
    return MButton::OnControlMouseMove(flags, point);
}

int CIconButton::OnControlLButtonUp(unsigned flags, CPoint point)
{
    // In a group a click checks the button, as a radio button's does.
    if (m_enabled && m_state == Pressed && m_rect.PtInRect(point) && !m_group.IsEmpty() && !m_check) {
        m_check = 1;
        ResetGroupCheck();
    }
    const int result = MButton::OnControlLButtonUp(flags, point);
    // The base handler may have changed m_state; Show puts a checked button back to Pressed.
    Show(m_state);
    return result;
}

void CIconButton::DrawState(gp::Graphics& g, int state, CRect slot)
{
    if (m_image) {
        // The state picks the frame, capped at the last one: with 3 frames, state 4 draws frame 2.
        // A frame count under 1 counts as 1.
        const CRect frame = FrameRect(std::min(state, std::max(m_frameCount, 1) - 1));
        MRender::DrawImageFrame(g, m_image, slot, frame.left, frame.top, frame.Width(), frame.Height(), m_frameSize);
    }
    if (m_icon) {
        // Icon frames sit side by side in one strip, each m_iconWidth wide, and are capped at the
        // last frame in the same way.
        const int frame = std::min(state, m_iconFrames - 1);
        const int x = slot.left + (slot.Width() - m_iconWidth) / 2;
        const int y = slot.top + (slot.Height() - m_iconHeight) / 2;
        g.DrawImage(m_icon, gp::Rect{x, y, m_iconWidth, m_iconHeight}, frame * m_iconWidth, 0, m_iconWidth,
                    m_iconHeight, gp::UnitPixel);
    }
    if (!m_textRect.IsRectEmpty()) {
        const CRect box(slot.left + m_textRect.left, slot.top + m_textRect.top, slot.left + m_textRect.right,
                        slot.top + m_textRect.bottom);
        // m_textRect is relative to the slot. Disabled text is drawn grey whatever m_textColor is.
        DrawTitle(g, state, box, state == Disabled ? gp::Color(0xFF808080) : m_textColor);
    }
}

} // namespace TarnUI
