/*
 * An on/off switch drawn from two image strips, one for on and one for off. m_state holds both the
 * check and the mouse state through Slot. DrawState uses the on strip for states 4 and above, and
 * picks the frame by state % 4. A left press inside followed by a release inside toggles m_check
 * and sends message 2 with the new value. m_down blocks hover changes while the button is pressed.
 */
#include "tarnui/controls/CSwitchButton.h"

#include "tarnui/core/PaintManager.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

CSwitchButton::CSwitchButton(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible, int enabled)
    : MButton(parent, id, rect, text, visible, enabled)
{
    m_tabStop = 1;
    m_state = Slot(enabled ? Normal : Disabled);
}

int CSwitchButton::SetImage(const wchar_t* on, const wchar_t* off, int frames)
{
    // Without a manager no image can be loaded.
    if (!m_manager)
        return 0;
    // Frame counts under 1 count as 1.
    m_on = m_manager->AddImgResInfo(on, std::max(frames, 1));
    m_off = m_manager->AddImgResInfo(off, std::max(frames, 1));
    UpdateControl(1);
    // Returns 1 only when both images were found.
    return m_on && m_off ? 1 : 0;
}

void CSwitchButton::SetCheck(int check)
{
    m_check = check ? 1 : 0;
    // state % 4 keeps the current mouse part while Slot builds the state for the new check; a
    // disabled switch gets Disabled.
    m_state = Slot(m_enabled ? m_state % 4 : Disabled);
    UpdateControl(0);
}

void CSwitchButton::SetControlEnabled(int enabled)
{
    MControlFont::SetControlEnabled(enabled);
    SetState(Slot(enabled ? Normal : Disabled));
}

int CSwitchButton::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_enabled || m_down)
        return 0;
    const bool inside = m_rect.PtInRect(point) != 0;
    SetState(Slot(inside ? Hover : Normal));
    return inside ? 1 : 0;
}

int CSwitchButton::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    m_down = 1;
    SetState(Slot(Pressed));
    return 1;
}

int CSwitchButton::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    const bool wasDown = m_down != 0;
    m_down = 0;
    const bool inside = m_rect.PtInRect(point) != 0;
    // A release outside the control, or one with no press on it, does not toggle.
    if (inside && wasDown)
        m_check = !m_check;
    SetState(Slot(inside ? Hover : Normal));
    // The message is sent after the new state is set, with the new check in lParam.
    if (inside && wasDown)
        SendMessageW(2, 0, static_cast<LPARAM>(m_check));
    return inside ? 1 : 0;
}

int CSwitchButton::OnControlKeyDown(unsigned, unsigned, unsigned)
{
    // Keys never toggle the switch.
    return 0;
}

void CSwitchButton::DrawState(gp::Graphics& g, int state, CRect slot)
{
    const ImgResInfo* picture = state >= 4 ? m_on : m_off;
    if (!picture || !picture->image)
        return;
    // With 3 frames, state 5 uses the on strip at frame 1; the frame index is capped at the last
    // frame.
    const int frame = std::min(state % 4, std::max(picture->frameCount, 1) - 1);
    const int w = picture->frameWidth;
    const int h = picture->height;
    // The frame is drawn at its own size, at the slot's left edge and centred vertically.
    g.DrawImage(picture->image.get(), gp::Rect{slot.left, slot.top + (slot.Height() - h) / 2, w, h}, frame * w, 0, w,
                h, gp::UnitPixel);
}

} // namespace TarnUI
