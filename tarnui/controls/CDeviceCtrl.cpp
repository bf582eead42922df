/*
 * A list of devices drawn as rows. Each device has state 0, 1 or 2, and known devices start at 2.
 * Rows are laid out whenever states change and again in DrawControl: state-1 rows first, then
 * state-2 rows, and no rows at all while no device has state 1. m_lock guards the items, rows and
 * counters across the setters, drawing and hit tests. A press on the row under the pointer reports
 * code 1 with its index.
 */
#include "tarnui/controls/CDeviceCtrl.h"

#include "TextLine.h"

#include "tarnui/core/MRender.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

CDeviceCtrl::CDeviceCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled)
{
    m_frameCount = 2;
}

void CDeviceCtrl::AddDevice(const CString& name, int first, int second, int type, bool known)
{
    std::lock_guard lock(m_lock);
    // Known devices enter with state 2; the control is not repainted here.
    m_items.push_back(DeviceItem{name, first, second, type, known ? 2 : 0, known, {}});
    LayRows();
}

void CDeviceCtrl::SetDeviceState(int type, int state)
{
    {
        std::lock_guard lock(m_lock);
        for (size_t i = 0; i < m_items.size(); ++i) {
            // Only the first item of the given type changes, and a nonzero state also makes it
            // current.
            if (m_items[i].type != type)
                continue;
            m_items[i].state = state;
            if (state != 0)
                m_current = static_cast<int>(i);
            break;
        }
        // m_connected counts the state-1 items.
        m_connected = static_cast<int>(
            std::count_if(m_items.begin(), m_items.end(), [](const DeviceItem& d) { return d.state == 1; }));
        LayRows();
    }
    UpdateControl(1);
}

void CDeviceCtrl::ResetAllState()
{
    {
        std::lock_guard lock(m_lock);
        for (DeviceItem& d : m_items)
            d.state = 0;
        m_connected = 0;
        LayRows();
    }
    UpdateControl(1);
}

void CDeviceCtrl::ClearList()
{
    {
        std::lock_guard lock(m_lock);
        m_items.clear();
        m_connected = 0;
        m_hover = -1;
        m_current = -1;
    }
    UpdateControl(1);
}

int CDeviceCtrl::GetCurDeviceType()
{
    std::lock_guard lock(m_lock);
    if (m_current < 0 || m_current >= static_cast<int>(m_items.size()) || m_connected == 0)
        return 0;
    return m_items[static_cast<size_t>(m_current)].type;
}

CRect CDeviceCtrl::GetItemRect(int index)
{
    std::lock_guard lock(m_lock);
    // An out-of-range index, -1 included, gives an empty rect that contains no point.
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)].row : CRect();
}

// Rows follow the states, so they are laid out whenever a state changes, not only when drawn:
// a press right after a change already meets the new rows.
void CDeviceCtrl::LayRows()
{
    // Callers hold m_lock. With m_pitch 30, items [A state 2, B state 1, C state 0] put B at 0 and
    // A at 30, and give C an empty row.
    int top = 0;
    const int width = m_rect.Width();
    for (DeviceItem& d : m_items)
        d.row = {};
    // Without any state-1 device every row stays empty, so nothing is drawn or hit.
    if (m_connected == 0)
        return;
    for (int state : {1, 2}) {
        for (DeviceItem& d : m_items) {
            if (d.state != state)
                continue;
            d.row = CRect(0, top, width, top + kRowHeight);
            top += m_pitch;
        }
    }
}

void CDeviceCtrl::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        std::lock_guard lock(m_lock);
        LayRows();
        gp::Graphics g(GetCacheDC());
        for (const DeviceItem& d : m_items) {
            if (d.row.IsRectEmpty())
                continue;
            const bool connected = d.state == 1;
            if (m_image) {
                const CRect frame = FrameRect(connected ? 1 : 0);
                MRender::DrawImageFrame(g, m_image, d.row, frame.left, frame.top, frame.Width(), frame.Height(), 12);
            }
            DrawTextLine(g, *this, d.name.GetString(), d.row, connected ? m_textColor : gp::Color(0xFF808080),
                         gp::StringAlignmentCenter, gp::TextRenderingHintClearTypeGridFit);
        }
    }
    BlitCache(dc);
}

int CDeviceCtrl::ItemAt(CPoint point)
{
    // Rows are in control-local coordinates, so the point is shifted before testing.
    const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
    std::lock_guard lock(m_lock);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].state != 0 && m_items[i].row.PtInRect(local))
            return static_cast<int>(i);
    }
    return -1;
}

int CDeviceCtrl::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    int hover = -1;
    if (m_rect.PtInRect(point)) {
        const CRect kept = GetItemRect(m_hover);
        // The current hover row is kept while the pointer stays in it; otherwise the rows are
        // searched.
        hover = kept.PtInRect(CPoint(point.x - m_rect.left, point.y - m_rect.top)) ? m_hover : ItemAt(point);
    }
    SetCursorEx(hover >= 0 ? L"hand" : L"arrow");
    // The cursor is applied only inside the control.
    if (m_rect.PtInRect(point))
        ::tarn::SetCursor(m_cursor);
    if (hover == m_hover)
        return 0;
    m_hover = hover;
    UpdateControl(1);
    return 1;
}

int CDeviceCtrl::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    // The press must land on the hovered row as the rows are laid out now.
    if (m_hover < 0 || m_hover != ItemAt(point))
        return 0;
    m_current = m_hover;
    SendMessageW(1, static_cast<WPARAM>(m_current), 0);
    return 1;
}

} // namespace TarnUI
