/*
 * A text-only button whose colour follows its state. SetTextButtonColor stores one colour each for
 * normal, hover, pressed and disabled. DrawState measures the title without wrapping and places it
 * in the slot by m_hAlign and m_vAlign. It then draws the title in the colour for the state.
 */
#include "tarnui/controls/CTextButton.h"

#include "tarnui/core/MRender.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

void CTextButton::SetTextButtonColor(gp::Color normal, gp::Color hover, gp::Color pressed, gp::Color disabled)
{
    m_colours[0] = normal;
    m_colours[1] = hover;
    m_colours[2] = pressed;
    m_colours[3] = disabled;
    UpdateControl(1);
}

void CTextButton::DrawState(gp::Graphics& g, int state, CRect slot)
{
    const gp::FontFamily* family = GetFontFamily();
    // Without a font family or a title, nothing is drawn.
    if (!family || m_title.IsEmpty())
        return;
    gp::Font font(family, static_cast<gp::REAL>(m_fontSize), m_fontStyle, gp::UnitPixel);
    gp::StringFormat format(gp::StringFormatFlagsNoWrap);
    const CSize size = MRender::GetTextBounds(font, format, m_title);
    const CPoint at = MRender::GetOriginPoint(slot, size.cx, size.cy, m_hAlign, m_vAlign);
    g.SetTextRenderingHint(static_cast<gp::TextRenderingHint>(m_renderingHint));
    // States outside 0 to 3 are clamped, so state 5 uses the disabled colour at index 3.
    gp::SolidBrush brush(m_colours[std::clamp(state, 0, 3)]);
    g.DrawString(m_title.GetString(), -1, &font,
                 gp::RectF(static_cast<gp::REAL>(at.x), static_cast<gp::REAL>(at.y), static_cast<gp::REAL>(size.cx),
                           static_cast<gp::REAL>(size.cy)),
                 &format, &brush);
}

} // namespace TarnUI
