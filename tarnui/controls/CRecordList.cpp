/*
 * Lists recorded items, each with a text, a type shown as key down or key up, and a delay, and
 * lets the user edit a row's delay in an inline box. Items are owned in m_items behind m_itemLock.
 * AddString and UpdateDelayTime change the items under the lock and refresh only after releasing
 * it. GetRecordItems returns raw pointers that remain owned by the list. A left click selects the
 * hovered row and opens the edit box when it lands in the delay column. StoreEdit then writes the
 * typed delay back to that row.
 */
#include "tarnui/controls/CRecordList.h"

#include "TextLine.h"

#include "tarnui/controls/CEditWindow.h"
#include "tarnui/platform/Numbers.h"

#include <string>

namespace TarnUI {

using namespace tarn;

namespace {

// The outline is inset so the 1-pixel pen stays inside the row: width 300 and height 41 give a 298
// by 40 rectangle.
gp::RectF Outline(int top, int width, int height)
{
    return {0, static_cast<gp::REAL>(top), static_cast<gp::REAL>(width - 2), static_cast<gp::REAL>(height - 1)};
}

} // namespace

CRecordList::CRecordList(MObject* parent, unsigned id, CRect rect, int visible)
    : RowListOf(parent, id, rect, visible, 41)
{
    m_textOffset = 85;
    m_editEnabled = 1;
    m_editBack = 0x191919;
    m_hAlign = 1;
}

int CRecordList::AddString(const CString& text, int type, int value, int delay)
{
    int count = 0;
    {
        std::lock_guard lock(m_itemLock);
        m_items.push_back(std::make_unique<RecordItem>(RecordItem{text, type, value, delay}));
        count = static_cast<int>(m_items.size());
    }
    // The row refresh runs after the lock is released.
    AfterRowsChanged(true);
    // Returns the new item's index, which is the count minus one.
    return count - 1;
}

bool CRecordList::UpdateDelayTime(int delay)
{
    {
        std::lock_guard lock(m_itemLock);
        // With no items there is nothing to update, and no repaint happens.
        if (m_items.empty())
            return false;
        // Only the most recently added item's delay changes.
        m_items.back()->delay = delay;
    }
    UpdateControl(1);
    return true;
}

std::vector<RecordItem*> CRecordList::GetRecordItems()
{
    std::lock_guard lock(m_itemLock);
    std::vector<RecordItem*> items;
    items.reserve(m_items.size());
    // Each pointer stays valid only while the list still holds that item.
    for (const auto& item : m_items)
        items.push_back(item.get());
    return items;
}

void CRecordList::DrawRows(gp::Graphics& g, int first, int last, int width)
{
    const int h = m_itemHeight;
    gp::Pen hover(m_hoverColor, 1);
    gp::Pen selected(m_selectColor, 1);
    for (int i = first; i <= last; ++i) {
        const int top = Top(i);
        const RecordItem& item = *m_items[static_cast<size_t>(i)];
        // A selected row gets the selection outline even when it is also hovered.
        if (i == m_selection)
            g.DrawRectangle(&selected, Outline(top, width, h));
        else if (i == m_hover)
            g.DrawRectangle(&hover, Outline(top, width, h));
        const auto column = [&](const wchar_t* text, int left, int right) {
            DrawTextLine(g, *this, text, CRect(left, top, right, top + h), m_textColor, gp::StringAlignmentCenter,
                         gp::TextRenderingHintClearTypeGridFit);
        };
        // The text goes in columns 0 to 160 and the type in 180 to 280, but only for types 2 and
        // 3. The delay goes between kDelayLeft and kDelayRight.
        column(item.text.GetString(), 0, 160);
        if (item.type == 2)
            column(L"Key Down", 180, 280);
        else if (item.type == 3)
            column(L"Key Up", 180, 280);
        column(std::to_wstring(item.delay).c_str(), kDelayLeft, kDelayRight);
    }
}

int CRecordList::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    // TrackHover sets m_hover from the point, so the clicked row becomes the selection; a negative
    // value means no row was hit.
    TrackHover(point);
    m_selection = m_hover;
    // The edit box opens only for a click inside the delay column of a row; a click anywhere else
    // closes any open box.
    if (m_hover >= 0 && point.x >= m_rect.left + kDelayLeft && point.x < m_rect.left + kDelayRight)
        ShowEdit();
    else
        HideEdit(0);
    SendMessageW(1, static_cast<WPARAM>(m_selection), 0);
    UpdateControl(1);
    return 1;
}

int CRecordList::OnControlRButtonUp(unsigned, CPoint point)
{
    // A right release needs a row under the point. The message is sent even when the selection is
    // unchanged, but the repaint is not.
    if (!m_enabled || RowAt(point) < 0 || m_hover < 0)
        return 0;
    const int before = m_selection;
    m_selection = m_hover;
    SendMessageW(5, static_cast<WPARAM>(m_selection), 0);
    if (m_selection != before)
        UpdateControl(1);
    return 1;
}

void CRecordList::ShowEdit()
{
    if (!m_editEnabled || !m_enabled || m_selection < 0 || m_hover < 0 || m_hover >= GetItemCount())
        return;
    // If this row is already being edited, the box is left as it is.
    if (m_edit && m_edit->IsEditing() && m_editIndex == m_hover)
        return;
    // A delay typed on another row is kept before the box moves.
    HideEdit(0);
    int delay = 0;
    {
        std::lock_guard lock(m_itemLock);
        delay = m_items[static_cast<size_t>(m_hover)]->delay;
    }
    const CRect row = RowRectNow(m_hover);
    const int s = GetFontWidth();
    // Centres a box of font height s in the row, raised 3 pixels. For a 41-pixel row with s of 15,
    // top is row.top + 13 - 3 = row.top + 10, and the box is 18 tall.
    const int top = row.top + (row.Height() - s) / 2 - 3;
    const CRect box(m_rect.left + kDelayLeft, top, m_rect.left + kDelayRight, top + s + 3);
    m_editIndex = m_hover;
    if (!OpenEditBox(box, std::to_wstring(delay).c_str(), 5, 1))
        m_editIndex = -1;
}

bool CRecordList::StoreEdit(int index, const CString& text)
{
    // Empty text stores 10. The return is false when the delay did not change.
    const int delay = text.IsEmpty() ? 10 : ReadDecimal(text.GetString());
    if (At(index)->delay == delay)
        return false;
    At(index)->delay = delay;
    return true;
}

} // namespace TarnUI
