/*
 * A scrolling list of fixed-height rows, whose storage is reached only through row helpers guarded
 * by m_itemLock. The vertical bar's position and range are turned into a pixel offset and a
 * first/last row window by RowWindow::Compute. DrawControl stores that window in m_window, so
 * hover and hit tests use the window from the last draw. An in-place edit window is created on
 * first use and moved over a row for later edits. Hiding it stores the text through StoreEdit and,
 * when that reports a change, sends message 29 with the row index.
 */
#include "tarnui/controls/RowList.h"

#include "tarnui/controls/CEditWindow.h"
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace TarnUI {

using namespace tarn;

// Maps a scroll position onto the pixels that do not fit. For example, 100 rows of 20 px in 200 px
// give an overflow of 1800, and position 50 of range 100 gives an offset of 900, first row 45 and
// last row 55. With no rows or a non-positive height the window is returned default-constructed.
RowWindow RowWindow::Compute(int64_t rows, int itemHeight, int visibleHeight, int64_t position, int64_t range)
{
    RowWindow w;
    if (rows <= 0 || itemHeight <= 0)
        return w;
    const int64_t overflow = std::max<int64_t>(0, rows * itemHeight - visibleHeight);
    // A position left over from more rows than remain must not scroll past the end.
    w.offset = range >= 1 ? std::clamp<int64_t>(overflow * position / range, 0, overflow) : 0;
    w.first = static_cast<int>(std::max<int64_t>(0, w.offset / itemHeight));
    // last counts the row cut off at the bottom edge, and is clamped to the final row.
    w.last = static_cast<int>(std::clamp<int64_t>((visibleHeight + w.offset) / itemHeight, 0, rows - 1));
    return w;
}

RowList::RowList(MObject* parent, unsigned id, CRect rect, int visible, int itemHeight)
    : MPanel(parent, id, rect, L"", visible, 1), m_hoverColor(Manager::GetSelectColor()),
      m_selectColor(Manager::GetSelectColor()), m_itemHeight(itemHeight)
{
}

RowList::~RowList()
{
    // m_edit is cleared before the editor is released.
    if (CEditWindow* edit = std::exchange(m_edit, nullptr))
        edit->Release();
}

int RowList::GetItemCount()
{
    std::lock_guard lock(m_itemLock);
    return RowCount();
}

int RowList::SetCurSel(int index)
{
    // An index of -1 is accepted and clears the selection. Any other out-of-range index answers 0
    // and changes nothing.
    if (index < -1 || index >= GetItemCount())
        return 0;
    if (index != m_selection) {
        m_selection = index;
        UpdateControl(1);
    }
    return 1;
}

int RowList::DeleteItem(int index)
{
    {
        // The lock is scoped to the erase because AfterRowsChanged calls GetItemCount, which takes
        // the same lock again.
        std::lock_guard lock(m_itemLock);
        if (index < 0 || index >= RowCount())
            return 0;
        EraseRow(index);
    }
    // Erasing shifts later indices, so hover, selection and any open editor are dropped rather
    // than adjusted.
    CancelEdit();
    m_hover = -1;
    m_selection = -1;
    AfterRowsChanged(false);
    return 1;
}

void RowList::DeleteAllItems()
{
    {
        std::lock_guard lock(m_itemLock);
        ClearRows();
    }
    CancelEdit();
    m_hover = -1;
    m_selection = -1;
    // Emptying the window makes hit tests find no rows until the next draw.
    m_window = {};
    UpdateBar(0);
    UpdateControl(1);
}

void RowList::SwapItem(int a, int b)
{
    std::lock_guard lock(m_itemLock);
    const int n = RowCount();
    // Equal or out-of-range indices are ignored, and a swap does not repaint.
    if (a == b || a < 0 || b < 0 || a >= n || b >= n)
        return;
    SwapRows(a, b);
    // An open editor stays on the row it was opened for.
    if (m_editIndex == a)
        m_editIndex = b;
    else if (m_editIndex == b)
        m_editIndex = a;
}

void RowList::AfterRowsChanged(bool toEnd)
{
    UpdateBar(GetItemCount());
    if (toEnd)
        ScrollToEnd();
    UpdateControl(1);
}

CRect RowList::RowRectNow(int index)
{
    // Works from the bar's current position instead of m_window, so it is valid before the next
    // draw. The result may lie outside the control.
    const RowWindow now = RowWindow::Compute(GetItemCount(), m_itemHeight, m_rect.Height(),
                                             m_vbar->GetScrollCurrentPos(), m_vbar->GetScrollMaxRange());
    const int top = static_cast<int>(m_rect.top + int64_t{m_itemHeight} * index - now.offset);
    return {m_rect.left, top, m_rect.left + RowWidth(), top + m_itemHeight};
}

bool RowList::TrackHover(CPoint point)
{
    // While the point stays inside the hovered row's last drawn rectangle, nothing changes. The
    // method returns true only when the hovered row, possibly -1, changes.
    if (m_hover >= 0 && RowRectInWindow(m_hover).PtInRect(point))
        return false;
    const int row = RowAt(point);
    if (row == m_hover)
        return false;
    m_hover = row;
    return true;
}

void RowList::SetControlEnabled(int enabled)
{
    if (!enabled)
        HideEdit(1);
    MPanel::SetControlEnabled(enabled);
}

int RowList::SetControlFocus(int focus)
{
    // Gaining focus only sets the flag and answers 0 without calling the base class. Losing focus
    // commits any open edit first.
    if (focus) {
        m_focused = 1;
        return 0;
    }
    HideEdit(1);
    m_focused = 0;
    UpdateControl(1);
    return MPanel::SetControlFocus(0);
}

void RowList::CancelEdit()
{
    // Discards the edit text without StoreEdit or message 29, unlike HideEdit.
    if (!m_edit || !m_edit->IsEditing())
        return;
    m_edit->SetEditing(0);
    m_edit->Hide();
    m_editIndex = -1;
    m_focused = 0;
}

bool RowList::OpenEditBox(CRect rect, const CString& text, int limit, int numbersOnly)
{
    // The text limit and numbers-only setting are applied only when the editor is created, so
    // later opens keep the first values.
    if (!m_edit) {
        m_edit = new CEditWindow(this, &m_edit);
        m_edit->SetBackColor(m_editBack);
        m_edit->SetTextColor(m_textColor.ToCOLORREF());
        m_edit->SetTextLimit(limit);
        m_edit->SetNumbersOnly(numbersOnly);
        if (!m_edit->CreateEdit(rect)) {
            delete m_edit;
            return false;
        }
    } else {
        PaintManager* manager = GetManager();
        // For a layered paint manager, the rectangle is converted to screen coordinates before the
        // existing editor is moved.
        if (manager && manager->IsLayered())
            rect = CEditWindow::ToScreen(manager->GetPaintWnd(), rect);
        m_edit->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
    }
    m_edit->Begin(text);
    // As the focused control the list hears when another control takes the focus, and commits.
    if (m_manager && m_manager->GetFocusControl() != this)
        m_manager->SetFocusControl(this);
    m_focused = 1;
    return true;
}

void RowList::HideEdit(int force)
{
    if (!m_edit || !m_edit->IsEditing())
        return;
    // Unless forced, the editor stays open while its row is still the selection.
    if (m_editIndex == m_selection && !force)
        return;
    const int index = m_editIndex;
    const CString text = m_edit->GetText();
    m_edit->SetEditing(0);
    m_edit->Hide();
    m_editIndex = -1;
    m_focused = 0;
    bool changed = false;
    {
        std::lock_guard lock(m_itemLock);
        // The row index is rechecked under the lock because rows may have changed while editing.
        // The message is sent only when StoreEdit reports a change.
        changed = index >= 0 && index < RowCount() && StoreEdit(index, text);
    }
    if (changed)
        SendMessageW(29, 0, static_cast<LPARAM>(index));
    UpdateControl(1);
}

int RowList::OnControlMouseMove(unsigned, CPoint point)
{
    // Hover needs the window from a draw, so moves before the first draw, or over an empty list,
    // are ignored.
    if (!m_enabled || GetItemCount() == 0 || !m_drawn || !TrackHover(point))
        return 0;
    UpdateControl(1);
    return 1;
}

void RowList::SetItemHeight(int height)
{
    // Heights below 1 are rejected, which keeps the divisions by m_itemHeight in RowAt and Compute
    // non-zero.
    if (height < 1 || height == m_itemHeight)
        return;
    m_itemHeight = height;
    UpdateBar(RowCount());
    UpdateControl(1);
}

int RowList::RowWidth() const
{
    return m_rect.Width() - (m_vbar->IsVisible() ? kBarThickness : 0);
}

void RowList::UpdateBar(int rows)
{
    // The pixel height is computed in 64 bits and capped at INT_MAX. For example, 30,000,000 rows
    // of 100 px would otherwise overflow.
    SetVirtualHeight(static_cast<int>(std::min<int64_t>(int64_t{rows} * m_itemHeight, INT_MAX)));
}

void RowList::ScrollToEnd()
{
    m_vbar->SetScrollFinalPos();
}

CRect RowList::RowRectInWindow(int index) const
{
    // Only rows in the last drawn window get a rectangle; any other index gets an empty one.
    if (!m_drawn || index < m_window.first || index > m_window.last || index < 0)
        return {};
    const int top = m_rect.top + Top(index);
    return {m_rect.left, top, m_rect.left + RowWidth(), top + m_itemHeight};
}

int RowList::RowAt(CPoint point) const
{
    if (!m_drawn || m_window.first < 0 || !m_rect.PtInRect(point))
        return -1;
    // Points in the column taken by a visible bar hit no row.
    if (point.x - m_rect.left >= RowWidth())
        return -1;
    // Converts to content coordinates. For example, top 100, y 130 and offset 900 give 930, which
    // is row 46 at 20 px.
    const int64_t y = point.y - m_rect.top + m_window.offset;
    const int64_t row = y / m_itemHeight;
    return row >= m_window.first && row <= m_window.last ? static_cast<int>(row) : -1;
}

void RowList::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        int rows = 0;
        {
            std::lock_guard lock(m_itemLock);
            rows = RowCount();
        }
        // The window is recomputed on every cache rebuild and kept for the hit tests between
        // draws.
        m_window = RowWindow::Compute(rows, m_itemHeight, m_rect.Height(), m_vbar->GetScrollCurrentPos(),
                                      m_vbar->GetScrollMaxRange());
        m_drawn = 1;
        if (m_window.first >= 0) {
            gp::Graphics g(GetCacheDC());
            std::lock_guard lock(m_itemLock);
            // The lock is taken again and last is clamped to the current count, in case rows went
            // away after the count was read.
            DrawRows(g, m_window.first, std::min(m_window.last, RowCount() - 1), RowWidth());
        }
    }
    BlitCache(dc);
}

int RowList::OnControlScroll(int, unsigned down, CPoint)
{
    if (!m_enabled || !m_vbar->IsVisible())
        return 0;
    // Direction 1 moves forward by m_wheelRows rows. When the bar does not move, the event is
    // still consumed but nothing is repainted.
    if (!m_vbar->ScrollRow(down == 1 ? m_wheelRows : -m_wheelRows))
        return 1;
    m_vbar->UpdateControl(1);
    UpdateControl(1);
    return 1;
}

LRESULT RowList::OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam)
{
    // Messages 8 from id 1 or 2 repaint the list before the base class handles them.
    if ((id == 1 || id == 2) && msg == 8)
        UpdateControl(1);
    return MPanel::OnMessage(id, msg, wparam, lparam);
}

} // namespace TarnUI
