/*
 * The row list shown in a combo box drop-down. It draws one text line per ComboItem, highlights
 * the hovered and the pressed row, and on release reports the pressed row to its parent.
 */
#include "tarnui/controls/CComboBoxList.h"

#include "TextLine.h"

namespace TarnUI {

using namespace tarn;

CComboBoxList::CComboBoxList(MObject* parent, unsigned id, CRect rect, int visible)
    : RowListOf(parent, id, rect, visible, kRowHeight)
{
    m_wheelRows = 2;
}

void CComboBoxList::SetItems(const std::vector<ComboItem>& items)
{
    {
        std::lock_guard lock(m_itemLock);
        m_items = items;
    }
    m_hover = -1;
    m_pressed = -1;
    // Old indices may not fit the new items, so hover and press are cleared.
    AfterRowsChanged(false);
}

void CComboBoxList::DrawRows(gp::Graphics& g, int first, int last, int width)
{
    const int h = m_itemHeight;
    gp::SolidBrush hover(m_hoverColor);
    gp::SolidBrush pressed(m_selectColor);
    for (int i = first; i <= last; ++i) {
        const int top = Top(i);
        bool filled = true;
        // A pressed row takes the select colour over the hover colour; either fill switches the
        // text to m_pressedText.
        if (i == m_pressed)
            g.FillRectangle(&pressed, gp::Rect{2, top, width - 4, h});
        else if (i == m_hover)
            g.FillRectangle(&hover, gp::Rect{2, top, width - 4, h});
        else
            filled = false;
        DrawTextLine(g, *this, m_items[static_cast<size_t>(i)].text.GetString(), CRect(0, top, width, top + h),
                     filled ? m_pressedText : m_textColor, gp::StringAlignmentNear,
                     gp::TextRenderingHintClearTypeGridFit);
    }
}

int CComboBoxList::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    TrackHover(point);
    // m_pressed becomes -1 when no row is under the pointer, and the release then reports nothing.
    m_pressed = m_hover;
    UpdateControl(1);
    return 1;
}

int CComboBoxList::OnControlLButtonUp(unsigned, CPoint)
{
    if (!m_enabled || m_pressed < 0)
        return 0;
    const int row = m_pressed;
    m_pressed = -1;
    // Reports wherever the button comes up: code 2, with the row in wparam and 19 in lparam.
    SendMessageW(2, static_cast<WPARAM>(row), 19);
    return 1;
}

} // namespace TarnUI
