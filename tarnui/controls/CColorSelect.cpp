/*
 * A strip of square colour swatches, one per entry in m_colours, each as wide as the control is
 * tall. Clicking a swatch selects it and reports code 27 with its colour. m_index holds the
 * selected position, or -1 when m_colour matches no entry.
 */
#include "tarnui/controls/CColorSelect.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

CColorSelect::CColorSelect(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, L"", visible, enabled),
      m_colours{0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x0080FF}
{
}

void CColorSelect::SetColors(const std::vector<COLORREF>& colours)
{
    m_colours = colours;
    // A new list keeps m_colour but drops a selection index that no longer exists.
    if (m_index >= static_cast<int>(m_colours.size()))
        m_index = -1;
    UpdateControl(1);
}

int CColorSelect::SetColorIndex(int index)
{
    // An index of -1 clears the selection and leaves m_colour as it was; any other out-of-range
    // index is refused with 0.
    if (index < -1 || index >= static_cast<int>(m_colours.size()))
        return 0;
    m_index = index;
    if (index >= 0)
        m_colour = m_colours[static_cast<size_t>(index)];
    UpdateControl(1);
    return 1;
}

void CColorSelect::SetSelectColor(COLORREF colour)
{
    m_colour = colour;
    const auto it = std::find(m_colours.begin(), m_colours.end(), colour);
    // The first matching entry wins.
    m_index = it == m_colours.end() ? -1 : static_cast<int>(it - m_colours.begin());
    UpdateControl(1);
}

CRect CColorSelect::Swatch(int index) const
{
    const int side = m_rect.Height();
    // With a height of 20, swatch 2 starts at left + 2 * (20 + kGap). The right edge is clipped to
    // the control, so a swatch past it is empty and cannot be hit.
    const int left = m_rect.left + index * (side + kGap);
    return {left, m_rect.top, std::min(left + side, m_rect.right), m_rect.bottom};
}

int CColorSelect::SwatchAt(CPoint point) const
{
    for (int i = 0; i < static_cast<int>(m_colours.size()); ++i) {
        if (Swatch(i).PtInRect(point))
            return i;
    }
    return -1;
}

int CColorSelect::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    const int index = SwatchAt(point);
    if (index < 0)
        return 0;
    SetColorIndex(index);
    SendMessageW(27, 0, static_cast<LPARAM>(m_colour));
    return 1;
}

void CColorSelect::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        gp::Graphics g(GetCacheDC());
        gp::Pen mark(gp::Color(0xFFFFFFFF), 2);
        for (int i = 0; i < static_cast<int>(m_colours.size()); ++i) {
            CRect r = Swatch(i);
            // Swatches only move right as the index grows, so every swatch after the first empty
            // one is empty too.
            if (r.IsRectEmpty())
                break;
            r.OffsetRect(-m_rect.left, -m_rect.top);
            const COLORREF c = m_colours[static_cast<size_t>(i)];
            gp::SolidBrush fill(gp::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)));
            // Each swatch is filled 2 pixels in; the selected one also gets a white 2-pixel
            // outline.
            g.FillRectangle(&fill, gp::Rect{r.left + 2, r.top + 2, r.Width() - 4, r.Height() - 4});
            if (i == m_index)
                g.DrawRectangle(&mark, gp::RectF{static_cast<gp::REAL>(r.left + 1), static_cast<gp::REAL>(r.top + 1),
                                                 static_cast<gp::REAL>(r.Width() - 2),
                                                 static_cast<gp::REAL>(r.Height() - 2)});
        }
    }
    BlitCache(dc);
}

} // namespace TarnUI
