/*
 * Checks the text macro format and the US key names. One test parses a script with comments, blank
 * lines, tabs and mixed hex and decimal numbers; one feeds a bad script per case and expects an
 * error, its line and no keys; one checks names from the US table.
 */
#include "keys/MacroScript.h"
#include "keys/UsKeyNames.h"
#include "keys/VirtualKeyName.h"
#include "testsupport/Printers.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(MacroScript, ReadsKeysAndSkipsCommentsAndBlankLines)
{
    // Each key line holds five fields: time, action word, virtual key, scan code and flags, in
    // decimal or 0x hex, with leading spaces, tabs and a trailing "#" comment accepted.
    const MacroScript script = MacroScript::Parse("# keypad 7, then Alt\n"
                                                  "\n"
                                                  "0 down 0x24 71 0\n"
                                                  "  120\tup 36 0x47 0x80   # released\n"
                                                  "120 sysdown 164 56 0x20\n"
                                                  "4000 sysup 0xA4 0x38 0xA0");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.keys.size(), 4u);
    EXPECT_EQ(script.keys[0].key.virtual_key, 0x24u);
    EXPECT_EQ(script.keys[0].key.scan_code, 71u);
    EXPECT_EQ(script.keys[1].at_ms, 120u);
    // The test expects "up" to give 257, "sysdown" 260 and "sysup" 261; two lines sharing the time
    // 120 are accepted.
    EXPECT_EQ(script.keys[1].key.message, 257u);
    EXPECT_EQ(script.keys[1].key.flags, 0x80u);
    EXPECT_EQ(script.keys[2].key.message, 260u);
    EXPECT_EQ(script.keys[3].key.message, 261u);
    EXPECT_EQ(script.keys[3].key.virtual_key, 164u);
}

TEST(MacroScript, RefusesBadLinesWithTheirNumber)
{
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"0 down 65 30", 1},
        {"0 down 65 30 0 9", 1},
        {"0 press 65 30 0", 1},
        {"x down 65 30 0", 1},
        {"0 down 256 30 0", 1},
        {"0 down 0x 30 0", 1},
        {"0 down -1 30 0", 1},
        {"0 down 65 30 0x100", 1},
        {"0 down 65 0x10000 0", 1},
        {"# ok\n100 down 65 30 0\n50 up 65 30 0x80", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MacroScript script = MacroScript::Parse(c.text);
        EXPECT_NE(script.error, "");
        EXPECT_EQ(script.error_line, c.line);
        EXPECT_TRUE(script.keys.empty());
    }
}

TEST(UsKeyNames, NamesKeysAsAUsLayoutDoes)
{
    UsKeyNames names;
    struct Case {
        int vk;
        const wchar_t* name;
    };
    const Case cases[] = {{65, L"A"}, {49, L"1"}, {186, L";"}, {220, L"\\"}, {16, L"Shift"}, {161, L"RShift"},
                          {91, L"Windows"}, {44, L"Print Screen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        EXPECT_EQ(VirtualKeyName(names, c.vk).name, c.name);
    }
    // Keys the table names itself, and the navigation keys told from the keypad by E0.
    EXPECT_FALSE(VirtualKeyName(names, 13).name.IsEmpty());
    EXPECT_NE(VirtualKeyName(names, 36).name, VirtualKeyName(names, 103).name);
    EXPECT_EQ(names.ScanCodeName(0), L"");
}

} // namespace
