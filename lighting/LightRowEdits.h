#pragma once

#include "store/StoreRecords.h"
#include "tarnui/platform/CString.h"

#include <cstdint>
#include <optional>

namespace corvane {

struct LayoutState;

// Capability bits of a light mode (config_func): which controls it shows and how it is sent.
enum LightCapability : int32_t {
    LightBrightness = 0x001,
    LightSpeed = 0x002,
    LightLeftRight = 0x004,
    LightUpDown = 0x008,
    LightColourSliders = 0x010,
    LightSwatch = 0x020,
    LightFirstColourRow = 0x040,
    LightSecondColourRow = 0x080,
    LightPerKeyColours = 0x100,
    LightMusic = 0x200,
    LightScreen = 0x400,
    LightAreaRows = 0x800,
};

constexpr uint32_t Red = 0x0000FF; // 0x00BBGGRR, red in the low byte
constexpr int AreaRowCount = 6;
constexpr int AreaColours = 7;     // red, green, blue, yellow, magenta, cyan, white

// The small rules of the lighting page's controls, as pure functions of a light row.
namespace LightRowEdits {

// Models 200 to 299 number left and right 1 and 2, the others 0 and 1.
int DirectionValue(int device_type, bool left_checked);
bool LeftChecked(int device_type, int direction);

// Area row n (1..6) keeps its colour (0..6) in one nibble of the row; rows 1 and 6 share theirs.
void SetAreaValue(LightRecord& row, int area_row, int value);
int AreaValue(const LightRecord& row, int area_row);
// The row and colour of an area button, or nothing for an id between the rows.
struct AreaButton {
    int row = 0;
    int value = 0;
};
std::optional<AreaButton> AreaButtonOf(int control);
int AreaButtonControl(int area_row, int value);

// A colour number box's text read as digits and kept within 0..255; `clamped` when the text
// said more (or less) than that.
int ColourBoxValue(const tarn::CString& text, bool& clamped);
uint8_t ColourByte(uint32_t colour, int component); // 0 red, 1 green, 2 blue
uint32_t WithColourByte(uint32_t colour, int component, int value);
// The preset colour buttons 117..125, or nothing for any other id.
std::optional<uint32_t> PresetColour(int control);

// The colour a click gives a black key in the per-key mode.
uint32_t PaintingColour(const LightRecord& row);

// Brightness and speed sliders: 1..4 unless the layout names another maximum.
struct SliderRange {
    int minimum = 1;
    int maximum = 4;
};
SliderRange BrightnessRange(const LayoutState& layout);
SliderRange SpeedRange(const LayoutState& layout);

} // namespace LightRowEdits

} // namespace corvane
