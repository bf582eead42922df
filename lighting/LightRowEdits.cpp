/*
 * Small pure rules behind the lighting page's controls. They cover the direction numbering of the
 * two device ranges, packing the area rows' colours into nibbles of three row columns, mapping
 * area button ids to and from row and colour, parsing the colour boxes, byte access on 0x00BBGGRR
 * colours, preset lookup and slider ranges.
 */
#include "lighting/LightRowEdits.h"

#include "catalogue/LayoutState.h"

#include <algorithm>
#include <iterator>

namespace corvane::LightRowEdits {

namespace {

// These match LightPageView's FirstAreaButton and FirstPreset ids. Each area row takes 8 ids and
// uses only 7 of them.
constexpr int FirstAreaButton = 149;
constexpr int AreaRowStride = 8;
constexpr int FirstPreset = 117;
constexpr int DefaultSliderMaximum = 4;

// Where each area row keeps its nibble: the column and the shift within it.
struct AreaField {
    int32_t LightRecord::*column;
    int shift;
};

// Rows 1 and 6 both use speed's high nibble, rows 2 and 3 use direction's low and high nibbles,
// and rows 4 and 5 use colorindex's.
constexpr AreaField AreaFields[AreaRowCount] = {
    {&LightRecord::speed, 4},      {&LightRecord::direction, 0},  {&LightRecord::direction, 4},
    {&LightRecord::colorindex, 0}, {&LightRecord::colorindex, 4}, {&LightRecord::speed, 4},
};

// Presets are in 0x00BBGGRR order, with index 0 belonging to control 117.
constexpr uint32_t Presets[] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x000000};

bool InFamilyBNumbering(int device_type)
{
    return device_type >= 200 && device_type <= 299;
}

} // namespace

// Family B numbers left 1 and right 2; every other device numbers left 0 and right 1.
int DirectionValue(int device_type, bool left_checked)
{
    const int left = InFamilyBNumbering(device_type) ? 1 : 0;
    return left_checked ? left : left + 1;
}

bool LeftChecked(int device_type, int direction)
{
    return direction == DirectionValue(device_type, true);
}

void SetAreaValue(LightRecord& row, int area_row, int value)
{
    if (area_row < 1 || area_row > AreaRowCount)
        return;
    const AreaField& f = AreaFields[area_row - 1];
    int32_t& column = row.*f.column;
    // Example: row 3 with value 5 and direction 0x12 gives (0x12 & ~0xF0) | 0x50 = 0x52. A value
    // above 15 keeps only its low four bits.
    column = static_cast<int32_t>((column & ~(0xF << f.shift)) | ((value & 0xF) << f.shift));
}

int AreaValue(const LightRecord& row, int area_row)
{
    if (area_row < 1 || area_row > AreaRowCount)
        return -1;
    const AreaField& f = AreaFields[area_row - 1];
    // Returns 0..15, so a stored value of 7..15 matches no area button when ShowAreaRows checks
    // them.
    return (row.*f.column >> f.shift) & 0xF;
}

std::optional<AreaButton> AreaButtonOf(int control)
{
    // Example: control 160 is offset 11, so row 2, colour 3; control 156 is offset 7, which is the
    // unused eighth id, so nothing.
    const int offset = control - FirstAreaButton;
    if (offset < 0 || offset >= AreaRowCount * AreaRowStride || offset % AreaRowStride >= AreaColours)
        return std::nullopt;
    return AreaButton{offset / AreaRowStride + 1, offset % AreaRowStride};
}

int AreaButtonControl(int area_row, int value)
{
    return FirstAreaButton + AreaRowStride * (area_row - 1) + value;
}

int ColourBoxValue(const tarn::CString& text, bool& clamped)
{
    int value = 0;
    // Reads only the leading digits: "12a" gives 12, and an empty or non-digit text gives 0. The
    // cap at 1000 keeps long digit strings from overflowing.
    for (wchar_t c : text.view()) {
        if (c < L'0' || c > L'9')
            break;
        value = std::min(value * 10 + (c - L'0'), 1000);
    }
    // Example: "300" gives 255 with clamped set.
    clamped = value > 255;
    return clamped ? 255 : value;
}

uint8_t ColourByte(uint32_t colour, int component)
{
    return static_cast<uint8_t>((colour >> (8 * component)) & 0xFF);
}

uint32_t WithColourByte(uint32_t colour, int component, int value)
{
    const int shift = 8 * component;
    // Example: WithColourByte(0x00FF8000, 0, 0x40) gives 0x00FF8040. The value is masked to one
    // byte first.
    return (colour & ~(0xFFu << shift)) | (static_cast<uint32_t>(value & 0xFF) << shift);
}

std::optional<uint32_t> PresetColour(int control)
{
    const int index = control - FirstPreset;
    if (index < 0 || index >= static_cast<int>(std::size(Presets)))
        return std::nullopt;
    return Presets[index];
}

uint32_t PaintingColour(const LightRecord& row)
{
    return row.colorful == 1 ? Red : static_cast<uint32_t>(row.color_value);
}

SliderRange BrightnessRange(const LayoutState& layout)
{
    // A layout maximum below 1 falls back to 4, so the range is then 1..4.
    return {1, layout.brightness_max >= 1 ? layout.brightness_max : DefaultSliderMaximum};
}

SliderRange SpeedRange(const LayoutState& layout)
{
    return {1, layout.speed_max >= 1 ? layout.speed_max : DefaultSliderMaximum};
}

} // namespace corvane::LightRowEdits
