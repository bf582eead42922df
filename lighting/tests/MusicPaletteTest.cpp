/*
 * Checks the music palette: Hsv packs hue, saturation and value into a colour with red in the low
 * byte, Fill builds a whole table for an effect type, brightness and hue, and PaletteTable caches
 * such a table. The tests compare hand-worked cells and tie type 20 to type 15. They also hold the
 * cache equal to a fresh Fill, while Update reports whether it rebuilt.
 */
#include "lighting/MusicPalette.h"
#include "lighting/PaletteTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

using MusicPalette::Table;

uint32_t Cell(const Table& table, int x, int row)
{
    // Tables are row-major: each row spans Columns cells and x picks the cell within it.
    return table[static_cast<size_t>(row * MusicPalette::Columns + x)];
}

TEST(MusicPaletteTest, HsvSectorsAndNegativeHues)
{
    // Hues wrap by 360 both ways, so -60 matches 300 and 720 matches 0; hue 10 lies in the
    // red-to-yellow sector, giving green 0x2B with red full.
    struct Case {
        int hue, s, v;
        uint32_t colour;
    };
    // Red in the low byte; values worked out by hand from the sector formulas.
    const Case cases[] = {
        {0, 255, 255, 0x0000FF},   {10, 255, 255, 0x002BFF},  {120, 255, 255, 0x00FF00},
        {180, 255, 255, 0xFFFF00}, {300, 255, 255, 0xFF00FF}, {-60, 255, 255, 0xFF00FF},
        {720, 255, 255, 0x0000FF}, {77, 0, 9, 0x090909},      {0, 255, 127, 0x00007F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MusicPalette::Hsv(c.hue, c.s, c.v), c.colour) << c.hue << " " << c.s << " " << c.v;
}

TEST(MusicPaletteTest, HandComputedCells)
{
    struct Case {
        int type, brightness;
        float hue;
        int x, row;
        uint32_t colour;
    };
    const Case cases[] = {
        {1, 100, 0, 7, 7, 0xFEFEFE},    {1, 50, 0, 0, 0, 0x7E7E7E},     {1, 10, 0, 255, 63, 0x181818},
        {3, 100, 0, 1, 1, 0x003FFE},    {9, 100, 0, 0, 63, 0x00FE00},   {9, 100, 0, 0, 1, 0x0000FE},
        {9, 100, 0, 0, 0, 0x0000FE},    {9, 100, 0, 128, 0, 0x00FE00},  {9, 100, 0, 64, 0, 0x00FEFE},
        {9, 100, 0, 255, 0, 0x0000FE},  {9, 100, 0, 9, 22, 0x00FEFE},   {13, 100, 0, 3, 63, 0x0000FE},
        {15, 100, 0, 0, 40, 0xEC0F7E},  {17, 100, 0, 255, 32, 0xFFFF00}, {17, 100, 0, 0, 32, 0x0000FF},
        {17, 100, 10, 0, 32, 0x002BFF}, {18, 100, 0, 0, 0, 0x006FFF}, {19, 100, 120, 5, 5, 0x00FF00},
        {0, 100, 0, 3, 3, 0},           {21, 100, 0, 3, 3, 0},          {-1, 100, 0, 3, 3, 0},
    };
    // One table serves every case, so a checked cell must come from that case's own Fill, not a
    // leftover; types 0, 21 and -1 give 0 there.
    auto table = std::make_unique<Table>();
    for (const Case& c : cases) {
        MusicPalette::Fill(c.type, c.brightness, c.hue, *table);
        EXPECT_EQ(Cell(*table, c.x, c.row), c.colour) << "type " << c.type << " cell " << c.x << "," << c.row;
    }
}

TEST(MusicPaletteTest, TypeTwentyIsColumnOneOfTheSineRainbow)
{
    auto sine = std::make_unique<Table>();
    auto flat = std::make_unique<Table>();
    MusicPalette::Fill(15, 80, 35.0f, *sine);
    MusicPalette::Fill(20, 80, 35.0f, *flat);
    EXPECT_EQ(Cell(*flat, 200, 50), Cell(*sine, 1, 0));
}

// The cached table must equal the cell-by-cell fill for every type, hue and brightness, also
// when the inputs change back and forth.
TEST(MusicPaletteTest, CachedTableEqualsFullFill)
{
    auto cached = std::make_unique<PaletteTable>();
    auto expected = std::make_unique<Table>();
    const float hues[] = {0.0f, 5.0f, 355.0f, 123.5f, 360.0f, -30.0f, 5.0f};
    for (int brightness : {100, 37}) {
        for (int type = -1; type <= 21; ++type) {
            for (float hue : hues) {
                cached->Update(type, brightness, hue);
                MusicPalette::Fill(type, brightness, hue, *expected);
                // The hue list returns to 5 after other hues and includes 360 and -30, so a cache
                // holding a stale table would differ from the fresh fill here.
                ASSERT_TRUE(cached->Colours() == *expected) << "type " << type << " hue " << hue << " brightness " << brightness;
            }
        }
    }
}

TEST(MusicPaletteTest, ConstantTablesAreNotRebuiltForANewHue)
{
    PaletteTable table;
    // Update returns true only when it rebuilt: type 9 ignores hue, so a hue change alone keeps
    // it, while a new brightness or type, or a hue change for type 17, rebuilds.
    EXPECT_TRUE(table.Update(9, 100, 0.0f));
    EXPECT_FALSE(table.Update(9, 100, 5.0f));
    EXPECT_TRUE(table.Update(9, 50, 5.0f));
    EXPECT_TRUE(table.Update(17, 50, 5.0f));
    EXPECT_FALSE(table.Update(17, 50, 5.0f));
    EXPECT_TRUE(table.Update(17, 50, 10.0f));
}

} // namespace
} // namespace corvane
