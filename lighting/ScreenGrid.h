#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

// The screen colour sync's reduction: the primary display stretched to 480 × 270, averaged down
// to 18 × 6 cells, and spread over the keyboard's matrix grid.
namespace ScreenGrid {

constexpr int SampleWidth = 480;
constexpr int SampleHeight = 270;
constexpr int CellColumns = 18;
constexpr int CellRows = 6;
constexpr int GridColumns = 32;
constexpr int GridRows = 8;

using Cells = std::array<uint32_t, CellColumns * CellRows>; // index y × 18 + x, red in the low byte
using Grid = std::array<uint32_t, GridColumns * GridRows>;  // index x × 8 + y, red in the low byte

// Nearest-pixel stretch of an 0xAARRGGBB picture (`stride` pixels per row) to 480 × 270.
void Stretch(const uint32_t* pixels, int width, int height, int stride, std::vector<uint32_t>& sample);
// The mean colour of each of the 18 × 6 areas of a 480 × 270 0xAARRGGBB sample.
Cells Reduce(const uint32_t* sample);
// The same for the cell rows that take sample rows first_row .. last_row - 1; the other cells
// keep their colours.
void Reduce(const uint32_t* sample, int first_row, int last_row, Cells& cells);
// Every cell (x, y) with x < columns and y < rows; cells beyond the 18 × 6 repeat the last cell
// read, in column-major order; the other grid cells keep their colours.
void Spread(const Cells& cells, int columns, int rows, Grid& grid);

} // namespace ScreenGrid

} // namespace corvane
