/*
 * Adapts the base list box to 30-pixel rows where a double-click, not a single click, selects the
 * row under the pointer, opens its editor and sends message 3 with the row index.
 */
#include "tarnui/controls/MListBox.h"

namespace TarnUI {

MListBox::MListBox(MObject* parent, unsigned id, CRect rect, int visible) : DListBox(parent, id, rect, visible)
{
    m_itemHeight = 30;
    m_editBack = 0x222222;
}

// Returning 0 leaves single left releases unhandled, so they never change the selection.
int MListBox::OnControlLButtonUp(unsigned, CPoint)
{
    return 0;
}

int MListBox::OnControlLButtonDblClk(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    TrackHover(point);
    if (m_hover < 0)
        return 0;
    m_selection = m_hover;
    ShowEdit();
    SendMessageW(3, static_cast<WPARAM>(m_selection), 0);
    UpdateControl(1);
    return 1;
}

int MListBox::OnControlRButtonUp(unsigned, CPoint point)
{
    if (!m_enabled || RowAt(point) < 0)
        return 0;
    return DListBox::OnControlRButtonUp(0, point);
}

} // namespace TarnUI
