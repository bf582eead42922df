/*
 * Checks ScreenGrid's pipeline: Stretch turns a screen into a sample of SampleWidth ×
 * SampleHeight, Reduce averages the sample into CellColumns × CellRows cells with red moved to the
 * low byte, and Spread lays the cells onto a keyboard grid of a given width and height. Cells are
 * stored row by row, the grid column by column. Given a half-open range of sample rows, Reduce
 * rewrites only the cell rows over it.
 */
#include "lighting/ScreenGrid.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

using namespace ScreenGrid;

// Every cell its own colour: x in red, y in green.
Cells Numbered()
{
    // Values start at 1, so no cell is 0 and untouched grid zeros stand out.
    Cells cells{};
    for (int y = 0; y < CellRows; ++y) {
        for (int x = 0; x < CellColumns; ++x)
            cells[static_cast<size_t>(y * CellColumns + x)] = static_cast<uint32_t>(x + 1) | static_cast<uint32_t>(y + 1) << 8;
    }
    return cells;
}

uint32_t At(const Grid& grid, int x, int y)
{
    // The grid is column-major, GridRows values per keyboard column.
    return grid[static_cast<size_t>(x * GridRows + y)];
}

uint32_t CellColour(int x, int y)
{
    return static_cast<uint32_t>(x + 1) | static_cast<uint32_t>(y + 1) << 8;
}

TEST(ScreenGridTest, SeventeenColumnsReadTheirOwnCells)
{
    Grid grid{};
    Spread(Numbered(), 17, 6, grid);
    for (int x = 0; x < 17; ++x) {
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(At(grid, x, y), CellColour(x, y));
    }
    EXPECT_EQ(At(grid, 17, 0), 0u); // the 18th column is not read
    EXPECT_EQ(At(grid, 0, 6), 0u);
}

TEST(ScreenGridTest, RowsAndColumnsBeyondTheSampleRepeatTheLastCellRead)
{
    Grid grid{};
    Spread(Numbered(), 20, 8, grid);
    // With 20 × 8 asked of 18 × 6 cells, rows 6 and 7 repeat cell row 5 and columns 18 and 19
    // repeat cell column 17.
    EXPECT_EQ(At(grid, 3, 6), CellColour(3, 5));
    EXPECT_EQ(At(grid, 3, 7), CellColour(3, 5));
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(At(grid, 18, y), CellColour(17, 5));
        EXPECT_EQ(At(grid, 19, y), CellColour(17, 5));
    }
    EXPECT_EQ(At(grid, 20, 0), 0u);
    // Oversized layouts stop at the grid.
    Spread(Numbered(), 99, 99, grid);
    // The 99 × 99 layout is clamped to the grid, whose far cell at column 31, row 7 still gets the
    // corner cell.
    EXPECT_EQ(At(grid, 31, 7), CellColour(17, 5));
}

TEST(ScreenGridTest, ScreenOfColourBlocksReducesToItsBlocks)
{
    // 1920 × 1080: left half red, right half blue, with the bottom sixth green.
    const int w = 1920;
    const int h = 1080;
    std::vector<uint32_t> screen(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            screen[static_cast<size_t>(y * w + x)] = y >= h * 5 / 6 ? 0xFF00FF00u : (x < w / 2 ? 0xFFFF0000u : 0xFF0000FFu);
    }
    std::vector<uint32_t> sample;
    Stretch(screen.data(), w, h, w, sample);
    const Cells cells = Reduce(sample.data());
    // The half-screen edge at x 960 falls exactly between cells 8 and 9 of 18, so no cell mixes
    // red and blue.
    EXPECT_EQ(cells[0], 0x0000FFu);                      // red, in the low byte
    EXPECT_EQ(cells[8], 0x0000FFu);
    EXPECT_EQ(cells[9], 0xFF0000u);                      // blue
    EXPECT_EQ(cells[17 + 4 * CellColumns], 0xFF0000u);
    EXPECT_EQ(cells[5 + 5 * CellColumns], 0x00FF00u);    // green
    // A cell straddling two colours gets their mean.
    std::vector<uint32_t> half(static_cast<size_t>(SampleWidth * SampleHeight), 0xFF000000u);
    for (int y = 0; y < SampleHeight; ++y) {
        for (int x = 0; x < 40; ++x)
            half[static_cast<size_t>(y * SampleWidth + x)] = 0xFFC8C8C8u; // cell 0 is x 0..25, cell 1 is 26..52
    }
    const Cells mixed = Reduce(half.data());
    EXPECT_EQ(mixed[0], 0xC8C8C8u);
    // 200 × 14 / 27 is 103.7, which rounds to 104, 0x68 in each channel.
    EXPECT_EQ(mixed[1], 0x686868u); // 14 of 27 columns at 200: 103.7
    EXPECT_EQ(mixed[2], 0u);
}

TEST(ScreenGridTest, BlackScreenGivesBlackCells)
{
    std::vector<uint32_t> screen(64 * 48, 0xFF000000u);
    std::vector<uint32_t> sample;
    Stretch(screen.data(), 64, 48, 64, sample);
    Grid grid;
    grid.fill(0x123456);
    Spread(Reduce(sample.data()), 18, 6, grid);
    // Every layout cell is overwritten, so the 0x123456 fill does not survive a black screen.
    EXPECT_EQ(At(grid, 17, 5), 0u);
    EXPECT_EQ(At(grid, 0, 0), 0u);
}

TEST(ScreenGridTest, ReducingSomeRowsRedoesOnlyTheCellRowsOverThem)
{
    const std::vector<uint32_t> white(static_cast<size_t>(SampleWidth * SampleHeight), 0xFFFFFFFFu);
    struct Case {
        int first;
        int last;
        std::vector<int> redone; // cell rows
    };
    // Cell row y takes sample rows 45y .. 45y + 44.
    for (const Case& c : {Case{50, 60, {1}}, Case{44, 45, {0}}, Case{44, 46, {0, 1}}, Case{269, 270, {5}}, Case{0, 0, {}}}) {
        Cells cells;
        cells.fill(0x123456u);
        // The range is half-open: 44..45 covers only row 44, in cell row 0, while 44..46 reaches
        // row 45 and so cell row 1; 0..0 is empty and redoes nothing.
        Reduce(white.data(), c.first, c.last, cells);
        for (int y = 0; y < CellRows; ++y) {
            const bool redone = std::find(c.redone.begin(), c.redone.end(), y) != c.redone.end();
            EXPECT_EQ(cells[static_cast<size_t>(y * CellColumns + 7)], redone ? 0xFFFFFFu : 0x123456u)
                << "rows " << c.first << ".." << c.last << ", cell row " << y;
        }
    }
}

} // namespace
} // namespace corvane
