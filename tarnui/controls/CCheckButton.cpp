/*
 * A check button that flips its check on a completed click inside it, on an accelerator, or on a
 * plain Space while focused, and draws an image frame plus a title. States are built with Checked,
 * and state % 4 is read back as the base state (Normal, Hover, Pressed, Disabled). The mouse
 * handlers move between those base states, while m_down marks a press that began inside the
 * control.
 */
#include "tarnui/controls/CCheckButton.h"

#include "TextLine.h"

#include "tarnui/platform/WinUser.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {
constexpr gp::ARGB kDisabledText = 0xFE808080;
constexpr int kTitleGap = 8;
}

CCheckButton::CCheckButton(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible, int enabled)
    : MButton(parent, id, rect, text, visible, enabled)
{
    m_tabStop = 1;
    m_frameCount = 8;
}

int CCheckButton::SetCheck(int check)
{
    // A disabled button ignores the request and reports the unchanged check; otherwise the look
    // drops back to the normal base state.
    if (!m_enabled)
        return m_check;
    m_check = check ? 1 : 0;
    m_state = Checked(Normal);
    UpdateControl(0);
    return m_check;
}

void CCheckButton::SetControlEnabled(int enabled)
{
    MControlFont::SetControlEnabled(enabled);
    SetState(Checked(enabled ? Normal : Disabled));
}

int CCheckButton::SetControlFocus(int focus)
{
    m_focused = focus ? 1 : 0;
    UpdateControl(1);
    return MButton::SetControlFocus(focus);
}

int CCheckButton::OnControlMouseMove(unsigned, CPoint point)
{
    // While a press is held the pressed look is kept, so moves are ignored until the button comes
    // up.
    if (!m_enabled || m_down)
        return 0;
    const bool inside = m_rect.PtInRect(point) != 0;
    SetCursor(LoadCursorW(nullptr, inside ? IDC_HAND : IDC_ARROW));
    SetState(Checked(inside ? Hover : Normal));
    return inside ? 1 : 0;
}

int CCheckButton::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    m_down = 1;
    SetState(Checked(Pressed));
    return 1;
}

int CCheckButton::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    const bool wasDown = m_down != 0;
    m_down = 0;
    // Releasing outside cancels the click: there is no toggle and no notification.
    if (!m_rect.PtInRect(point)) {
        SetState(Checked(Normal));
        return 0;
    }
    // A release inside toggles only if the press also began here; a stray release just shows
    // hover.
    if (wasDown)
        OnClicked();
    else
        SetState(Checked(Hover));
    return 1;
}

int CCheckButton::OnControlKeyDown(unsigned key, unsigned repeat, unsigned modifier)
{
    if (!m_enabled)
        return 0;
    const bool accel = MButton::OnControlKeyDown(key, repeat, modifier) != 0;
    // Toggles on an accelerator the base class accepts, or on Space with no modifiers while
    // focused.
    if (!accel && !(key == VK_SPACE && modifier == 0 && m_focused))
        return 0;
    OnKeyToggle();
    return 1;
}

void CCheckButton::OnClicked()
{
    m_check = m_check ? 0 : 1;
    SetState(Checked(Hover));
    SendMessageW(2, 0, 0);
}

void CCheckButton::OnKeyToggle()
{
    m_check = m_check ? 0 : 1;
    // Keeps the current base state, so a keyboard toggle leaves the hover or pressed look alone;
    // code 7 carries the new check in lparam.
    SetState(Checked(m_state % 4));
    SendMessageW(7, 0, m_check);
}

void CCheckButton::DrawState(gp::Graphics& g, int state, CRect slot)
{
    int frameWidth = 0;
    if (m_image) {
        // Clamps the frame index to the last frame: with m_frameCount at 8, state 9 uses frame 7.
        // The frame is centred vertically in the slot.
        const CRect frame = FrameRect(std::min(state, std::max(m_frameCount, 1) - 1));
        frameWidth = frame.Width();
        const int top = slot.top + (slot.Height() - frame.Height()) / 2;
        g.DrawImage(m_image, gp::Rect{slot.left, top, frame.Width(), frame.Height()}, frame.left, frame.top,
                    frame.Width(), frame.Height(), gp::UnitPixel);
    }
    // The title starts after the frame plus an 8-pixel gap: a slot.left of 10 and a 16-pixel frame
    // put it at 34. Its right edge is kept at least at left.
    const int left = slot.left + frameWidth + kTitleGap;
    DrawTextLine(g, *this, m_title.GetString(), CRect(left, slot.top, std::max(slot.right, left), slot.bottom),
                 state % 4 == Disabled ? gp::Color(kDisabledText) : m_textColor, gp::StringAlignmentNear,
                 m_renderingHint);
}

} // namespace TarnUI
