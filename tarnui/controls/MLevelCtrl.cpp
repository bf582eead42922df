/*
 * Draws a row of equal cells from m_min to m_max and fills every cell up to and including m_level
 * with the lit colour, the rest with the unlit one. A click can pick a level. CellRect gives each
 * level's cell and serves both hit testing and painting, so the two always agree. Each setter
 * keeps m_level inside the range and repaints.
 */
#include "tarnui/controls/MLevelCtrl.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

MLevelCtrl::MLevelCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled)
{
}

void MLevelCtrl::SetRangeValue(int minimum, int maximum)
{
    m_min = minimum;
    // A maximum below the minimum collapses the range to one level, and the current level is
    // pulled back inside the new range.
    m_max = std::max(maximum, minimum);
    m_level = std::clamp(m_level, m_min, m_max);
    UpdateControl(1);
}

void MLevelCtrl::SetLevel(int level)
{
    level = std::clamp(level, m_min, m_max);
    if (level == m_level)
        return;
    m_level = level;
    UpdateControl(1);
}

void MLevelCtrl::SetLevelColor(gp::Color lit, gp::Color unlit)
{
    m_lit = lit;
    m_unlit = unlit;
    UpdateControl(1);
}

CRect MLevelCtrl::CellRect(int level) const
{
    const int n = Cells();
    // The gaps are taken out first and the rest is split evenly: with a 100-wide rect, 5 cells and
    // a gap of 4, each cell is (100 - 20) / 5 = 16 wide and cells start 20 apart.
    const int width = (m_rect.Width() - kGap * n) / n;
    const int i = level - m_min;
    const int left = m_rect.left + i * (width + kGap);
    const int top = m_rect.top + (m_rect.Height() - kCellHeight) / 2;
    return CRect(left, top, left + width, top + kCellHeight);
}

int MLevelCtrl::LevelAt(CPoint point) const
{
    for (int level = m_min; level <= m_max; ++level) {
        CRect cell = CellRect(level);
        // Hits test the full control height, not just the centred cell, so a click above or below
        // a cell still picks it.
        cell.top = m_rect.top;
        cell.bottom = m_rect.bottom;
        if (cell.PtInRect(point))
            return level;
    }
    // One below the minimum means no cell was hit, as with a click in a gap.
    return m_min - 1;
}

int MLevelCtrl::OnControlLButtonDown(unsigned, CPoint point)
{
    return m_enabled && m_rect.PtInRect(point) ? 1 : 0;
}

int MLevelCtrl::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    const int level = LevelAt(point);
    if (level < m_min)
        return 0;
    SetLevel(level);
    SendMessageW(2, static_cast<WPARAM>(level), 0);
    return 1;
}

void MLevelCtrl::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        gp::Graphics g(GetCacheDC());
        gp::SolidBrush lit(m_lit);
        gp::SolidBrush unlit(m_unlit);
        for (int level = m_min; level <= m_max; ++level) {
            CRect cell = CellRect(level);
            // CellRect works from m_rect's position, while the cache bitmap starts at 0,0, so each
            // cell is moved back by the control's corner.
            cell.OffsetRect(-m_rect.left, -m_rect.top);
            g.FillRectangle(level <= m_level ? &lit : &unlit, gp::Rect{cell.left, cell.top, cell.Width(), cell.Height()});
        }
    }
    BlitCache(dc);
}

} // namespace TarnUI
