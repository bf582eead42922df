/*
 * Draws a clickable colour swatch labelled with its integer value that acts like a radio button:
 * checking one clears every other checked DPIControl sibling sharing its m_group. A click checks
 * it and sends message 2 carrying the value. Painting goes through a cached bitmap that is redrawn
 * only when PrepareCache asks for it.
 */
#include "tarnui/controls/DPIControl.h"

#include "ButtonGroup.h"
#include "TextLine.h"

#include <string>

namespace TarnUI {

using namespace tarn;

DPIControl::DPIControl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, L"", visible, enabled)
{
}

void DPIControl::SetDPIValue(int value)
{
    m_value = value;
    UpdateControl(1);
}

void DPIControl::SetColor(COLORREF colour)
{
    m_colour = colour;
    UpdateControl(1);
}

void DPIControl::SetCheck(int check)
{
    // Any nonzero input counts as 1; the group pass runs before this control's own flag changes,
    // and repaints happen only for controls whose flag flips.
    check = check ? 1 : 0;
    if (check) {
        for (MControl* c : GroupSiblings(this, L"DPIControl")) {
            auto* other = static_cast<DPIControl*>(c);
            if (other->m_check && other->m_group == m_group) {
                other->m_check = 0;
                other->UpdateControl(1);
            }
        }
    }
    if (check != m_check) {
        m_check = check;
        UpdateControl(1);
    }
}

void DPIControl::ResetGroupCheck()
{
    // Clears every checked control in the group first, then this one through SetCheck(0).
    for (MControl* c : GroupSiblings(this, L"DPIControl")) {
        auto* other = static_cast<DPIControl*>(c);
        if (other->m_check && other->m_group == m_group) {
            other->m_check = 0;
            other->UpdateControl(1);
        }
    }
    SetCheck(0);
}

int DPIControl::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    SetCheck(1);
    SendMessageW(2, static_cast<WPARAM>(m_value), 0);
    return 1;
}

void DPIControl::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        gp::Graphics g(GetCacheDC());
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        gp::SolidBrush fill(gp::Color(255, GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)));
        // The swatch is inset 3 pixels on each side, leaving room for the 2-pixel white frame
        // drawn around a checked control.
        g.FillRectangle(&fill, gp::Rect{3, 3, w - 6, h - 6});
        if (m_check) {
            gp::Pen mark(gp::Color(0xFFFFFFFF), 2);
            g.DrawRectangle(&mark, gp::RectF{1, 1, static_cast<gp::REAL>(w - 2), static_cast<gp::REAL>(h - 2)});
        }
        DrawTextLine(g, *this, std::to_wstring(m_value).c_str(), CRect(0, 0, w, h), m_textColor,
                     gp::StringAlignmentCenter, gp::TextRenderingHintClearTypeGridFit);
    }
    BlitCache(dc);
}

} // namespace TarnUI
