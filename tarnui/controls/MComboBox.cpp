/*
 * Implements a drop-down selector whose items (text, image name, colour and data) live in m_items
 * under m_itemLock, with m_selection and m_title naming the chosen row. A release inside the
 * control opens a CComboBoxWnd popup built from a copy of the items and placed below the control,
 * or above it when the work area runs out. The popup reports back through OnBaseMessage: message 2
 * selects a row and is forwarded to the owner, and message 22 means the popup is gone and clears
 * m_popup. DrawControl picks frame m_state, 2 while open and 3 when disabled.
 */
#include "tarnui/controls/MComboBox.h"

#include "TextLine.h"

#include "tarnui/controls/CComboBoxWnd.h"
#include "tarnui/core/MRender.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <utility>

namespace TarnUI {

using namespace tarn;

namespace {

CRect DefaultTextRect(CRect control)
{
    // Control-relative text box inset 6 pixels, leaving 30 on the right; a 120 by 30 control gives
    // 6..90 by 6..24.
    return {6, 6, control.Width() - 30, control.Height() - 6};
}

} // namespace

MComboBox::MComboBox(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled), m_textRect(DefaultTextRect(rect))
{
}

MComboBox::~MComboBox()
{
    // The pointer is taken out with std::exchange before the popup is unparented and destroyed, so
    // nothing reaches it through m_popup afterwards.
    if (CComboBoxWnd* popup = std::exchange(m_popup, nullptr)) {
        popup->SetParent(nullptr);
        popup->DestroyWindow();
    }
}

int MComboBox::InsertItem(int index, const CString& text, long data, const CString& image, gp::Color colour)
{
    std::lock_guard lock(m_itemLock);
    const int n = static_cast<int>(m_items.size());
    // Index -1, or any index on an empty list, appends; otherwise the index must name an existing
    // item and the new one goes before it. Returns the count before insertion, or -1 on a bad
    // index, and starts no repaint.
    if (index == -1 || n == 0)
        index = n;
    else if (index < 0 || index >= n)
        return -1;
    m_items.insert(m_items.begin() + index, ComboItem{text, image, colour, data});
    return n;
}

int MComboBox::SetItemData(int index, long data)
{
    std::lock_guard lock(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return 0;
    m_items[static_cast<size_t>(index)].data = data;
    return 1;
}

long MComboBox::GetItemData(int index)
{
    std::lock_guard lock(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return 0;
    return m_items[static_cast<size_t>(index)].data;
}

CString MComboBox::GetItemText(int index)
{
    std::lock_guard lock(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return {};
    return m_items[static_cast<size_t>(index)].text;
}

int MComboBox::SetItemText(int index, const CString& text)
{
    {
        std::lock_guard lock(m_itemLock);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return 0;
        CString& stored = m_items[static_cast<size_t>(index)].text;
        // An unchanged text returns 1 without repainting; renaming the selected item also updates
        // the shown title.
        if (stored == text)
            return 1;
        stored = text;
        if (index == m_selection)
            m_title = text;
    }
    UpdateControl(1);
    return 1;
}

int MComboBox::SetCurSel(int index)
{
    {
        std::lock_guard lock(m_itemLock);
        // -1 is accepted and clears both the selection and the title.
        if (index < -1 || index >= static_cast<int>(m_items.size()))
            return 0;
        m_selection = index;
        m_title = index >= 0 ? m_items[static_cast<size_t>(index)].text : CString();
    }
    UpdateControl(1);
    return 1;
}

long MComboBox::GetCurData()
{
    // Returns 0 both for no selection and for a stored data value of 0.
    return m_selection >= 0 ? GetItemData(m_selection) : 0;
}

int MComboBox::GetItemCount()
{
    std::lock_guard lock(m_itemLock);
    return static_cast<int>(m_items.size());
}

int MComboBox::FindData(long data)
{
    std::lock_guard lock(m_itemLock);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].data == data)
            return static_cast<int>(i);
    }
    return -1;
}

int MComboBox::SelectData(long data)
{
    const int index = FindData(data);
    // 1 only when some item holds data and the selection moved to its first match.
    return index >= 0 && SetCurSel(index) ? 1 : 0;
}

int MComboBox::DeleteItem(int index)
{
    std::lock_guard lock(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return 0;
    m_items.erase(m_items.begin() + index);
    return 1;
}

void MComboBox::DelAllItems()
{
    {
        std::lock_guard lock(m_itemLock);
        // Selection and title are reset together with the items so no stale index survives.
        m_selection = -1;
        m_title.Empty();
        m_items.clear();
    }
    UpdateControl(1);
}

void MComboBox::SetShowModeMID(int left, int top, int right, int bottom)
{
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
    UpdateControl(1);
}

void MComboBox::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    m_textRect = DefaultTextRect(rect);
}

void MComboBox::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        // Open wins over everything, then disabled; otherwise m_state picks the frame.
        const int state = m_open ? 2 : (m_enabled ? m_state : 3);
        gp::Graphics g(GetCacheDC());
        if (m_image) {
            const CRect source = FrameRect(state);
            MRender::DrawImageFrameMID(g, m_image, CRect(0, 0, m_rect.Width(), m_rect.Height()), source.left,
                                       source.top, source.Width(), source.Height(), 10, 10, 36, 10);
        }
        DrawTextLine(g, *this, m_title.GetString(), m_textRect, state == 3 ? gp::Color(0xFF808080) : m_textColor,
                     gp::StringAlignmentNear, gp::TextRenderingHintClearTypeGridFit);
    }
    BlitCache(dc);
}

