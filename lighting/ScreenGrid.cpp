/*
 * Turns a captured screen into key colours in three steps. Stretch picks a fixed-size sample of
 * nearest-left pixels, and Reduce averages blocks of that sample into cells. Spread then copies
 * the cells into a column-major grid of keys, repeating the last cell where the grid is larger.
 */
#include "lighting/ScreenGrid.h"

#include <algorithm>
#include <cstring>

namespace corvane::ScreenGrid {

void Stretch(const uint32_t* pixels, int width, int height, int stride, std::vector<uint32_t>& sample)
{
    // Starts from pixels with only the top byte set, which Reduce averages to black, so an empty
    // or zero-sized capture gives a black sample.
    sample.assign(static_cast<size_t>(SampleWidth * SampleHeight), 0xFF000000u);
    if (width <= 0 || height <= 0)
        return;
    std::array<int, SampleWidth> source_x{};
    for (int x = 0; x < SampleWidth; ++x)
        source_x[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * width / SampleWidth);
    for (int y = 0; y < SampleHeight; ++y) {
        // stride counts pixels rather than bytes, because row is a uint32_t pointer.
        const uint32_t* row = pixels + static_cast<int64_t>(y) * height / SampleHeight * stride;
        uint32_t* out = sample.data() + static_cast<size_t>(y * SampleWidth);
        for (int x = 0; x < SampleWidth; ++x)
            out[x] = row[source_x[static_cast<size_t>(x)]];
    }
}

Cells Reduce(const uint32_t* sample)
{
    Cells cells{};
    Reduce(sample, 0, SampleHeight, cells);
    return cells;
}

// Only cell rows that overlap sample rows first_row..last_row − 1 are recomputed; the other
// entries of cells keep what the caller had in them.
void Reduce(const uint32_t* sample, int first_row, int last_row, Cells& cells)
{
    static_assert((SampleWidth / CellColumns + 1) * 255 < 0x10000, "a cell row's channel sum must fit in 16 bits");
    // Four pixels per step through the compiler's vector types (the plain loop stays scalar at -O2).
    // Red and blue add up side by side in one word, green (beside the undefined top byte) in
    // another: a cell row of 27 pixels stays below 16 bits per channel.
    using Words = uint32_t __attribute__((vector_size(16)));
    constexpr uint32_t Pair = 0x00FF00FFu;
    for (int cy = 0; cy < CellRows; ++cy) {
        const int y0 = cy * SampleHeight / CellRows;
        const int y1 = (cy + 1) * SampleHeight / CellRows;
        if (y1 <= first_row || y0 >= last_row)
            continue;
        for (int cx = 0; cx < CellColumns; ++cx) {
            const int x0 = cx * SampleWidth / CellColumns;
            const int x1 = (cx + 1) * SampleWidth / CellColumns;
            // Rounds the block's width down to a multiple of four; the remaining pixels go through
            // the scalar loop.
            const int vector_end = x0 + (x1 - x0) / 4 * 4;
            uint32_t red = 0;
            uint32_t green = 0;
            uint32_t blue = 0;
            for (int y = y0; y < y1; ++y) {
                const uint32_t* row = sample + y * SampleWidth;
                Words red_blue{};
                Words green_top{};
                for (int x = x0; x < vector_end; x += 4) {
                    Words pixels;
                    // memcpy lets row + x be unaligned.
                    std::memcpy(&pixels, row + x, sizeof(pixels));
                    // Pair keeps bytes 0 and 2 of each pixel, so byte 0 adds up in the low half
                    // and byte 2 in the high half; the shifted copy does the same for byte 1 and
                    // the top byte.
                    red_blue += pixels & Pair;
                    green_top += (pixels >> 8) & Pair;
                }
                uint32_t rb = red_blue[0] + red_blue[1] + red_blue[2] + red_blue[3];
                uint32_t gt = green_top[0] + green_top[1] + green_top[2] + green_top[3];
                for (int x = vector_end; x < x1; ++x) {
                    rb += row[x] & Pair;
                    gt += (row[x] >> 8) & Pair;
                }
                // The high half (byte 2) goes into red and the low half (byte 0) into blue, so
                // each cell holds the sample's bytes 0 and 2 swapped; the top byte's sum is
                // dropped.
                red += rb >> 16;
                blue += rb & 0xFFFFu;
                green += gt & 0xFFFFu;
            }
            const uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            // Rounds to the nearest value: a sum of 5 over a count of 2 gives 3.
            const auto mean = [&](uint32_t sum) { return (sum + count / 2) / count; };
            cells[static_cast<size_t>(cy * CellColumns + cx)] = mean(red) | mean(green) << 8 | mean(blue) << 16;
        }
    }
}

void Spread(const Cells& cells, int columns, int rows, Grid& grid)
{
    columns = std::clamp(columns, 0, GridColumns);
    rows = std::clamp(rows, 0, GridRows);
    uint32_t last = 0;
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (x < CellColumns && y < CellRows)
                last = cells[static_cast<size_t>(y * CellColumns + x)];
            grid[static_cast<size_t>(x * GridRows + y)] = last;
        }
    }
}

} // namespace corvane::ScreenGrid
