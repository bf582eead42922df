#pragma once

#include "tools/skin/Canvas.h"

namespace corvane::skin {

// Line icons drawn on a 24-unit grid and scaled to any size.
enum class Glyph {
    Home,
    Keyboard,
    Macro,
    Lighting,
    Gear,
    Close,
    Minimise,
    Globe,
    Plus,
    Trash,
    Pencil,
    Import,
    Export,
    Clock,
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
    Monitor,
    Calculator,
    Mail,
    Music,
    PlayPause,
    Stop,
    Previous,
    Next,
    VolumeDown,
    VolumeUp,
    Mute,
    Refresh,
    Cancel,
    Star,
    Search,
    Usb,
    Wireless,
    Bluetooth,
    Bolt,
};

// Draws the glyph into the square (x, y, size, size); weight is the stroke width in grid units.
void DrawGlyph(cairo_t* cr, Glyph glyph, double x, double y, double size, const Rgba& colour, double weight = 2);

} // namespace corvane::skin
