#pragma once

#include <array>
#include <cstdint>

namespace corvane {

// The colour tables the music picture is painted with: 256 columns by 64 rows, colour values
// with red in the low byte, row 0 first. Types 0..20; any other type is black.
namespace MusicPalette {

constexpr int Columns = 256;
constexpr int Rows = 64;
constexpr int LastType = 20;
using Table = std::array<uint32_t, Columns * Rows>;

// HSV with s and v in 0..255; the hue is taken modulo 360, negative hues included.
uint32_t Hsv(int hue, int saturation, int value);
// The scale factor of a brightness 0..100.
int ScaleOf(int brightness);
// Each colour byte times c / 256.
uint32_t Scaled(uint32_t colour, int c);
// The sine rainbow's colour at a whole number of degrees (-359..359).
uint32_t SineOfDegrees(int degrees, int c);
// The sine rainbow's colour of column x.
uint32_t SineColour(int x, float hue, int c);
// The colour wheel's angle of a cell in whole degrees 0..359 before the hue is added; `centre_row`
// is 32 for type 17 and 64 for type 18.
int WheelAngle(int x, int row, int centre_row);
// Whether the table of a type changes with the hue.
bool FollowsHue(int type);

// Fills the whole table from scratch, cell by cell.
void Fill(int type, int brightness, float hue, Table& table);

} // namespace MusicPalette

} // namespace corvane
