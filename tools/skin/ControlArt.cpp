// Push buttons, check and radio strips, direction buttons and the input frames.
#include "tools/skin/ArtBook.h"
#include "tools/skin/Glyphs.h"
#include "tools/skin/Theme.h"

#include <cmath>

namespace corvane::skin {

namespace {

using namespace theme;

// Look pairs a fill colour with an outline colour: the two colours that every body in this file
// hands to Panel.
struct Look {
    Rgba fill;
    Rgba line;
};

// A push button's body by state: quiet at rest, outlined in the accent under the pointer,
// filled with it while pressed, sunk when disabled.
Look ButtonLook(int state)
{
    // Any state not named here falls to the quiet resting body, so an unexpected state value still
    // draws something.
    switch (state) {
    case Hover:
        return {ControlHover, Accent};
    case Pressed:
        return {AccentDeep, Accent};
    case Disabled:
        return {ControlDisabled, LineDisabled};
    default:
        return {Control, Line};
    }
}

// Fields (edit and combo boxes): dark wells whose edge lights up.
Look FieldLook(int state)
{
    switch (state) {
    case Hover:
        // Under the pointer the edge is the normal line blended with the accent at weight 0.55, so
        // it sits between the resting and pressed edges.
        return {Field, Line.Mix(Accent, 0.55)};
    case Pressed:
        return {Field, Accent};
    case Disabled:
        return {ControlDisabled, LineDisabled};
    default:
        return {Field, Line};
    }
}

// Draws a w by h button body at the origin, then adds the lit edge only for the two states that
// are not sunk or filled.
void ButtonBody(cairo_t* cr, double w, double h, double radius, int state)
{
    const Look look = ButtonLook(state);
    Panel(cr, 0, 0, w, h, radius, look.fill, look.line);
    if (state == Normal || state == Hover) {
        // A faint lit top edge gives the body some lift.
        cairo_move_to(cr, radius, 1.5);
        cairo_line_to(cr, w - radius, 1.5);
        SetColour(cr, White.WithAlpha(0.06));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// The eight states of a check or radio strip: the four push states, unchecked then checked.
struct Toggle {
    int state;
    bool checked;
};

// Frames 0 to 3 are unchecked and any frame of 4 or more is checked, with the push state taken as
// frame % 4. For example, frame 6 gives state 2, checked.
Toggle ToggleOf(int frame)
{
    return {frame % 4, frame >= 4};
}

// Accent shades for the checked half: the check box fill, the radio disk and the latched direction
// button all use them.
Rgba CheckedFill(int state)
{
    switch (state) {
    case Hover:
        return AccentLight;
    case Pressed:
        return AccentDeep;
    case Disabled:
        return AccentMuted;
    default:
        return Accent;
    }
}

Look UncheckedLook(int state)
{
    switch (state) {
    case Hover:
        return {Field, Accent};
    case Pressed:
        return {AccentMuted, Accent};
    case Disabled:
        return {ControlDisabled, LineDisabled};
    default:
        return {Field, LineStrong};
    }
}

// The box is 16 pixels at (2, 2) inside the 20-pixel frame, leaving a 2-pixel margin. The
// unchecked half returns after drawing only the well.
void CheckFrame(cairo_t* cr, int frame)
{
    const Toggle t = ToggleOf(frame);
    if (!t.checked) {
        const Look look = UncheckedLook(t.state);
        Panel(cr, 2, 2, 16, 16, 3.5, look.fill, look.line);
        return;
    }
    Panel(cr, 2, 2, 16, 16, 3.5, CheckedFill(t.state), Rgba{});
    // The tick is a three-point stroke from the lower left through the bottom vertex up to the
    // right, with round caps and joins so its ends are soft.
    cairo_move_to(cr, 5.8, 10.2);
    cairo_line_to(cr, 8.7, 13.1);
    cairo_line_to(cr, 14.4, 7.2);
    SetColour(cr, t.state == Disabled ? TextDim : White);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void RadioFrame(cairo_t* cr, int frame)
{
    const Toggle t = ToggleOf(frame);
    // Clearing the path first matters because cairo_arc joins a line from any current point left
    // over; without it a stray segment could be drawn into the disk.
    cairo_new_path(cr);
    if (!t.checked) {
        const Look look = UncheckedLook(t.state);
        cairo_arc(cr, 10, 10, 8, 0, 2 * M_PI);
        SetColour(cr, look.fill);
        cairo_fill(cr);
        // The 1-pixel outline at radius 7.5 covers 7 to 8, so it sits on the rim of the radius 8
        // fill rather than outside it.
        cairo_arc(cr, 10, 10, 7.5, 0, 2 * M_PI);
        SetColour(cr, look.line);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        return;
    }
    cairo_arc(cr, 10, 10, 8, 0, 2 * M_PI);
    SetColour(cr, CheckedFill(t.state));
    cairo_fill(cr);
    // The checked radio is a solid accent disk with a radius 3.2 centre dot, white or dim when
    // disabled.
    cairo_arc(cr, 10, 10, 3.2, 0, 2 * M_PI);
    SetColour(cr, t.state == Disabled ? TextDim : White);
    cairo_fill(cr);
}

// Direction buttons use the same eight-frame checked and unchecked layout as the toggles. The
// checked half is an accent block with a white arrow.
void DirectionFrame(cairo_t* cr, int frame, Glyph arrow)
{
    const Toggle t = ToggleOf(frame);
    Rgba ink = TextDim;
    if (t.checked) {
        Panel(cr, 0, 0, 32, 32, 6, CheckedFill(t.state), Rgba{});
        ink = t.state == Disabled ? TextDim : White;
    } else {
        // Pressed but unchecked takes the resting look only as a base, then swaps in
        // ControlPressed and an accent edge, so it never gets ButtonLook's AccentDeep pressed
        // fill.
        const Look look = ButtonLook(t.state == Pressed ? Normal : t.state);
        Panel(cr, 0, 0, 32, 32, 6, t.state == Pressed ? ControlPressed : look.fill,
              t.state == Pressed ? Accent : look.line);
        ink = t.state == Hover ? Text : t.state == Pressed ? Accent : t.state == Disabled ? TextDisabled : TextDim;
    }
    // A 20-pixel glyph at (6, 6) centres in the 32-pixel frame (6 + 20 + 6), drawn with a 2.2-unit
    // stroke on the glyph grid.
    DrawGlyph(cr, arrow, 6, 6, 20, ink, 2.2);
}

void FieldFrame(cairo_t* cr, double w, double h, double radius, int state)
{
    const Look look = FieldLook(state);
    Panel(cr, 0, 0, w, h, radius, look.fill, look.line);
}

void ComboFrame(cairo_t* cr, int state)
{
    // The divider sits at x = 120 - 36 + 0.5 = 84.5 and runs from y 7 to 25. The half-pixel offset
    // keeps the 1-pixel line crisp, and the chevron is centred in the column at (102, 16).
    constexpr double w = 120, h = 32, arrowColumn = 36;
    FieldFrame(cr, w, h, 4, state);
    cairo_move_to(cr, w - arrowColumn + 0.5, 7);
    cairo_line_to(cr, w - arrowColumn + 0.5, h - 7);
    SetColour(cr, state == Disabled ? LineDisabled : Line);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double cx = w - arrowColumn / 2, cy = h / 2;
    cairo_move_to(cr, cx - 4.5, cy - 2);
    cairo_line_to(cr, cx, cy + 2.5);
    cairo_line_to(cr, cx + 4.5, cy - 2);
    // The chevron colour follows the same order as the direction arrows: disabled first, then
    // pressed accent, then hover text, else dim.
    SetColour(cr, state == Disabled ? TextDisabled : state == Pressed ? Accent : state == Hover ? Text : TextDim);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Like ButtonBody but at a fixed 36 by 28 with no lit edge, and hover outlines in LineStrong
// rather than the accent.
void KeyButtonFrame(cairo_t* cr, int state)
{
    constexpr double w = 36, h = 28;
    switch (state) {
    case Hover:
        Panel(cr, 0, 0, w, h, 4, ControlHover, LineStrong);
        break;
    case Pressed:
        Panel(cr, 0, 0, w, h, 4, AccentDeep, Accent);
        break;
    case Disabled:
        Panel(cr, 0, 0, w, h, 4, ControlDisabled, LineDisabled);
        break;
    default:
        Panel(cr, 0, 0, w, h, 4, Control, Line);
        break;
    }
}

// Upper half: the filled track, copied 1:1 from its left end; lower half: the empty track,
// stretched over the slider.
Surface SliderTrack()
{
    // The surface is 480 by 12, each half 6 rows tall. Each bar is 4 rows starting one row into
    // its half: the filled bar covers y 1 to 5 and the empty bar y 7 to 11.
    constexpr int w = 480, half = 6;
    Surface s(w, 2 * half);
    cairo_t* cr = s.cr();
    RoundedRect(cr, 0, 1, w, half - 2, 2);
    SetColour(cr, Accent);
    cairo_fill(cr);
    RoundedRect(cr, 0, half + 1, w, half - 2, 2);
    SetColour(cr, Rgba::Hex(0x2C323B));
    cairo_fill(cr);
    return s;
}

// The thumb sits with its top on the slider's top and the track 15 pixels down, so a 36-pixel
// frame centres the knob on the track.
void ThumbFrame(cairo_t* cr, int state)
{
    // The knob centre (10, 18) is the middle of the 20-pixel width and half of the 36-pixel
    // height.
    constexpr double cx = 10, cy = 18;
    cairo_new_path(cr);
    // The hover and pressed halo has radius 10, the full half-width of the frame, drawn
    // translucent under the knob.
    if (state == Hover || state == Pressed) {
        cairo_arc(cr, cx, cy, 10, 0, 2 * M_PI);
        SetColour(cr, Accent.WithAlpha(0.25));
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
    SetColour(cr, state == Disabled ? TextDisabled : state == Pressed ? AccentLight : Text);
    // fill_preserve keeps the circle so the accent ring is stroked on the same path. A disabled
    // knob gets no ring, and the final cairo_new_path drops the kept path either way.
    cairo_fill_preserve(cr);
    if (state != Disabled) {
        SetColour(cr, Accent);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

} // namespace

// Registers each control picture under its file name. Frames(w, h, fn) sizes each state frame and
// calls fn per frame, while the slider track is one plain picture that ignores the SkinPicture it
// is given.
void AddControlArt(ArtBook& book)
{
    book.Add(L"btn_apply.png", Frames(100, 30, [](cairo_t* cr, int state) { ButtonBody(cr, 100, 30, 4, state); }));
    book.Add(L"btn_checkbox.png", Frames(20, 20, CheckFrame));
    book.Add(L"btn_radiobox.png", Frames(20, 20, RadioFrame));
    book.Add(L"img_combobox.png", Frames(120, 32, ComboFrame));
    book.Add(L"img_edit.png", Frames(24, 24, [](cairo_t* cr, int state) { FieldFrame(cr, 24, 24, 3, state); }));
    book.Add(L"img_customkey.png", Frames(36, 28, KeyButtonFrame));
    book.Add(L"img_slider.png", [](const tarn::SkinPicture&) { return PngArtwork(SliderTrack()); });
    book.Add(L"img_slider_thumb.png", Frames(20, 36, ThumbFrame));
    struct Direction {
        const wchar_t* name;
        Glyph arrow;
    };
    for (const Direction d : {Direction{L"btn_direction_left.png", Glyph::ArrowLeft},
                              Direction{L"btn_direction_right.png", Glyph::ArrowRight},
                              Direction{L"btn_direction_top.png", Glyph::ArrowUp},
                              Direction{L"btn_direction_bottom.png", Glyph::ArrowDown}}) {
        // The arrow is captured by value, so each stored generator keeps its own glyph after the
        // loop has moved on.
        const Glyph arrow = d.arrow;
        book.Add(d.name, Frames(32, 32, [arrow](cairo_t* cr, int frame) { DirectionFrame(cr, frame, arrow); }));
    }
}

} // namespace corvane::skin
