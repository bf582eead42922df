#pragma once

#include "lighting/MusicPalette.h"

#include <array>
#include <cstdint>

namespace corvane {

// One music palette table kept up to date between frames: rebuilt only when its type,
// brightness or (for the hue-following types) hue changes, and then from cached hue colours and
// wheel angles instead of trigonometry per cell. Always equal to MusicPalette::Fill.
class PaletteTable {
public:
    PaletteTable();

    // Brings the table up to date; answers whether it changed.
    bool Update(int type, int brightness, float hue);
    const MusicPalette::Table& Colours() const { return table_; }

private:
    void CacheScale(int c);
    void FillColumns(int type, float hue);
    void FillWheel(int centre_row, float hue);

    int type_ = -1;
    int brightness_ = -1;
    float hue_ = 0.0f;
    int cached_c_ = -1;
    std::array<uint32_t, 360> hsv_{};     // HSV(h, 255, c) for h = 0..359
    std::array<uint32_t, 719> sine_{};    // the sine rainbow's colour of degrees -359..359
    MusicPalette::Table table_{};
};

} // namespace corvane
