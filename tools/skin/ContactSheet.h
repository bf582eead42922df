#pragma once

#include "tools/skin/Canvas.h"

#include <string>
#include <vector>

namespace corvane::skin {

class Typeface;

// One picture for review: every picture with its name, each state frame apart, at 1:1 (very
// large pictures at half size).
class ContactSheet {
public:
    explicit ContactSheet(const Typeface& font);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // A strip is cut into its frames; several views (icon sizes, animation frames) stay whole.
    void Add(const std::string& label, const std::vector<Surface>& views, int frames, bool stacked);
    [[nodiscard]] std::vector<uint8_t> Png(const std::string& title) const;

private:
    struct Piece {
        cairo_surface_t* surface;
        double x, y, w, h; // the part of the surface shown
    };
    struct Tile {
        std::string label;
        std::vector<Piece> pieces;
        bool stacked = false;
        double scale = 1;
    };
    struct Placed {
        double x = 0, y = 0, w = 0, h = 0;     // the tile on the sheet
        std::vector<std::pair<double, double>> pieces; // each piece inside the tile's content
    };

    std::vector<Placed> Layout(double& height) const;

    const Typeface& m_font;
    std::vector<Tile> m_tiles;
};

} // namespace corvane::skin
