/*
 * Checks every model of the shipped catalogue. Each model gets its own Layout wired to one object
 * that ignores every call, and its layout must load. Its keys must have distinct codes and key
 * indexes within range, a matrix cell inside the row and column counts that no other key shares,
 * and a non-empty rectangle that intersects no other key's rectangle.
 */
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSink.h"
#include "catalogue/Layout.h"
#include "catalogue/LayoutViews.h"
#include "catalogue/QuietSinks.h"
#include "testsupport/Printers.h"

#include <gtest/gtest.h>

#include <set>

using namespace corvane;
using tarn::CString;

namespace {

using Quiet = QuietLayoutSinks;

// Every model of the shipped catalogue has a layout that loads and holds together.
TEST(ShippedLayouts, EveryModelsLayoutIsConsistent)
{
    const std::filesystem::path programDir = CORVANE_PROGRAM_DIR;
    Quiet quiet;
    Catalogue catalogue;
    // The same quiet object takes the catalogue's reports here and serves as page and store below.
    catalogue.Read(programDir, quiet);
    ASSERT_FALSE(catalogue.KeyboardModels().empty());
    for (const DeviceRecord& model : catalogue.KeyboardModels()) {
        SCOPED_TRACE(model.name.ToUtf8());
        // Empty Views leaves all three view pointers null, so the load runs with no keyboard view
        // attached.
        Layout layout(catalogue, programDir, quiet, quiet, {});
        ASSERT_TRUE(layout.LoadLayout(model.device_type));
        const LayoutState s = layout.Snapshot();
        ASSERT_FALSE(s.keys.empty());
        EXPECT_GT(s.row_count, 0);
        EXPECT_GT(s.col_count, 0);
        EXPECT_FALSE(s.light_modes.empty());
        const tarn::CRect picture(0, 0, 10000, 10000);
        std::set<int> codes, indexes;
        std::set<std::pair<int, int>> cells;
        for (const LayoutKey& key : s.keys) {
            SCOPED_TRACE(key.desc.ToUtf8());
            EXPECT_TRUE(codes.insert(key.code).second) << "duplicate code";
            EXPECT_TRUE(indexes.insert(key.key_index).second) << "duplicate key_index";
            EXPECT_GE(key.key_index, 0);
            EXPECT_LE(key.key_index, 109);
            EXPECT_TRUE((key.code >= 4 && key.code <= 231) || key.code == 175);
            ASSERT_GE(key.row, 0) << "every key has a matrix position";
            EXPECT_LT(key.row, s.row_count);
            EXPECT_LT(key.col, s.col_count);
            EXPECT_TRUE(cells.insert({key.row, key.col}).second) << "two keys on one matrix cell";
            EXPECT_FALSE(key.rect.IsRectEmpty());
            // Every pair is checked from both sides, so an overlap is reported under each of the
            // two keys.
            for (const LayoutKey& other : s.keys) {
                tarn::CRect overlap;
                // Compared by address, so a key is never tested against itself.
                if (&other != &key) {
                    EXPECT_FALSE(overlap.IntersectRect(key.rect, other.rect)) << "overlaps " << other.desc.ToUtf8();
                }
            }
        }
    }
}

} // namespace
