// GDI's measurements of a font and of a text's characters, for callers that place a caret or
// fit text themselves.
#include "tarnui/platform/CString.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/gdi/DeviceContext.h"
#include "tarnui/platform/gdi/FontSystem.h"
#include "tarnui/platform/gdi/TextLayout.h"

#include <cmath>

namespace tarn {

namespace {

// Uses the font selected into the DC. With none selected, a new default GUI font object is made on
// each call.
std::shared_ptr<FontObject> FontOf(DeviceContext& dc)
{
    if (auto font = dc.Current().font)
        return font;
    return std::make_shared<FontObject>(FontObject::DefaultGuiFont());
}

} // namespace

// Fills TEXTMETRICW from Pango's cell metrics of the current font. A bad handle or a null output
// fails with ERROR_INVALID_PARAMETER.
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics)
{
    auto dc = DeviceContext::From(hdc);
    if (!dc || !metrics) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto font = FontOf(*dc);
    const FontObject::CellMetrics cell = FontObject::Measure(font->description);
    const double em = pango_font_description_get_size(font->description) / static_cast<double>(PANGO_SCALE);
    *metrics = TEXTMETRICW();
    metrics->tmAscent = static_cast<LONG>(std::lround(cell.ascent));
    metrics->tmDescent = static_cast<LONG>(std::lround(cell.descent));
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    // Internal leading is the cell height minus the em size, floored at zero; ascent 13, descent 4
    // and em 14 give height 17 and leading 3.
    metrics->tmInternalLeading = std::max<LONG>(0, metrics->tmHeight - static_cast<LONG>(std::lround(em)));
    metrics->tmAveCharWidth = static_cast<LONG>(std::lround(cell.averageWidth));
    // Wide enough for any character a Latin or Turkish text holds.
    metrics->tmMaxCharWidth = static_cast<LONG>(std::lround(em));
    const LOGFONTW& lf = font->logFont;
    // A weight of zero or less is reported as FW_NORMAL.
    metrics->tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    metrics->tmItalic = lf.lfItalic;
    metrics->tmUnderlined = lf.lfUnderline;
    metrics->tmStruckOut = lf.lfStrikeOut;
    metrics->tmCharSet = lf.lfCharSet;
    metrics->tmPitchAndFamily = lf.lfPitchAndFamily;
    return TRUE;
}

// Computes the right edge of each UTF-16 unit from one layout of the whole text. fit counts the
// leading units that end within maxExtent, and partial receives every end.
BOOL GetTextExtentExPointW(HDC hdc, const wchar_t* text, int count, int maxExtent, int* fit, int* partial, SIZE* size)
{
    auto dc = DeviceContext::From(hdc);
    if (!dc || count < 0 || (!text && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A null text is accepted only when count is 0.
    const std::wstring_view chars(text ? text : L"", static_cast<size_t>(count));
    // The lock is held for as long as the layout lives, as TextLayout requires.
    auto lock = FontSystem::Get().Lock();
    TextStyle style;
    style.font = FontOf(*dc)->description;
    const std::string utf8 = CString(chars).ToUtf8();
    TextLayout layout(utf8, style);
    // Where each character ends: where the next one starts, by its byte offset in the text.
    std::vector<int> ends(chars.size());
    int offset = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        offset += static_cast<int>(CString(chars.substr(i, 1)).ToUtf8().size());
        // The last unit ends at the layout's rounded-up width. Every other unit ends where the
        // next one starts; for "ab", ends[0] is the x of byte offset 1.
        ends[i] = i + 1 == chars.size() ? static_cast<int>(std::ceil(layout.Width())) : static_cast<int>(std::lround(layout.XOfIndex(offset)));
    }
    if (partial)
        std::copy(ends.begin(), ends.end(), partial);
    if (fit) {
        *fit = 0;
        // Stops at the first end past the limit; ends {7, 14, 21} with maxExtent 15 give fit 2.
        while (*fit < count && ends[static_cast<size_t>(*fit)] <= maxExtent)
            ++*fit;
    }
    if (size) {
        // cx is 0 for empty text, while cy still takes the height of the empty layout.
        size->cx = count > 0 ? static_cast<int>(std::ceil(layout.Width())) : 0;
        size->cy = static_cast<int>(std::ceil(layout.Height()));
    }
    return TRUE;
}

} // namespace tarn
