/*
 * Turns a LOGFONTW into a Pango font description that it owns and frees when destroyed. It sets
 * the family (Sans when the face is empty), the clamped weight, the italic style and an absolute
 * pixel size. Measure loads a description under the font system's lock and reports its cell
 * metrics in pixels. The constructor uses Measure to turn a positive cell height into an em size.
 */
#include "tarnui/platform/gdi/FontObject.h"

#include "tarnui/platform/CString.h"
#include "tarnui/platform/gdi/FontSystem.h"

#include <algorithm>
#include <cstdlib>

namespace tarn {

FontObject::FontObject(const LOGFONTW& lf) : GdiObject(GdiKind::Font), logFont(lf)
{
    // Forces the copied face name to end within its array, even if the caller filled it
    // completely.
    logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    description = pango_font_description_new();
    std::wstring face(logFont.lfFaceName);
    std::string family = face.empty() ? std::string("Sans") : CString(face.c_str()).ToUtf8();
    pango_font_description_set_family(description, family.c_str());
    // A weight of zero or below means normal, and any other weight is held to 100..1000, so 50
    // becomes 100.
    const int weight = logFont.lfWeight <= 0 ? FW_NORMAL : std::clamp<int>(logFont.lfWeight, 100, 1000);
    pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(description, logFont.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // A negative height is the em height; a positive one the cell height, which the face's own
    // ascent and descent turn into an em height.
    const int px = logFont.lfHeight == 0 ? 12 : std::min(std::abs(logFont.lfHeight), 2000);
    double em = px;
    // The cell height is converted by measuring at a 100-pixel em. For example, with lfHeight 20
    // and ascent plus descent of 125 at that size, em = 20 * 100 / 125 = 16.
    if (logFont.lfHeight > 0) {
        pango_font_description_set_absolute_size(description, 100.0 * PANGO_SCALE);
        const CellMetrics at100 = Measure(description);
        if (at100.ascent + at100.descent > 0)
            em = px * 100.0 / (at100.ascent + at100.descent);
    }
    pango_font_description_set_absolute_size(description, em * PANGO_SCALE);
}

FontObject::CellMetrics FontObject::Measure(const PangoFontDescription* description)
{
    CellMetrics out;
    // The lock is held across the load and the metric queries on the shared Pango context.
    auto lock = FontSystem::Get().Lock();
    PangoFont* font = pango_context_load_font(FontSystem::Get().Context(), description);
    if (!font)
        return out;
    PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
    out.ascent = pango_font_metrics_get_ascent(metrics) / static_cast<double>(PANGO_SCALE);
    out.descent = pango_font_metrics_get_descent(metrics) / static_cast<double>(PANGO_SCALE);
    out.averageWidth = pango_font_metrics_get_approximate_char_width(metrics) / static_cast<double>(PANGO_SCALE);
    out.digitWidth = pango_font_metrics_get_approximate_digit_width(metrics) / static_cast<double>(PANGO_SCALE);
    pango_font_metrics_unref(metrics);
    g_object_unref(font);
    return out;
}

FontObject::~FontObject()
{
    pango_font_description_free(description);
}

LOGFONTW FontObject::DefaultGuiFont()
{
    LOGFONTW lf;
    // A negative height asks for a 12-pixel em height rather than a cell height.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    const wchar_t face[] = L"Sans";
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
    return lf;
}

} // namespace tarn
