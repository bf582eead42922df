#pragma once

#include "tarnui/platform/gdi/GdiObject.h"

#include <pango/pango.h>

namespace tarn {

// A GDI font: the LOGFONT it was made from and the Pango description it draws with. The
// family is a request: fontconfig substitutes one that is installed, as GDI does.
struct FontObject final : GdiObject {
    explicit FontObject(const LOGFONTW& lf);
    ~FontObject() override;

    static LOGFONTW DefaultGuiFont();

    // The cell of a face at the description's size, in pixels.
    struct CellMetrics {
        double ascent = 0;
        double descent = 0;
        double averageWidth = 0;
        double digitWidth = 0;
    };
    static CellMetrics Measure(const PangoFontDescription* description);

    LOGFONTW logFont;
    PangoFontDescription* description = nullptr;
};

} // namespace tarn
