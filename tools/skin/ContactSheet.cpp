#include "tools/skin/ContactSheet.h"

#include "tools/skin/Theme.h"
#include "tools/skin/Typeface.h"

#include <algorithm>

namespace corvane::skin {

namespace {

constexpr double kSheetWidth = 1440;
constexpr double kMargin = 24;
constexpr double kTilePadding = 10;
constexpr double kGap = 6;
constexpr double kLabelHeight = 18;
constexpr double kTitleHeight = 40;
constexpr double kLargest = 1100;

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
        const int n = views.size() == 1 && frames > 1 ? frames : 1;
        const double w = stacked ? view.width() : static_cast<double>(view.width() / n);
        const double h = stacked ? static_cast<double>(view.height() / n) : view.height();
        for (int i = 0; i < n; ++i) {
            tile.pieces.push_back({cairo_surface_reference(view.surface()), stacked ? 0 : i * w, stacked ? i * h : 0, w, h});
        }
        if (view.width() > kLargest)
            tile.scale = 0.5;
    }
    m_tiles.push_back(std::move(tile));
}

double ContactSheet::ContentWidth(const Tile& tile)
{
    double w = 0;
    for (const Piece& piece : tile.pieces)
        w = tile.stacked ? std::max(w, piece.w) : w + piece.w + kGap;
    return (tile.stacked ? w : w - kGap) * tile.scale;
}

double ContactSheet::ContentHeight(const Tile& tile)
{
    double h = 0;
    for (const Piece& piece : tile.pieces)
        h = tile.stacked ? h + piece.h + kGap : std::max(h, piece.h);
    return (tile.stacked ? h - kGap : h) * tile.scale;
}

double ContactSheet::TileWidth(cairo_t* cr, const Tile& tile) const
{
    m_font.Use(cr, 12);
    return std::max(ContentWidth(tile), m_font.TextWidth(cr, tile.label)) + 2 * kTilePadding;
}

void ContactSheet::Layout(double width, std::vector<std::pair<double, double>>& at, double& height) const
{
    Surface scratch(1, 1);
    double x = kMargin, y = kMargin + kTitleHeight, row = 0;
    for (const Tile& tile : m_tiles) {
        const double w = TileWidth(scratch.cr(), tile);
        const double h = ContentHeight(tile) + kLabelHeight + 3 * kTilePadding;
        if (x > kMargin && x + w > width - kMargin) {
            x = kMargin;
            y += row + kGap * 2;
            row = 0;
        }
        at.emplace_back(x, y);
        x += w + kGap * 2;
        row = std::max(row, h);
    }
    height = y + row + kMargin;
}

std::vector<uint8_t> ContactSheet::Png(const std::string& title) const
{
    std::vector<std::pair<double, double>> at;
    double height = 0;
    Layout(kSheetWidth, at, height);
    Surface sheet(static_cast<int>(kSheetWidth), static_cast<int>(height));
    cairo_t* cr = sheet.cr();
    SetColour(cr, theme::WindowLow);
    cairo_paint(cr);
    m_font.Use(cr, 20);
    SetColour(cr, theme::Text);
    m_font.DrawLeft(cr, title, kMargin, kMargin, kTitleHeight - 10);

    for (size_t i = 0; i < m_tiles.size(); ++i) {
        const Tile& tile = m_tiles[i];
        const auto [x, y] = at[i];
        const double w = TileWidth(cr, tile);
        const double h = ContentHeight(tile) + kLabelHeight + 3 * kTilePadding;
        Panel(cr, x, y, w, h, 6, theme::Raised, theme::LineFaint);
        m_font.Use(cr, 12);
        SetColour(cr, theme::TextDim);
        m_font.DrawLeft(cr, tile.label, x + kTilePadding, y + kTilePadding, kLabelHeight);

        double px = x + kTilePadding, py = y + 2 * kTilePadding + kLabelHeight;
        for (const Piece& piece : tile.pieces) {
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_scale(cr, tile.scale, tile.scale);
            cairo_rectangle(cr, 0, 0, piece.w, piece.h);
            cairo_clip(cr);
            cairo_set_source_surface(cr, piece.surface, -piece.x, -piece.y);
            cairo_paint(cr);
            cairo_restore(cr);
            if (tile.stacked)
                py += (piece.h + kGap) * tile.scale;
            else
                px += (piece.w + kGap) * tile.scale;
        }
    }
    return sheet.Png();
}

} // namespace corvane::skin
