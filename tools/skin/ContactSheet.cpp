/*
 * Builds one PNG that shows many drawn pictures, each in a labelled tile. Add slices each picture
 * into pieces that hold their own reference to the cairo surface. Layout positions tiles and
 * pieces in rows across a 1440-pixel sheet and yields its height, and Png paints the background,
 * the title and every tile from that layout. The destructor drops the references Add took.
 */
#include "tools/skin/ContactSheet.h"

#include "tools/skin/Theme.h"
#include "tools/skin/Typeface.h"

#include <algorithm>

namespace corvane::skin {

namespace {

constexpr double kSheetWidth = 1440;
constexpr double kMargin = 24;
constexpr double kPadding = 10;
constexpr double kGap = 6;
constexpr double kLabelHeight = 18;
constexpr double kTitleHeight = 40;
constexpr double kLargest = 1100;
constexpr double kLabelSize = 12;

} // namespace

ContactSheet::ContactSheet(const Typeface& font) : m_font(font) {}

ContactSheet::~ContactSheet()
{
    for (Tile& tile : m_tiles) {
        for (Piece& piece : tile.pieces)
            cairo_surface_destroy(piece.surface);
    }
}

void ContactSheet::Add(const std::string& label, const std::vector<Surface>& views, int frames, bool stacked)
{
    Tile tile;
    tile.label = label;
    tile.stacked = stacked;
    for (const Surface& view : views) {
        // A strip is cut into frames only when it is the tile's only view. Integer division sets
        // the piece size, so a 120-wide strip of 4 frames gives four 30-wide pieces at x 0, 30, 60
        // and 90.
        const int n = views.size() == 1 && frames > 1 ? frames : 1;
        const double w = stacked ? view.width() : static_cast<double>(view.width() / n);
        const double h = stacked ? static_cast<double>(view.height() / n) : view.height();
        for (int i = 0; i < n; ++i)
            tile.pieces.push_back({cairo_surface_reference(view.surface()), stacked ? 0 : i * w, stacked ? i * h : 0, w, h});
        // Any view wider than kLargest draws the whole tile at half size.
        if (view.width() > kLargest)
            tile.scale = 0.5;
    }
    m_tiles.push_back(std::move(tile));
}

// Tiles flow left to right; a tile's pieces flow the same way (stacked frames downwards) and
// wrap when they would pass the sheet's edge.
std::vector<ContactSheet::Placed> ContactSheet::Layout(double& height) const
{
    // A one-pixel scratch surface gives a context for measuring label widths.
    Surface scratch(1, 1);
    m_font.Use(scratch.cr(), kLabelSize);
    // Pieces may span 1440 - 48 - 20 = 1372 pixels inside a tile.
    const double maxContent = kSheetWidth - 2 * kMargin - 2 * kPadding;
    std::vector<Placed> placed;
    double x = kMargin, y = kMargin + kTitleHeight, row = 0;
    for (const Tile& tile : m_tiles) {
        Placed p;
        double px = 0, py = 0, line = 0, contentW = 0;
        for (const Piece& piece : tile.pieces) {
            const double w = piece.w * tile.scale, h = piece.h * tile.scale;
            if (tile.stacked) {
                p.pieces.emplace_back(0, py);
                py += h + kGap;
                contentW = std::max(contentW, w);
                continue;
            }
            // Wrapping only when px > 0 puts a piece wider than the space alone on its line,
            // rather than after an empty one.
            if (px > 0 && px + w > maxContent) {
                px = 0;
                py += line + kGap;
                line = 0;
            }
            p.pieces.emplace_back(px, py);
            px += w + kGap;
            line = std::max(line, h);
            contentW = std::max(contentW, px - kGap);
        }
        // Subtracting kGap drops the gap added after the last stacked piece.
        const double contentH = tile.stacked ? py - kGap : py + line;
        p.w = std::max(contentW, m_font.TextWidth(scratch.cr(), tile.label)) + 2 * kPadding;
        // The three paddings sit above the label, between the label and the pieces, and below the
        // pieces.
        p.h = contentH + kLabelHeight + 3 * kPadding;
        if (x > kMargin && x + p.w > kSheetWidth - kMargin) {
            x = kMargin;
            y += row + 2 * kGap;
            row = 0;
        }
        p.x = x;
        p.y = y;
        x += p.w + 2 * kGap;
        row = std::max(row, p.h);
        placed.push_back(std::move(p));
    }
    height = y + row + kMargin;
    return placed;
}

std::vector<uint8_t> ContactSheet::Png(const std::string& title) const
{
    double height = 0;
    const std::vector<Placed> placed = Layout(height);
    Surface sheet(static_cast<int>(kSheetWidth), static_cast<int>(height));
    cairo_t* cr = sheet.cr();
    SetColour(cr, theme::WindowLow);
    cairo_paint(cr);
    m_font.Use(cr, 20);
    SetColour(cr, theme::Text);
    m_font.DrawLeft(cr, title, kMargin, kMargin, kTitleHeight - 10);

    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const Tile& tile = m_tiles[i];
        const Placed& p = placed[i];
        Panel(cr, p.x, p.y, p.w, p.h, 6, theme::Raised, theme::LineFaint);
        m_font.Use(cr, kLabelSize);
        SetColour(cr, theme::TextDim);
        m_font.DrawLeft(cr, tile.label, p.x + kPadding, p.y + kPadding, kLabelHeight);
        for (size_t j = 0; j < tile.pieces.size(); ++j) {
            const Piece& piece = tile.pieces[j];
            cairo_save(cr);
            // Each piece sits below the label; the negative source offset and the clip show only
            // this piece's part of the shared surface.
            cairo_translate(cr, p.x + kPadding + p.pieces[j].first, p.y + 2 * kPadding + kLabelHeight + p.pieces[j].second);
            cairo_scale(cr, tile.scale, tile.scale);
            cairo_rectangle(cr, 0, 0, piece.w, piece.h);
            cairo_clip(cr);
            cairo_set_source_surface(cr, piece.surface, -piece.x, -piece.y);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    return sheet.Png();
}

} // namespace corvane::skin
