/*
 * Keeps one music palette table equal to what MusicPalette::Fill would paint, with less work per
 * frame. Update returns early when nothing that matters has changed and hands the fixed-hue types
 * to Fill. It paints the hue-following types from per-scale caches of HSV and sine colours and
 * from wheel angles computed once per process.
 */
#include "lighting/PaletteTable.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

using MusicPalette::Columns;
using MusicPalette::Rows;

// The wheel's angle of every cell in whole degrees; computed once per process.
struct WheelAngles {
    std::array<uint16_t, Columns * Rows> angles{};
    explicit WheelAngles(int centre_row)
    {
        for (int i = 0; i < Rows; ++i) {
            for (int x = 0; x < Columns; ++x)
                angles[static_cast<size_t>(i * Columns + x)] = static_cast<uint16_t>(MusicPalette::WheelAngle(x, i, centre_row));
        }
    }
};

const WheelAngles& WheelOf(int centre_row)
{
    // Each table is built on first use; any centre row other than 32 gets the table centred on 64.
    static const WheelAngles centre32(32);
    static const WheelAngles centre64(64);
    return centre_row == 32 ? centre32 : centre64;
}

int Degrees(int hue)
{
    return ((hue % 360) + 360) % 360;
}

} // namespace

PaletteTable::PaletteTable()
{
    MusicPalette::Fill(0, 100, 0.0f, table_);
    // Recording type 0 and brightness 100 makes a first Update(0, 100, ...) return false, because
    // the table already holds that black.
    type_ = 0;
    brightness_ = 100;
}

bool PaletteTable::Update(int type, int brightness, float hue)
{
    const bool hue_matters = MusicPalette::FollowsHue(type);
    // The hue is compared only for types that follow it, and compared exactly, so any fractional
    // step forces a rebuild.
    if (type == type_ && brightness == brightness_ && (!hue_matters || hue == hue_))
        return false;
    type_ = type;
    brightness_ = brightness;
    hue_ = hue;
    if (!hue_matters) {
        MusicPalette::Fill(type, brightness, hue, table_);
        return true;
    }
    // Must come before the switch, because every branch below reads hsv_ or sine_.
    CacheScale(MusicPalette::ScaleOf(brightness));
    switch (type) {
    case 17: FillWheel(32, hue); break;
    case 18: FillWheel(64, hue); break;
    case 19: table_.fill(hsv_[static_cast<size_t>(Degrees(static_cast<int>(hue)))]); break;
    default: FillColumns(type, hue); break;
    }
    return true;
}

void PaletteTable::CacheScale(int c)
{
    // Brightnesses that give the same scale share the cache, since only c is compared.
    if (c == cached_c_)
        return;
    cached_c_ = c;
    for (int h = 0; h < 360; ++h)
        hsv_[static_cast<size_t>(h)] = MusicPalette::Hsv(h, 255, c);
    // The sine rainbow depends on the column and hue only through whole degrees.
    for (int d = -359; d <= 359; ++d)
        sine_[static_cast<size_t>(d + 359)] = MusicPalette::SineOfDegrees(d, c);
}

void PaletteTable::FillColumns(int type, float hue)
{
    const auto sine = [&](int x) {
        // Uses the same expression as SineColour, so degrees -359..359 land on sine_ entries
        // 0..718.
        const int degrees = static_cast<int>(static_cast<float>(x) * 1.4117647f - hue) % 360;
        return sine_[static_cast<size_t>(degrees + 359)];
    };
    if (type == 20) {
        table_.fill(sine(1));
        return;
    }
    std::array<uint32_t, Columns> row{};
    for (int x = 0; x < Columns; ++x)
        row[static_cast<size_t>(x)] = type == 15 ? sine(x) : hsv_[static_cast<size_t>(Degrees(static_cast<int>(static_cast<float>(256 - x) + hue)))];
    // The rows are all the same, so one row is computed and copied into each.
    for (int i = 0; i < Rows; ++i)
        std::copy(row.begin(), row.end(), table_.begin() + i * Columns);
}

void PaletteTable::FillWheel(int centre_row, float hue)
{
    const auto& angles = WheelOf(centre_row).angles;
    const int whole = static_cast<int>(hue);
    // With a whole, non-negative hue, angle + hue truncates to the same value as angle + whole, so
    // one turned lookup serves every cell: hue 400 maps angle 0 to hsv_[40]. Other hues go through
    // Degrees cell by cell.
    if (hue >= 0.0f && static_cast<float>(whole) == hue) {
        // A whole hue (the render loop's steps are) only turns the wheel: one lookup per cell.
        std::array<uint32_t, 360> turned;
        for (int a = 0; a < 360; ++a)
            turned[static_cast<size_t>(a)] = hsv_[static_cast<size_t>((a + whole) % 360)];
        for (size_t k = 0; k < table_.size(); ++k)
            table_[k] = turned[angles[k]];
        return;
    }
    for (size_t k = 0; k < table_.size(); ++k)
        table_[k] = hsv_[static_cast<size_t>(Degrees(static_cast<int>(static_cast<float>(angles[k]) + hue)))];
}

} // namespace corvane
