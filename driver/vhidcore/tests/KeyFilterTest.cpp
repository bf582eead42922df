/*
 * Checks how Load validates a table, and checks that a key's verdict is fixed at its press and
 * kept until its release, even when the table is reloaded in between.
 */
#include "driver/vhidcore/KeyFilter.h"

#include <gtest/gtest.h>

using namespace corvane::vhid;
using V = KeyFilter::Verdict;

namespace {

std::vector<uint8_t> Table(std::initializer_list<uint16_t> codes)
{
    return KeyFilter::Encode(std::vector<uint16_t>(codes));
}

} // namespace

TEST(KeyFilter, TableEntriesNeedKeyboardPageAndFlag)
{
    KeyFilter f;
    // 3 bytes is not a whole entry. 1028 bytes is 257 entries, one over MaxEntries.
    EXPECT_FALSE(f.Load(std::vector<uint8_t>(3)));
    EXPECT_FALSE(f.Load(std::vector<uint8_t>(1028)));
    // Entries start at byte offsets 0, 4, 8 and 12. Offset 6 is entry 1's page, and offset 11 is
    // entry 2's flags.
    std::vector<uint8_t> t = Table({4, 5, 6, 0x104});
    t[6] = 12;  // 5 on another page
    t[11] = 1;  // 6 without the flag
    ASSERT_TRUE(f.Load(t));
    EXPECT_TRUE(f.IsAssigned(4));
    EXPECT_FALSE(f.IsAssigned(5));
    EXPECT_FALSE(f.IsAssigned(6));
    EXPECT_TRUE(f.IsAssigned(0x104));
    EXPECT_FALSE(f.IsAssigned(0));
    // 5 bytes is refused, and the check below shows the earlier table survives.
    EXPECT_FALSE(f.Load(std::vector<uint8_t>(5)));
    EXPECT_TRUE(f.IsAssigned(4)) << "a refused load keeps the table";
    // All-zero codes are accepted and suppress nothing.
    ASSERT_TRUE(f.Load(std::vector<uint8_t>(256)));
    EXPECT_TRUE(f.Empty());
}

TEST(KeyFilter, PressDecidesUntilReleaseAcrossReloads)
{
    KeyFilter f;
    ASSERT_TRUE(f.Load(Table({4})));
    const struct {
        const char* step;
        std::vector<uint8_t> load; // empty: no reload before the event
        uint16_t usage;
        int value;
        V verdict;
    } script[] = {
        {"assigned press", {}, 4, 1, V::Report},
        {"its repeat", {}, 4, 2, V::Drop},
        {"other press", {}, 5, 1, V::Forward},
        {"other repeat", {}, 5, 2, V::Forward},
        {"A's repeat after table swap", Table({5}), 4, 2, V::Drop},
        {"A released after A lost its row", {}, 4, 0, V::Report},
        {"B released after B got a row", {}, 5, 0, V::Forward},
        {"B pressed anew", {}, 5, 1, V::Report},
        {"B released after the clear", Table({}), 5, 0, V::Report},
        {"A pressed, no table", {}, 4, 1, V::Forward},
        {"key without usage", Table({4}), 0, 1, V::Forward},
        {"A released", {}, 4, 0, V::Forward},
        {"stray release of assigned", {}, 4, 0, V::Report},
    };
    for (const auto& s : script) {
        // An empty load field means the step sends its event under the table already loaded.
        if (!s.load.empty()) {
            ASSERT_TRUE(f.Load(s.load));
        }
        // Across the swap, usage 4 was reported at its press, so its repeat is dropped and its
        // release reported. Usage 5 was forwarded at its press, so its release is forwarded even
        // though 5 is now assigned.
        EXPECT_EQ(f.OnKey(s.usage, s.value), s.verdict) << s.step;
    }
    // Usage 0's forwarded press is still recorded in m_held. The stray release found no entry and
    // removed nothing.
    EXPECT_EQ(f.HeldCount(), 1u) << "only the usage-less key is still down";
}
