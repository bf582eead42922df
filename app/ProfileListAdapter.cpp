/*
 * Passes the profile list logic's calls on to the key page's list box and keyboard view, and
 * repaints the list after a selection or edit change.
 */
#include "app/ProfileListAdapter.h"

#include "tarnui/controls/DListBox.h"

namespace corvane {

void ProfileListAdapter::ResetContent()
{
    m_list.DeleteAllItems();
}

void ProfileListAdapter::AddString(const tarn::CString& text, int32_t profile)
{
    m_list.AddString(text, profile, 0);
}

void ProfileListAdapter::DeleteString(int index)
{
    m_list.DeleteItem(index);
}

void ProfileListAdapter::SetItemText(int index, const tarn::CString& text)
{
    m_list.ModifyItemString(index, text);
}

void ProfileListAdapter::SetCurSel(int index)
{
    m_list.SetCurSel(index);
    m_list.UpdateControl(1);
}

void ProfileListAdapter::ShowEdit(int index)
{
    m_list.ShowEdit(index);
    m_list.UpdateControl(1);
    // The edit box is shown and repainted, then given focus so typing goes straight into it.
    m_list.SetControlFocus(1);
}

void ProfileListAdapter::EnableKeyView(bool enable)
{
    if (m_keyView)
        m_keyView->SetEnabled(enable ? 1 : 0);
}

} // namespace corvane
