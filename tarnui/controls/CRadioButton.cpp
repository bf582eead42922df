/*
 * A radio button built on the check button. Checking one by call, click or key clears the check of
 * its same-group siblings. That clearing goes through SetControlCheck, which changes and repaints
 * only the one button.
 */
#include "tarnui/controls/CRadioButton.h"

#include "ButtonGroup.h"

namespace TarnUI {

int CRadioButton::SetCheck(int check)
{
    const int before = m_check;
    const int now = CCheckButton::SetCheck(check);
    // Any change runs the group reset, whether the button was checked or unchecked.
    if (now != before)
        ResetGroupCheck();
    return now;
}

void CRadioButton::SetControlCheck(int check)
{
    m_check = check ? 1 : 0;
    // The checked flag is set before Checked builds the state, keeping the normal or disabled
    // look.
    m_state = Checked(m_enabled ? Normal : Disabled);
    UpdateControl(0);
}

void CRadioButton::ResetGroupCheck()
{
    for (MControl* c : GroupSiblings(this, L"RadioButton")) {
        auto* other = static_cast<CRadioButton*>(c);
        if (other->m_group == m_group && other->m_check)
            other->SetControlCheck(0);
    }
}

void CRadioButton::OnClicked()
{
    m_check = 1;
    SetState(Checked(Hover));
    ResetGroupCheck();
    SendMessageW(2, 0, 0);
}

void CRadioButton::OnKeyToggle()
{
    m_check = 1;
    // m_state % 4 keeps the current mouse state while the button becomes checked.
    SetState(Checked(m_state % 4));
    ResetGroupCheck();
    SendMessageW(7, 0, m_check);
}

} // namespace TarnUI