void MComboBox::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    UpdateControl(1);
}

int MComboBox::OnControlMouseMove(unsigned, CPoint point)
{
    // Hover tracking stops while pressed so the pressed frame stays until release; the move is
    // never consumed.
    if (!m_enabled || m_state == 2)
        return 0;
    SetState(m_rect.PtInRect(point) ? 1 : 0);
    return 0;
}

int MComboBox::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    m_open = 0;
    SetState(2);
    return 1;
}

int MComboBox::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (!m_rect.PtInRect(point)) {
        SetState(0);
        return 0;
    }
    SetState(1);
    OpenPopup();
    return 1;
}

int MComboBox::OnControlKeyDown(unsigned key, unsigned, unsigned modifier)
{
    // Consumes the key only when it matches the configured accelerator key and modifier; a key of
    // 0 matches nothing.
    return m_enabled && m_accelKey != 0 && key == m_accelKey && modifier == m_accelModifier ? 1 : 0;
}

CRect MComboBox::PopupRect(CRect screen, int count, CRect workArea)
{
    // Shows at most kVisibleRows rows: with 3 items the box is 3 rows of kRowHeight plus 12
    // pixels, starting 2 pixels below the control and inset 4 left and 6 right. If that would pass
    // the work area's bottom, the box goes above instead, spanning the control's full width and
    // ending at its top.
    const int listHeight = std::clamp(count, 0, kVisibleRows) * CComboBoxList::kRowHeight;
    const CRect below(screen.left + 4, screen.bottom + 2, screen.right - 6, screen.bottom + 2 + listHeight + 12);
    if (below.bottom <= workArea.bottom)
        return below;
    return {screen.left, screen.top - listHeight - 12, screen.right, screen.top};
}

void MComboBox::ClosePopup()
{
    // Only destroys the window; m_popup is cleared when message 22 reaches OnBaseMessage.
    if (m_popup)
        m_popup->DestroyWindow();
}

void MComboBox::OpenPopup()
{
    ClosePopup();
    HWND window = m_manager ? m_manager->GetPaintWnd() : nullptr;
    if (!window)
        return;
    // m_rect is in client coordinates of the paint window, so it is shifted by the client origin
    // on screen.
    POINT origin(0, 0);
    ClientToScreen(window, &origin);
    CRect screen = m_rect;
    screen.OffsetRect(origin.x, origin.y);
    MONITORINFO info;
    const bool known = GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    // Without monitor information the primary screen size serves as the work area.
    const CRect work = known ? CRect(info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom)
                             : CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // The popup gets its own copy of the items, taken under the lock, so the lock is not held
    // while it is open.
    std::vector<ComboItem> items;
    {
        std::lock_guard lock(m_itemLock);
        items = m_items;
    }
    auto* popup = new CComboBoxWnd(this, items, m_textColor);
    m_popup = popup;
    if (!popup->Open(window, PopupRect(screen, static_cast<int>(items.size()), work), m_popupImage, m_popupResource,
                     m_popupType, m_scrollV, m_scrollH)) {
        // No window: nothing will delete it but us.
        m_popup = nullptr;
        delete popup;
        return;
    }
    // m_open keeps DrawControl on frame 2 while the list is up.
    m_open = 1;
    UpdateControl(1);
}

LRESULT MComboBox::OnBaseMessage(unsigned, unsigned msg, WPARAM wparam, LPARAM)
{
    // Message 2 carries the chosen row in wparam and is passed on to the owner after the row is
    // selected.
    if (msg == 2) {
        const int row = static_cast<int>(wparam);
        SetCurSel(row);
        m_open = 0;
        UpdateControl(1);
        SendMessageW(2, wparam, 0);
    } else if (msg == 22) {
        m_popup = nullptr;
        m_open = 0;
        SetState(0);
        UpdateControl(1);
    }
    return 0;
}

} // namespace TarnUI
