#include "tarnui/windows/MenuItem.h"

#include "tarnui/core/ControlFactory.h"
#include "tarnui/core/MRender.h"
#include "tarnui/core/PaintManager.h"

namespace TarnUI {

using namespace tarn;

namespace {

constexpr gp::ARGB kTextColour = 0xFFFFFFFF;
constexpr gp::ARGB kDisabledTextColour = 0xFE808080;

} // namespace

MenuItem::MenuItem(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible, int enabled)
    : MControlFont(parent, id, rect, text, visible, enabled)
{
    m_frameCount = 3;
}

void MenuItem::SetCheck(int check)
{
    m_check = check ? 1 : 0;
    if (m_enabled)
        SetState(m_check ? kPressed : kNormal);
}

void MenuItem::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    RepaintIfVisible();
}

void MenuItem::Report(unsigned code, WPARAM wparam, LPARAM lparam)
{
    if (m_parent)
        m_parent->OnBaseMessage(m_id, code, wparam, lparam);
}

int MenuItem::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_enabled || m_pressed || m_separator)
        return 0;
    const bool inside = m_rect.PtInRect(point);
    SetState(inside ? (Checked() ? kHoverChecked : kHover) : (Checked() ? kPressed : kNormal));
    return 1;
}

int MenuItem::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || m_separator || !m_rect.PtInRect(point))
        return 0;
    m_pressed = 1;
    if (m_checkItem) {
        SetState(m_check ? kHoverChecked : kHover);
        Report(7, static_cast<WPARAM>(m_check), 1);
    } else {
        SetState(kPressed);
    }
    return 1;
}

int MenuItem::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled || m_separator)
        return 0;
    const int wasPressed = m_pressed;
    m_pressed = 0;
    if (!m_rect.PtInRect(point)) {
        SetState(Checked() ? kPressed : kNormal);
        return 1;
    }
    if (m_checkItem) {
        if (wasPressed)
            m_check = m_group.IsEmpty() ? !m_check : 1;
        SetState(m_check ? kHoverChecked : kHover);
        return 1;
    }
    SetState(kHover);
    // The report may close the menu and delete this item: nothing of it is touched afterwards.
    Report(2, 0, 0);
    return 1;
}

void MenuItem::SetControlEnabled(int enabled)
{
    MControlFont::SetControlEnabled(enabled);
    if (m_enabled)
        m_state = Checked() ? kPressed : kNormal;
    else
        m_state = Checked() ? kDisabledChecked : kDisabled;
}

void MenuItem::DrawControl(HDC& dc, CRect)
{
    if (!m_visible || m_rect.IsRectEmpty())
        return;
    gp::Graphics g(dc);
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (m_separator) {
        if (m_image) {
            gp::TextureBrush texture(m_image);
            const int ih = m_frameHeight > 0 ? m_frameHeight : 1;
            g.FillRectangle(&texture, gp::Rect{m_rect.left, m_rect.top + (h - ih) / 2, w, ih});
        }
        return;
    }
    const bool hoverFill = m_state == kHover || m_state == kHoverChecked || (!m_checkItem && m_state == kPressed);
    if (hoverFill) {
        const gp::Rect fill{m_rect.left + m_fillInset, m_rect.top, w - 2 * m_fillInset, h};
        if (m_hoverImage) {
            g.DrawImage(m_hoverImage, fill);
        } else {
            gp::SolidBrush brush{gp::Color(m_hoverColor)};
            g.FillRectangle(&brush, fill);
        }
    }
    if (m_image) {
        const int frames = m_checkItem ? 6 : m_frameCount;
        const int frame = m_state < frames ? m_state : 0;
        const CRect src = FrameRect(frame);
        const int x = m_rect.left + (m_iconWidth - src.Width()) / 2;
        const int y = m_rect.top + (h - src.Height()) / 2;
        g.DrawImage(m_image, gp::Rect{x, y, src.Width(), src.Height()}, src.left, src.top, src.Width(), src.Height(),
                    gp::UnitPixel);
    } else if (Checked() && m_checkImage) {
        const int iw = static_cast<int>(m_checkImage->GetWidth());
        const int ih = static_cast<int>(m_checkImage->GetHeight());
        g.DrawImage(m_checkImage, m_rect.left + (m_iconWidth - iw) / 2, m_rect.top + (h - ih) / 2);
    }
    if (m_title.IsEmpty())
        return;
    gp::Font font(GetFontFamily(), static_cast<gp::REAL>(m_fontSize), m_fontStyle, gp::UnitPixel);
    gp::StringFormat format(gp::StringFormatFlagsNoWrap);
    format.SetAlignment(gp::StringAlignmentNear);
    format.SetLineAlignment(m_vAlign == 0 ? gp::StringAlignmentNear
                                          : (m_vAlign == 8 ? gp::StringAlignmentFar : gp::StringAlignmentCenter));
    gp::SolidBrush text{gp::Color(m_state == kDisabled || m_state == kDisabledChecked ? kDisabledTextColour
                                                                                      : kTextColour)};
    const gp::RectF box{static_cast<gp::REAL>(m_rect.left + m_iconWidth), static_cast<gp::REAL>(m_rect.top),
                        static_cast<gp::REAL>(w - m_iconWidth), static_cast<gp::REAL>(h)};
    g.DrawString(m_title.GetString(), -1, &font, box, &format, &text);
}

} // namespace TarnUI

namespace TarnUI {
namespace {

MControl* MakeMenuItem(const ControlArgs& a)
{
    return new MenuItem(a.parent, a.id, a.rect, a.text, a.visible, a.enabled);
}

const ControlCreator g_previous = RegisterControlClass(L"MenuItem", &MakeMenuItem);

} // namespace
} // namespace TarnUI
