// Image buttons, tab and page icons, the media icons, battery and connection pictures, the logo.
#include "tarnui/keyboard/MediaIcons.h"
#include "tools/skin/AppIcon.h"
#include "tools/skin/ArtBook.h"
#include "tools/skin/Glyphs.h"
#include "tools/skin/Theme.h"

#include <cmath>

#include <optional>
#include <string>

namespace corvane::skin {

namespace {

using namespace theme;

// Image buttons show their frame at its own size: a bare glyph at rest, a soft plate under the
// pointer, the accent while pressed.
Artist IconButton(int size, Glyph glyph)
{
    // The lambda is called with one state index per frame. Hover and Pressed lay a 6-radius plate
    // under the glyph, and any other state draws the glyph alone.
    return Frames(size, size, [=](cairo_t* cr, int state) {
        Rgba ink = TextDim;
        if (state == Hover) {
            Panel(cr, 0, 0, size, size, 6, ControlHover, Rgba{});
            ink = Text;
        } else if (state == Pressed) {
            Panel(cr, 0, 0, size, size, 6, AccentDeep, Rgba{});
            ink = White;
        } else if (state == Disabled) {
            ink = TextDisabled;
        }
        // The glyph is inset 6 pixels on every side. The last argument grows as the glyph shrinks:
        // a 30 button gives an 18 glyph and 1.6*24/18 ≈ 2.13, and a 32 button gives 20 and 1.92.
        const double glyphSize = size - 12;
        DrawGlyph(cr, glyph, 6, 6, glyphSize, ink, 1.6 * 24 / glyphSize);
    });
}

// Tabs: normal, hover, selected. The library writes the caption beneath in white, then in the
// accent for hover and selection.
Artist Tab(Glyph glyph)
{
    return Frames(40, 40, [=](cairo_t* cr, int state) {
        // Only state 2, the selected tab, gets the translucent disc: radius 19.5, centred in the
        // 40-pixel frame. State 0 draws in TextDim, and states 1 and 2 draw in the accent.
        if (state == 2) {
            cairo_arc(cr, 20, 20, 19.5, 0, 2 * M_PI);
            SetColour(cr, Accent.WithAlpha(0.16));
            cairo_fill(cr);
        }
        DrawGlyph(cr, glyph, 8, 8, 24, state == 0 ? TextDim : Accent, 1.8);
    });
}

Artist PageIcon(Glyph glyph)
{
    // A 28-pixel glyph inset by 1 fills the 30-pixel picture.
    return Single(30, 30, [=](cairo_t* cr) { DrawGlyph(cr, glyph, 1, 1, 28, Accent, 1.8); });
}

void BatteryBody(cairo_t* cr)
{
    // With a 1.5 line, the outline at 0.75 spans exactly 0..41 across and 0..20 down, so the
    // stroke is not cut by the picture edge. The nub at 40.5..43.5 fits the 44-pixel width.
    RoundedRect(cr, 0.75, 0.75, 39.5, 18.5, 4);
    SetColour(cr, TextDim);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundedRect(cr, 40.5, 6, 3, 8, 1.2);
    cairo_fill(cr);
}

// The fill lies exactly inside the outline's body, so the level cuts it from the left.
void BatteryFill(cairo_t* cr)
{
    RoundedRect(cr, 3, 3, 35, 14, 2);
    SetColour(cr, Accent);
    cairo_fill(cr);
}

void ListBullet(cairo_t* cr, int state)
{
    // Clearing the path keeps cairo_arc from joining a line from some earlier current point onto
    // the circle.
    cairo_new_path(cr);
    // State 0 is an empty ring. Every other state is a translucent 6-radius halo filling the
    // 12-pixel frame with a solid 4-radius dot on top.
    if (state == 0) {
        cairo_arc(cr, 6, 6, 3.75, 0, 2 * M_PI);
        SetColour(cr, LineStrong);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        return;
    }
    cairo_arc(cr, 6, 6, 6, 0, 2 * M_PI);
    SetColour(cr, Accent.WithAlpha(0.25));
    cairo_fill(cr);
    cairo_arc(cr, 6, 6, 4, 0, 2 * M_PI);
    SetColour(cr, Accent);
    cairo_fill(cr);
}

// The glyph of each media function value; a value missing here leaves its icon undrawn, which
// the generator reports.
std::optional<Glyph> MediaGlyph(int value)
{
    // Only values 232 through 249 have glyphs, one case each.
    switch (value) {
    case 232: return Glyph::Music;
    case 233: return Glyph::VolumeDown;
    case 234: return Glyph::VolumeUp;
    case 235: return Glyph::Mute;
    case 236: return Glyph::Stop;
    case 237: return Glyph::Previous;
    case 238: return Glyph::PlayPause;
    case 239: return Glyph::Next;
    case 240: return Glyph::Mail;
    case 241: return Glyph::Home;
    case 242: return Glyph::Calculator;
    case 243: return Glyph::ArrowLeft;
    case 244: return Glyph::ArrowRight;
    case 245: return Glyph::Cancel;
    case 246: return Glyph::Refresh;
    case 247: return Glyph::Search;
    case 248: return Glyph::Star;
    case 249: return Glyph::Monitor;
    default: return std::nullopt;
    }
}

} // namespace

void AddIconArt(ArtBook& book)
{
    book.Add(L"main_sysbtn_close.png", IconButton(30, Glyph::Close));
    book.Add(L"main_sysbtn_min.png", IconButton(30, Glyph::Minimise));
    book.Add(L"main_sysbtn_website.png", IconButton(30, Glyph::Globe));
    book.Add(L"imgbtn_add.png", IconButton(32, Glyph::Plus));
    book.Add(L"imgbtn_del.png", IconButton(32, Glyph::Trash));
    book.Add(L"imgbtn_edit.png", IconButton(32, Glyph::Pencil));
    book.Add(L"imgbtn_import.png", IconButton(32, Glyph::Import));
    book.Add(L"imgbtn_export.png", IconButton(32, Glyph::Export));
    book.Add(L"btn_record_time.png", IconButton(32, Glyph::Clock));
    book.Add(L"btn_record_up.png", IconButton(32, Glyph::ArrowUp));
    book.Add(L"btn_record_down.png", IconButton(32, Glyph::ArrowDown));
    book.Add(L"btn_record_del.png", IconButton(32, Glyph::Trash));

    book.Add(L"icon/tab_home.png", Tab(Glyph::Home));
    book.Add(L"icon/tab_customkey.png", Tab(Glyph::Keyboard));
    book.Add(L"icon/tab_macro.png", Tab(Glyph::Macro));
    book.Add(L"icon/tab_light.png", Tab(Glyph::Lighting));
    book.Add(L"icon/tab_config.png", Tab(Glyph::Gear));
    book.Add(L"icon/icon_keyboard.png", PageIcon(Glyph::Keyboard));
    book.Add(L"icon/icon_macro.png", PageIcon(Glyph::Macro));
    book.Add(L"icon/icon_lightmode.png", PageIcon(Glyph::Lighting));
    book.Add(L"icon/icon_config.png", PageIcon(Glyph::Gear));

    book.Add(L"icon/icon_battery_bkg.png", Single(44, 20, BatteryBody));
    book.Add(L"icon/icon_batteryvalue.png", Single(44, 20, BatteryFill));
    // A 20-wide glyph box placed at -4 in a 12-wide picture loses 4 pixels on each side.
    book.Add(L"icon/icon_charge.png", Single(12, 20, [](cairo_t* cr) { DrawGlyph(cr, Glyph::Bolt, -4, 0, 20, Accent); }));
    book.Add(L"icon/mode_usb.png", Single(24, 24, [](cairo_t* cr) { DrawGlyph(cr, Glyph::Usb, 0, 0, 24, Text, 1.8); }));
    book.Add(L"icon/mode_wireless.png", Single(24, 24, [](cairo_t* cr) { DrawGlyph(cr, Glyph::Wireless, 0, 0, 24, Text, 1.8); }));
    book.Add(L"icon/mode_bluetooth.png", Single(24, 24, [](cairo_t* cr) { DrawGlyph(cr, Glyph::Bluetooth, 0, 0, 24, Text, 1.8); }));
    book.Add(L"logo/logo.png", Single(36, 36, [](cairo_t* cr) { DrawMark(cr, 36, false); }));
    book.Add(L"icon//icon_circle.png", Frames(12, 12, ListBullet));

    // Each media icon lacking a glyph is skipped here, so no drawing is added for its file.
    for (const tarn::MediaIcon& icon : tarn::kMediaIcons) {
        const std::optional<Glyph> glyph = MediaGlyph(icon.value);
        if (!glyph)
            continue;
        // The lambda captures the optional glyph by value, so each artist keeps its own glyph
        // after the loop moves on. The glyph fills the full icon size with no inset.
        book.Add(icon.file, Single(tarn::kMediaIconSize, tarn::kMediaIconSize, [glyph](cairo_t* cr) {
            DrawGlyph(cr, *glyph, 0, 0, tarn::kMediaIconSize, Text, 1.9);
        }));
    }
}

} // namespace corvane::skin
