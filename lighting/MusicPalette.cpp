/*
 * Paints the 256-by-64 colour tables of the music picture from a type, a brightness and a hue,
 * with Rgb packing red into the low byte. Types 1..8 are solid colours, 9..14 are gradients built
 * from colour lists, 15..20 follow the hue, and anything else is black. The brightness becomes a
 * scale c, and each channel is multiplied by c / 256.
 */
#include "lighting/MusicPalette.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace corvane::MusicPalette {

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Orange = 0x0040FF;
constexpr uint32_t Yellow = 0x00FFFF;
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Cyan = 0xFFFF00;
constexpr uint32_t Blue = 0xFF0000;
constexpr uint32_t Violet = 0xFF0040;
constexpr uint32_t Magenta = 0xFF00FF;

// Nothing masks the arguments, so each must already be 0..255; a larger value would spill into the
// next byte.
uint32_t Rgb(int red, int green, int blue)
{
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
}

int Clamped(int entry, int count)
{
    return entry < 0 ? 0 : (entry > count - 1 ? count - 1 : entry);
}

void FillGradient(std::initializer_list<uint32_t> list, int c, Table& table)
{
    const std::vector<uint32_t> colours(list);
    const int count = static_cast<int>(colours.size());
    for (int i = 1; i < Rows; ++i) {
        // Rows 1..63 step through the list by row: with three colours, row 1 gets entry 2 (3 −
        // 3/63 truncates to 2), row 22 gets entry 1 and row 63 gets entry 0, so the last colour
        // sits at the top.
        const int entry = Clamped(static_cast<int>(static_cast<float>(count) - static_cast<float>(count * i) / 63.0f), count);
        const uint32_t colour = Scaled(colours[static_cast<size_t>(entry)], c);
        for (int x = 0; x < Columns; ++x)
            table[static_cast<size_t>(i * Columns + x)] = colour;
    }
    for (int x = 0; x < Columns; ++x) {
        // Row 0 runs as a V instead: with three colours, column 0 clamps to entry 2, column 127
        // reaches entry 0, column 128 starts again at 0 and column 255 ends at entry 2.
        const float position = x >= 128 ? static_cast<float>((x - 128) * count) / 128.0f
                                        : static_cast<float>(count) - static_cast<float>(count * x) / 128.0f;
        table[static_cast<size_t>(x)] = Scaled(colours[static_cast<size_t>(Clamped(static_cast<int>(position), count))], c);
    }
}

void FillEverywhere(uint32_t colour, Table& table)
{
    table.fill(colour);
}

} // namespace

// Integer HSV: f picks the 60-degree sector, p is the floor, and q and t slide within the sector,
// with 15360 = 60 × 256. Example: hue 90, s 255, v 255 gives f 1, p 0 and q 127, so Rgb(127, 255,
// 0).
uint32_t Hsv(int hue, int saturation, int value)
{
    if (saturation == 0)
        return Rgb(value, value, value);
    // Hue -30 becomes 330.
    const int e = ((hue % 360) + 360) % 360;
    const int f = e / 60;
    const int p = value * (256 - saturation) / 256;
    const int q = value * (15360 - saturation * (e - 60 * f)) / 15360;
    const int t = value * (15360 - saturation * (60 - (e - 60 * f))) / 15360;
    switch (f) {
    case 0: return Rgb(value, t, p);
    case 1: return Rgb(q, value, p);
    case 2: return Rgb(p, value, t);
    case 3: return Rgb(p, q, value);
    case 4: return Rgb(t, p, value);
    default: return Rgb(value, p, q);
    }
}

int ScaleOf(int brightness)
{
    // Truncates: brightness 50 gives 127.
    return static_cast<int>(static_cast<float>(brightness) * 2.55f);
}

uint32_t Scaled(uint32_t colour, int c)
{
    // Even c = 255 darkens a full byte slightly: 255 becomes 254.
    const auto byte = [&](int shift) { return static_cast<int>((colour >> shift) & 0xFF) * c / 256; };
    return Rgb(byte(0), byte(8), byte(16));
}

