/*
 * A colour swatch button that behaves like a radio button. Pressing it checks it and unchecks
 * every sibling ColorButton with the same m_group under the same parent. It draws a bordered
 * swatch, an image frame or an inset fill, and adds an outline for every state except Normal.
 */
#include "tarnui/controls/CColorButton.h"

#include "ButtonGroup.h"

namespace TarnUI {

using namespace tarn;

namespace {
gp::Color Opaque(COLORREF c)
{
    // COLORREF has no alpha, so the swatch is forced fully opaque.
    return gp::Color(255, GetRValue(c), GetGValue(c), GetBValue(c));
}

void Fill(gp::Graphics& g, CRect r, gp::Color c)
{
    gp::SolidBrush brush(c);
    g.FillRectangle(&brush, gp::Rect{r.left, r.top, r.Width(), r.Height()});
}

CRect Inset(CRect r, int by)
{
    return CRect(r.left + by, r.top + by, r.right - by, r.bottom - by);
}
} // namespace

void CColorButton::SetColor(COLORREF colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    UpdateControl(1);
}

int CColorButton::SetCheck(int check)
{
    const int before = m_check;
    SetControlCheck(check);
    // Siblings are cleared only when this button's check actually changed, in either direction.
    if (m_check != before)
        ResetGroupCheck();
    return m_check;
}

void CColorButton::SetControlCheck(int check)
{
    m_check = check ? 1 : 0;
    SetState(m_enabled ? Resting(Normal) : Disabled);
}

void CColorButton::ResetGroupCheck()
{
    for (MControl* c : GroupSiblings(this, L"ColorButton")) {
        // The cast relies on GroupSiblings returning only ColorButton controls. SetControlCheck is
        // used so that clearing a sibling does not start that sibling's own group reset.
        auto* other = static_cast<CColorButton*>(c);
        if (other->m_group == m_group && other->m_check)
            other->SetControlCheck(0);
    }
}

void CColorButton::SetVisibleBorder(bool on)
{
    m_border = on;
    UpdateControl(1);
}

int CColorButton::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_enabled || m_down)
        return 0;
    const bool inside = m_rect.PtInRect(point) != 0;
    SetState(Resting(inside ? Hover : Normal));
    return inside ? 1 : 0;
}

int CColorButton::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    m_down = 1;
    // The check is taken on press, not on release, and the siblings are cleared at once; code 1
    // then notifies the parent.
    m_check = 1;
    SetState(Pressed);
    ResetGroupCheck();
    SendMessageW(1, 0, 0);
    return 1;
}

int CColorButton::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    const bool wasDown = m_down != 0;
    m_down = 0;
    SetState(Resting(m_rect.PtInRect(point) ? Hover : Normal));
    // Code 2 goes out only for a release that ends a press begun here, wherever the pointer is.
    if (wasDown)
        SendMessageW(2, 0, 0);
    return wasDown ? 1 : 0;
}

void CColorButton::DrawState(gp::Graphics& g, int state, CRect slot)
{
    // Border style paints a light slot, then a dark area inset by 2, then the colour inset by 3. A
    // 20x20 slot leaves a 2-pixel light margin and a 1-pixel dark ring around a 14x14 swatch.
    if (m_border) {
        Fill(g, slot, gp::Color(0xFFEBEBEB));
        Fill(g, Inset(slot, 2), gp::Color(0xFF050505));
        Fill(g, Inset(slot, 3), Opaque(m_colour));
        return;
    }
    if (m_image) {
        const CRect frame = FrameRect(0);
        g.DrawImage(m_image, gp::Rect{slot.left, slot.top, slot.Width(), slot.Height()}, frame.left, frame.top,
                    frame.Width(), frame.Height(), gp::UnitPixel);
    } else {
        Fill(g, Inset(slot, 2), Opaque(m_colour));
    }
    if (state == Normal)
        return;
    // Non-normal states get a 2-pixel outline just inside the slot, grey when disabled and
    // near-white otherwise.
    gp::Pen pen(gp::Color(state == Disabled ? 0xFF808080 : 0xFFF5F5F5), 2);
    g.DrawRectangle(&pen, gp::RectF(static_cast<gp::REAL>(slot.left + 1), static_cast<gp::REAL>(slot.top + 1),
                                    static_cast<gp::REAL>(slot.Width() - 2), static_cast<gp::REAL>(slot.Height() - 2)));
}

} // namespace TarnUI
