/*
 * Draws one unwrapped, vertically centred line of text with GDI+ in a control's font family and
 * style, using the caller's colour, alignment and rendering hint.
 */
#include "TextLine.h"

namespace TarnUI {

using namespace tarn;

void DrawTextLine(gp::Graphics& g, MControlFont& control, const wchar_t* text, CRect box, gp::Color colour,
                  gp::StringAlignment align, int hint, float size)
{
    const gp::FontFamily* family = control.GetFontFamily();
    // Nothing is drawn without a font family or for a null or empty string.
    if (!family || !text || !*text)
        return;
    g.SetTextRenderingHint(static_cast<gp::TextRenderingHint>(hint));
    // A size of zero or less falls back to the control's font width, used as the pixel size.
    gp::Font font(family, size > 0 ? size : static_cast<gp::REAL>(control.GetFontWidth()), control.GetFontStyle(), gp::UnitPixel);
    gp::StringFormat format(gp::StringFormatFlagsNoWrap);
    format.SetAlignment(align);
    format.SetLineAlignment(gp::StringAlignmentCenter);
    gp::SolidBrush brush(colour);
    g.DrawString(text, -1, &font,
                 gp::RectF(static_cast<gp::REAL>(box.left), static_cast<gp::REAL>(box.top),
                           static_cast<gp::REAL>(box.Width()), static_cast<gp::REAL>(box.Height())),
                 &format, &brush);
}

} // namespace TarnUI