uint32_t SineColour(int x, float hue, int c)
{
    // The int % 360 keeps the sign, so the degrees stay within -359..359; column 100 at hue 0
    // gives 141.
    return SineOfDegrees(static_cast<int>(static_cast<float>(x) * 1.4117647f - hue) % 360, c);
}

uint32_t SineOfDegrees(int degrees, int c)
{
    const float angle = static_cast<float>(degrees) / 360.0f * 2.0f * 3.14f;
    // Each wave maps sin + 1 onto at most 254 before the scale, and the three channels sit a third
    // of the 2 × 3.14 turn apart. At 0 degrees with c 255, red is 126.
    const auto wave = [&](float a) { return c * static_cast<int>((std::sin(a) + 1.0f) * 127.0f) / 256; };
    return Rgb(wave(angle), wave(angle - 2.0933334f), wave(angle + 2.0933334f));
}

int WheelAngle(int x, int row, int centre_row)
{
    // atan2 measures from column 128 and the centre row; adding 180 moves -180..180 into 0..360,
    // and % 360 folds 360 back to 0. On the centre row, column 0 gives 0 and column 255 gives 180.
    const double degrees = std::atan2(static_cast<double>(row - centre_row), static_cast<double>(x - 128)) * 57.295827908797776;
    return static_cast<int>(degrees + 180.0) % 360;
}

bool FollowsHue(int type)
{
    return type >= 15 && type <= 20;
}

void Fill(int type, int brightness, float hue, Table& table)
{
    const int c = ScaleOf(brightness);
    switch (type) {
    case 1: return FillEverywhere(Scaled(White, c), table);
    case 2: return FillEverywhere(Scaled(Red, c), table);
    case 3: return FillEverywhere(Scaled(Orange, c), table);
    case 4: return FillEverywhere(Scaled(Yellow, c), table);
    case 5: return FillEverywhere(Scaled(Green, c), table);
    case 6: return FillEverywhere(Scaled(Cyan, c), table);
    case 7: return FillEverywhere(Scaled(Blue, c), table);
    case 8: return FillEverywhere(Scaled(Violet, c), table);
    case 9: return FillGradient({Green, Yellow, Red}, c, table);
    case 10: return FillGradient({Green, White, Red}, c, table);
    case 11: return FillGradient({Blue, Cyan, White}, c, table);
    case 12: return FillGradient({Red, White, Blue}, c, table);
    case 13: return FillGradient({Red, Yellow, Green, Cyan, Blue, Magenta}, c, table);
    case 14: return FillGradient({Magenta, Blue, Cyan, Green, Yellow, Red}, c, table);
    case 15:
    case 16:
        for (int x = 0; x < Columns; ++x) {
            const uint32_t colour = type == 15 ? SineColour(x, hue, c)
                                               : Hsv(static_cast<int>(static_cast<float>(256 - x) + hue) % 360, 255, c);
            for (int i = 0; i < Rows; ++i)
                table[static_cast<size_t>(i * Columns + x)] = colour;
        }
        return;
    case 17:
    case 18:
        for (int i = 0; i < Rows; ++i) {
            for (int x = 0; x < Columns; ++x) {
                // Centre row 64 lies just past the last row (63), so every row of type 18 lies on
                // one side of the wheel's centre.
                const int angle = WheelAngle(x, i, type == 17 ? 32 : 64);
                table[static_cast<size_t>(i * Columns + x)] = Hsv(static_cast<int>(static_cast<float>(angle) + hue), 255, c);
            }
        }
        return;
    case 19: return FillEverywhere(Hsv(static_cast<int>(hue), 255, c), table);
    case 20: return FillEverywhere(SineColour(1, hue, c), table);
    // Type 0 and every number outside 1..20 give black.
    default: return FillEverywhere(0, table);
    }
}

} // namespace corvane::MusicPalette
