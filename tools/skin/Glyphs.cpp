/*
 * Draws line icons with cairo on a 24-unit grid. DrawGlyph saves the context, maps the grid onto
 * the target square, sets the colour, stroke width and round caps and joins, then builds the
 * chosen icon from small path helpers and strokes or fills it before restoring. Polyline, Line,
 * Circle, Arc and Star only add to the path, while Speaker, Gear and Usb also paint. A glyph
 * mixing stroke and fill therefore paints each part before starting the next.
 */
#include "tools/skin/Glyphs.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace corvane::skin {

namespace {

using Point = std::pair<double, double>;

// The first point starts a new sub-path with move_to and each later point adds a line. An empty
// list adds nothing, and closed joins the last point back to the first.
void Polyline(cairo_t* cr, std::initializer_list<Point> points, bool closed = false)
{
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    if (closed)
        cairo_close_path(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// Starting a new sub-path stops cairo_arc from joining a line from the previous point, so several
// circles can share one path.
void Circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// Angles are in degrees. Cairo sweeps towards increasing angle, which is clockwise on screen since
// y points down, so -50 to 50 is a 100-degree arc on the right of the centre.
void Arc(cairo_t* cr, double cx, double cy, double r, double fromDegrees, double toDegrees)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, fromDegrees * M_PI / 180, toDegrees * M_PI / 180);
}

// The speaker body is filled at once, so its callers then add only the waves or cross and stroke
// them on their own.
void Speaker(cairo_t* cr)
{
    Polyline(cr, {{2.5, 9}, {6.5, 9}, {11.5, 4.5}, {11.5, 19.5}, {6.5, 15}, {2.5, 15}}, true);
    cairo_fill(cr);
}

void Gear(cairo_t* cr)
{
    constexpr int teeth = 8;
    // half is π / 8 × 0.42, about 0.165 radians. The tooth tips use 0.7 of that and the valley
    // arcs stop 0.6 of it short of the midpoint between teeth, so teeth taper outwards.
    constexpr double outer = 10.5, inner = 8, half = M_PI / teeth * 0.42;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        // Starting at -π/2 puts the first tooth straight up.
        const double a = 2 * M_PI * i / teeth - M_PI / 2;
        cairo_arc(cr, 12, 12, inner, a - M_PI / teeth + half * 0.6, a - half);
        cairo_line_to(cr, 12 + outer * std::cos(a - half * 0.7), 12 + outer * std::sin(a - half * 0.7));
        cairo_line_to(cr, 12 + outer * std::cos(a + half * 0.7), 12 + outer * std::sin(a + half * 0.7));
        cairo_arc(cr, 12, 12, inner, a + half, a + M_PI / teeth - half * 0.6);
    }
    cairo_close_path(cr);
    Circle(cr, 12, 12, 3.5);
    // The even-odd rule lets the radius 3.5 hub circle punch a hole through the gear. The winding
    // rule is set back afterwards so later fills in the same glyph are unaffected.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Star(cairo_t* cr)
{
    cairo_new_sub_path(cr);
    // Ten points alternate between radius 9.8 and 4.3, 36 degrees apart from the top. After
    // new_sub_path the first cairo_line_to acts as a move_to.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 4.3 : 9.8;
        const double a = -M_PI / 2 + M_PI * i / 5;
        cairo_line_to(cr, 12 + r * std::cos(a), 12.8 + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Usb(cairo_t* cr)
{
    Line(cr, 12, 20, 12, 5.5);
    Polyline(cr, {{12, 15.5}, {7, 11.5}, {7, 9.5}});
    Polyline(cr, {{12, 13.5}, {17, 10}, {17, 8.5}});
    // The stem and two branches are stroked first. The arrow head, round and square ends and base
    // dot then fill together in one pass.
    cairo_stroke(cr);
    Polyline(cr, {{8.8, 6.5}, {12, 2}, {15.2, 6.5}}, true);
    Circle(cr, 7, 8, 2);
    cairo_rectangle(cr, 15, 5, 4, 4);
    Circle(cr, 12, 20, 2.3);
    cairo_fill(cr);
}

} // namespace

void DrawGlyph(cairo_t* cr, Glyph glyph, double x, double y, double size, const Rgba& colour, double weight)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Scaling by size / 24 maps the grid onto the square: size 20 gives 0.833, so grid unit 24
    // lands at x + 20. Cairo applies the line width through this scale at stroke time, which is
    // why weight is in grid units.
    cairo_scale(cr, size / 24, size / 24);
    SetColour(cr, colour);
    cairo_set_line_width(cr, weight);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Any path the caller left behind is discarded so it is not painted with the glyph.
    cairo_new_path(cr);
    switch (glyph) {
    case Glyph::Home:
        Polyline(cr, {{3, 11.5}, {12, 3.5}, {21, 11.5}});
        Polyline(cr, {{5.5, 9.5}, {5.5, 20.5}, {18.5, 20.5}, {18.5, 9.5}});
        Polyline(cr, {{10, 20.5}, {10, 14.5}, {14, 14.5}, {14, 20.5}});
        cairo_stroke(cr);
        break;
    case Glyph::Keyboard:
        RoundedRect(cr, 2, 6, 20, 13, 2.5);
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {
            cairo_rectangle(cr, 4.6 + i * 3.2, 9, 1.8, 1.8);
            cairo_rectangle(cr, 4.6 + i * 3.2, 12, 1.8, 1.8);
        }
        cairo_rectangle(cr, 7.5, 15.2, 9, 1.8);
        cairo_fill(cr);
        break;
    case Glyph::Macro:
        Line(cr, 3, 5.5, 14, 5.5);
        Line(cr, 3, 11, 11, 11);
        Line(cr, 3, 16.5, 9, 16.5);
        cairo_stroke(cr);
        Polyline(cr, {{13.5, 10}, {13.5, 21}, {22, 15.5}}, true);
        // The play triangle is filled, then outlined thinly on the kept path to round its corners.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        break;
    case Glyph::Lighting:
        Circle(cr, 12, 8.5, 5.2);
        Circle(cr, 8.4, 14.8, 5.2);
        Circle(cr, 15.6, 14.8, 5.2);
        cairo_stroke(cr);
        break;
    case Glyph::Gear:
        Gear(cr);
        break;
    case Glyph::Close:
        Line(cr, 6.5, 6.5, 17.5, 17.5);
        Line(cr, 17.5, 6.5, 6.5, 17.5);
        cairo_stroke(cr);
        break;
    case Glyph::Minimise:
        Line(cr, 6, 12, 18, 12);
        cairo_stroke(cr);
        break;
    case Glyph::Globe:
        Circle(cr, 12, 12, 9);
        cairo_save(cr);
        cairo_translate(cr, 12, 12);
        // The inner meridian is the circle squeezed to 0.42 of its width inside save and restore.
        // The path keeps its ellipse shape after restore, and the stroke then uses the unsqueezed
        // matrix so the line width stays even.
        cairo_scale(cr, 0.42, 1);
        Circle(cr, 0, 0, 9);
        cairo_restore(cr);
        Line(cr, 3, 12, 21, 12);
        Line(cr, 5, 7.5, 19, 7.5);
        Line(cr, 5, 16.5, 19, 16.5);
        cairo_stroke(cr);
        break;
    case Glyph::Plus:
        Line(cr, 12, 5, 12, 19);
        Line(cr, 5, 12, 19, 12);
        cairo_stroke(cr);
        break;
    case Glyph::Trash:
        Line(cr, 4, 6.5, 20, 6.5);
        Polyline(cr, {{9, 6.5}, {9, 3.5}, {15, 3.5}, {15, 6.5}});
        Polyline(cr, {{6, 6.5}, {7, 20.5}, {17, 20.5}, {18, 6.5}});
        Line(cr, 10, 10.5, 10, 16.5);
        Line(cr, 14, 10.5, 14, 16.5);
        cairo_stroke(cr);
        break;
    case Glyph::Pencil:
        Polyline(cr, {{4, 20}, {5, 15.5}, {15.5, 5}, {19, 8.5}, {8.5, 19}}, true);
        Line(cr, 13, 7.5, 16.5, 11);
        cairo_stroke(cr);
        break;
    case Glyph::Import:
        Polyline(cr, {{4, 14}, {4, 20}, {20, 20}, {20, 14}});
        Line(cr, 12, 3, 12, 15);
        Polyline(cr, {{7.5, 10.5}, {12, 15}, {16.5, 10.5}});
        cairo_stroke(cr);
        break;
    case Glyph::Export:
        Polyline(cr, {{4, 14}, {4, 20}, {20, 20}, {20, 14}});
        Line(cr, 12, 15, 12, 3);
        Polyline(cr, {{7.5, 7.5}, {12, 3}, {16.5, 7.5}});
        cairo_stroke(cr);
        break;
    case Glyph::Clock:
        Circle(cr, 12, 12, 9);
        Polyline(cr, {{12, 7}, {12, 12}, {15.5, 14}});
        cairo_stroke(cr);
        break;
    case Glyph::ArrowUp:
        Line(cr, 12, 19, 12, 5);
        Polyline(cr, {{6, 11}, {12, 5}, {18, 11}});
        cairo_stroke(cr);
        break;
    case Glyph::ArrowDown:
        Line(cr, 12, 5, 12, 19);
        Polyline(cr, {{6, 13}, {12, 19}, {18, 13}});
        cairo_stroke(cr);
        break;
    case Glyph::ArrowLeft:
        Line(cr, 19, 12, 5, 12);
        Polyline(cr, {{11, 6}, {5, 12}, {11, 18}});
        cairo_stroke(cr);
        break;
    case Glyph::ArrowRight:
        Line(cr, 5, 12, 19, 12);
        Polyline(cr, {{13, 6}, {19, 12}, {13, 18}});
        cairo_stroke(cr);
        break;
    case Glyph::Monitor:
        RoundedRect(cr, 2.5, 4, 19, 12.5, 1.5);
        Line(cr, 12, 16.5, 12, 20);
        Line(cr, 8, 20.5, 16, 20.5);
        cairo_stroke(cr);
        break;
    case Glyph::Calculator:
        RoundedRect(cr, 5, 2.5, 14, 19, 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, 8, 5.5, 8, 3.5);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                Circle(cr, 8.8 + col * 3.2, 12.5 + row * 3, 1.05);
        }
        cairo_fill(cr);
        break;
    case Glyph::Mail:
        RoundedRect(cr, 2.5, 5.5, 19, 13, 1.5);
        Polyline(cr, {{3.5, 6.5}, {12, 13}, {20.5, 6.5}});
        cairo_stroke(cr);
        break;
    case Glyph::Music:
        Polyline(cr, {{9, 17.5}, {9, 5.5}, {19.5, 3.5}, {19.5, 15.5}});
        cairo_stroke(cr);
        for (const auto& [cx, cy] : {Point{6.3, 17.8}, Point{16.8, 15.8}}) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // Each note head is a circle widened 1.3 times, giving an oval head.
            cairo_scale(cr, 1.3, 1);
            Circle(cr, 0, 0, 2.4);
            cairo_restore(cr);
        }
        cairo_fill(cr);
        break;
    case Glyph::PlayPause:
        Polyline(cr, {{2.5, 5}, {2.5, 19}, {12, 12}}, true);
        RoundedRect(cr, 14, 5, 2.8, 14, 0.6);
        RoundedRect(cr, 19, 5, 2.8, 14, 0.6);
        cairo_fill(cr);
        break;
    case Glyph::Stop:
        RoundedRect(cr, 6, 6, 12, 12, 1.5);
        cairo_fill(cr);
        break;
    case Glyph::Previous:
        RoundedRect(cr, 5, 6, 2.6, 12, 0.6);
        Polyline(cr, {{19, 6}, {19, 18}, {8.8, 12}}, true);
        cairo_fill(cr);
        break;
    case Glyph::Next:
        RoundedRect(cr, 16.4, 6, 2.6, 12, 0.6);
        Polyline(cr, {{5, 6}, {5, 18}, {15.2, 12}}, true);
        cairo_fill(cr);
        break;
    case Glyph::VolumeDown:
        Speaker(cr);
        Arc(cr, 11.5, 12, 4.5, -50, 50);
        cairo_stroke(cr);
        break;
    case Glyph::VolumeUp:
        Speaker(cr);
        Arc(cr, 11.5, 12, 4.5, -50, 50);
        Arc(cr, 11.5, 12, 8.5, -50, 50);
        cairo_stroke(cr);
        break;
    case Glyph::Mute:
        Speaker(cr);
        Line(cr, 15, 9, 21, 15);
        Line(cr, 21, 9, 15, 15);
        cairo_stroke(cr);
        break;
    case Glyph::Refresh: {
        // Clockwise from the right round to the top, the head pointing on along the circle.
        constexpr double r = 7.5;
        const double end = -80 * M_PI / 180;
        cairo_new_sub_path(cr);
        // The arc runs from -20 degrees to 280 degrees, 300 degrees clockwise, leaving a 60-degree
        // gap at the upper right.
        cairo_arc(cr, 12, 12, r, -20 * M_PI / 180, end + 2 * M_PI);
        cairo_stroke(cr);
        const double ex = 12 + r * std::cos(end), ey = 12 + r * std::sin(end);
        // t is the direction of travel at the end of the arc and n points outward. The head's tip
        // lies 3.5 ahead of the end point, and its base 1.5 behind, spread 3.6 either side.
        const double tx = -std::sin(end), ty = std::cos(end);
        const double nx = std::cos(end), ny = std::sin(end);
        Polyline(cr, {{ex + 3.5 * tx, ey + 3.5 * ty}, {ex - 1.5 * tx + 3.6 * nx, ey - 1.5 * ty + 3.6 * ny},
                      {ex - 1.5 * tx - 3.6 * nx, ey - 1.5 * ty - 3.6 * ny}},
                 true);
        cairo_fill(cr);
        break;
    }
    case Glyph::Cancel:
        Circle(cr, 12, 12, 9);
        Line(cr, 8.5, 8.5, 15.5, 15.5);
        Line(cr, 15.5, 8.5, 8.5, 15.5);
        cairo_stroke(cr);
        break;
    case Glyph::Star:
        Star(cr);
        cairo_stroke(cr);
        break;
    case Glyph::Search:
        Circle(cr, 10, 10, 6.5);
        cairo_stroke(cr);
        // The handle is stroked 1.4 times heavier than the lens ring.
        cairo_set_line_width(cr, weight * 1.4);
        Line(cr, 15, 15, 20.5, 20.5);
        cairo_stroke(cr);
        break;
    case Glyph::Usb:
        Usb(cr);
        break;
    case Glyph::Wireless:
        // A receiver's waves over its dot.
        for (const double r : {5.0, 9.5, 14.0})
            Arc(cr, 12, 19, r, 225, 315);
        cairo_stroke(cr);
        Circle(cr, 12, 19, 2);
        cairo_fill(cr);
        break;
    case Glyph::Bluetooth:
        // The rune is one open stroke that crosses itself: down the right zigzag, up the stem,
        // then back to the lower left.
        Polyline(cr, {{6.5, 7.5}, {17, 16.5}, {12, 21}, {12, 3}, {17, 7.5}, {6.5, 16.5}});
        cairo_stroke(cr);
        break;
    case Glyph::Bolt:
        Polyline(cr, {{14, 1.5}, {4.5, 14}, {11.5, 14}, {10, 22.5}, {19.5, 10}, {12.5, 10}}, true);
        cairo_fill(cr);
        break;
    }
    // Restoring undoes the transform, colour, width, caps, joins and fill rule set above, leaving
    // the caller's context as it was.
    cairo_restore(cr);
}

} // namespace corvane::skin
