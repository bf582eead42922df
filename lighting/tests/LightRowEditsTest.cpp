/*
 * Tests the LightRowEdits helpers on a LightRecord or a plain number: nibble writes per area row,
 * area button control numbers, colour box text with clamping, direction values by device type, and
 * colour byte and preset lookups. Each test calls one helper and checks the result field by field.
 */
#include "lighting/LightRowEdits.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace LightRowEdits;

TEST(LightRowEdits, AreaRowsEachWriteTheirNibbleAndLeaveTheRest)
{
    struct Case {
        int row;
        int speed, direction, colorindex; // after writing 6 into a row holding 0x21 in each column
    };
    // Rows 2 and 4 write the low nibble (0x21 becomes 0x26), and rows 1, 3, 5 and 6 write the high
    // one (0x21 becomes 0x61). Rows 1 and 6 both land in speed, and the other two fields must stay
    // 0x21.
    const Case cases[] = {
        {1, 0x61, 0x21, 0x21}, {2, 0x21, 0x26, 0x21}, {3, 0x21, 0x61, 0x21},
        {4, 0x21, 0x21, 0x26}, {5, 0x21, 0x21, 0x61}, {6, 0x61, 0x21, 0x21},
    };
    for (const Case& c : cases) {
        LightRecord row;
        row.speed = row.direction = row.colorindex = 0x21;
        SetAreaValue(row, c.row, 6);
        EXPECT_EQ(std::tuple(row.speed, row.direction, row.colorindex), std::tuple(c.speed, c.direction, c.colorindex))
            << "row " << c.row;
        EXPECT_EQ(AreaValue(row, c.row), 6);
    }
    // Row 7 has no column, so the write changes nothing and the read answers -1. The sum check
    // expects a default record to hold zero in all three fields.
    LightRecord untouched;
    SetAreaValue(untouched, 7, 3);
    EXPECT_EQ(AreaValue(untouched, 7), -1);
    EXPECT_EQ(untouched.speed + untouched.direction + untouched.colorindex, 0);
}

// 155 is row 1 value 6, 156 is a gap with no button, 157 begins row 2, and 148 and 196 fall
// outside. AreaButtonControl(6, 6) maps back to 195.
TEST(LightRowEdits, AreaButtonsByControlNumber)
{
    EXPECT_EQ(AreaButtonOf(149)->row, 1);
    EXPECT_EQ(AreaButtonOf(155)->value, 6);
    EXPECT_FALSE(AreaButtonOf(156));
    EXPECT_EQ(AreaButtonOf(157)->row, 2);
    EXPECT_EQ(AreaButtonOf(195)->row, 6);
    EXPECT_EQ(AreaButtonOf(195)->value, 6);
    EXPECT_FALSE(AreaButtonOf(148));
    EXPECT_FALSE(AreaButtonOf(196));
    EXPECT_EQ(AreaButtonControl(6, 6), 195);
}

TEST(LightRowEdits, ColourBoxText)
{
    struct Case {
        const wchar_t* text;
        int value;
        bool clamped;
    };
    // Empty text reads as 0 without clamping. Eleven digits clamp to 255 instead of overflowing,
    // "007" reads as decimal 7, and parsing stops at the first non-digit, so "12x" gives 12.
    for (const Case& c : {Case{L"", 0, false}, Case{L"0", 0, false}, Case{L"255", 255, false}, Case{L"256", 255, true},
                          Case{L"300", 255, true}, Case{L"007", 7, false}, Case{L"99999999999", 255, true},
                          Case{L"12x", 12, false}}) {
        bool clamped = false;
        EXPECT_EQ(ColourBoxValue(c.text, clamped), c.value) << c.text;
        EXPECT_EQ(clamped, c.clamped) << c.text;
    }
}

// The device types straddle 200 and 300, where the mapping from the left flag to a direction value
// changes.
TEST(LightRowEdits, DirectionsByDeviceType)
{
    EXPECT_EQ(DirectionValue(199, true), 0);
    EXPECT_EQ(DirectionValue(200, true), 1);
    EXPECT_EQ(DirectionValue(299, false), 2);
    EXPECT_EQ(DirectionValue(300, false), 1);
    EXPECT_TRUE(LeftChecked(201, 1));
    EXPECT_FALSE(LeftChecked(201, 2));
    EXPECT_TRUE(LeftChecked(100, 0));
}

TEST(LightRowEdits, ColoursAndPresets)
{
    // Byte index 1 is bits 8 to 15, so 0x22 becomes 0xAB, and index 2 is the top byte 0x11.
    // Presets 118 to 124 give colours, 126 gives none, and 117 and 125 compare equal to 0.
    EXPECT_EQ(WithColourByte(0x112233, 1, 0xAB), 0x11AB33u);
    EXPECT_EQ(ColourByte(0x112233, 2), 0x11);
    EXPECT_EQ(PresetColour(117), 0u);
    EXPECT_EQ(PresetColour(118), 0x0000FFu);
    EXPECT_EQ(PresetColour(120), 0xFF0000u);
    EXPECT_EQ(PresetColour(124), 0xFFFFFFu);
    EXPECT_EQ(PresetColour(125), 0u);
    EXPECT_FALSE(PresetColour(126));
    // With colorful set, the painting colour is 255 whatever color_value holds; otherwise it is
    // color_value itself.
    LightRecord row;
    row.colorful = 1;
    row.color_value = 0x00FF00;
    EXPECT_EQ(PaintingColour(row), 255u);
    row.colorful = 0;
    EXPECT_EQ(PaintingColour(row), 0x00FF00u);
}

} // namespace
} // namespace corvane
