/*
 * Tests ParseKeyEvents on key and direction word pairs. Names, decimal codes and 0x hex codes up
 * to 65535 are accepted. An empty list, an odd count, unknown directions, lowercase names,
 * out-of-range, malformed or negative numbers are refused.
 */
#include "vhid/KeyEventScript.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(KeyEventScript, ParsesKeysAndDirections)
{
    const std::vector<std::string> words = {"A", "down", "0", "up", "0x2C", "down", "1", "down", "65535", "up"};
    std::vector<ScriptedKey> keys;
    std::string error;
    ASSERT_TRUE(ParseKeyEvents(words, keys, error)) << error;
    EXPECT_EQ(keys, (std::vector<ScriptedKey>{{4, true}, {39, false}, {0x2C, true}, {30, true}, {65535, false}}));

    const std::vector<std::vector<std::string>> bad = {
        {}, {"A"}, {"A", "pressed"}, {"a", "down"}, {"65536", "down"}, {"0x", "down"}, {"12x", "up"}, {"-4", "up"},
    };
    for (const auto& b : bad)
        EXPECT_FALSE(ParseKeyEvents(b, keys, error)) << (b.empty() ? "" : b[0]);
}
