/*
 * Tests the XML exchange of macros. Macros are put into a temporary store with the fixture's Add
 * helper, exported as XML text or written to a file, and read back as new macros. The export test
 * checks the declaration, the escaping of the five XML special characters, UTF-8 output and the
 * order of the attributes. The read tests check that the macro's name comes from the file name
 * before its first dot, that missing or non-numeric values read as 0, and which status each
 * refused file gets. One store serves the whole fixture, so each successful Read adds a macro to
 * the same table until the store is closed.
 */
#include "keys/MacroFile.h"
#include "testsupport/Printers.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TempStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace corvane;

namespace {

class MacroFileTest : public ::testing::Test {
protected:
    // The macro's settings are stored first to get its id, then each event gets that id and its
    // position as record_index so the events come back in order; events is taken by value, so the
    // caller's list is left unchanged.
    int32_t Add(const wchar_t* name, int times, int type, int delay, std::vector<MacroEventRecord> events)
    {
        MacroRecord m;
        m.name = name;
        m.play_times = times;
        m.delay_type = type;
        m.delay_time = delay;
        const int32_t id = temp.store.AddMacroWithSettings(m);
        for (size_t i = 0; i < events.size(); ++i) {
            events[i].macro_id = id;
            events[i].record_index = static_cast<int32_t>(i);
        }
        temp.store.AddMacroEvents(events);
        return id;
    }
    std::vector<MacroEventRecord> Events(int32_t macro)
    {
        std::vector<MacroEventRecord> out;
        temp.store.GetMacroEvents(macro, out);
        return out;
    }
    // Binary mode writes the string's bytes exactly, with no line-ending translation.
    std::filesystem::path WriteFile(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = folder.Path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    test::TempStore temp;
    test::TempFolder folder{"macrofile"};
};

MacroEventRecord Event(const wchar_t* desc, int type, int value, int delay)
{
    MacroEventRecord e;
    e.desc = desc;
    e.type = type;
    e.value = value;
    e.delay_time = delay;
    return e;
}

TEST_F(MacroFileTest, ExportWritesTheDeclarationAndAttributesInOrder)
{
    // The name holds all five characters that XML escapes, and the first desc holds a non-ASCII
    // letter, expected below as its two UTF-8 bytes.
    const int32_t id = Add(L"A<&>\"'", 2, 3, 40, {Event(L"Ş", 2, 65, 120), Event(L"<", 3, 65, 0)});
    const std::string text = MacroFile::ExportText(temp.store, id);
    // rfind from position 0 can only match at the start, so this asserts that the text begins with
    // the declaration followed by CRLF.
    ASSERT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u) << text;
    const char* expected[] = {
        "<macro>",
        "<macroinfo name=\"A&lt;&amp;&gt;&quot;&apos;\" times=\"2\" type=\"3\" delaytime=\"40\"",
        "<macroitems>",
        "<item desc=\"\xC5\x9E\" type=\"2\" value=\"65\" delay_time=\"120\"",
        "<item desc=\"&lt;\" type=\"3\" value=\"65\" delay_time=\"0\"",
    };
    // Each part is searched for from where the previous one was found, so the parts must appear in
    // this order; a missing or reordered part fails the assert.
    size_t at = 0;
    for (const char* part : expected) {
        const size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\n" << text;
        at = found;
    }
}

TEST_F(MacroFileTest, RoundTripKeepsEverythingButTheName)
{
    // Escaped characters, Turkish letters, an unknown type 7 and a delay of 99999 must all come
    // back unchanged.
    const std::vector<MacroEventRecord> events{Event(L"<&>\"'", 2, 65, 31000), Event(L"ğüşıöçİ", 3, 65, 0),
                                               Event(L"odd", 7, 666, 99999)};
    const int32_t id = Add(L"Türkçe <&>", 150, 3, 250, events);
    // The file name has two dots, so the imported macro is named by the part before the first dot,
    // "Çift", and not by the stored name.
    const std::filesystem::path path = folder.Path() / "Çift.tık.v1.xml";
    ASSERT_TRUE(MacroFile::Write(temp.store, id, path));

    const MacroFile::ImportResult result = MacroFile::Read(temp.store, path);
    ASSERT_EQ(result.status, MacroFile::Status::Imported);
    EXPECT_EQ(result.name, L"Çift");
    MacroRecord m;
    ASSERT_TRUE(temp.store.GetMacro(result.macro, m));
    EXPECT_EQ(m.name, L"Çift");
    EXPECT_EQ(m.play_times, 150); // stored as read
    EXPECT_EQ(m.delay_type, 3);
    EXPECT_EQ(m.delay_time, 250);
    const std::vector<MacroEventRecord> back = Events(result.macro);
    ASSERT_EQ(back.size(), events.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].desc, events[i].desc);
        EXPECT_EQ(back[i].type, events[i].type);
        EXPECT_EQ(back[i].value, events[i].value);
        EXPECT_EQ(back[i].delay_time, events[i].delay_time);
        // The imported events are numbered again from 0 in file order.
        EXPECT_EQ(back[i].record_index, static_cast<int>(i));
    }
}

TEST_F(MacroFileTest, ReadingTakesWhatTheFileHolds)
{
    // The name attribute is not read; missing and non-numeric values read as 0.
    const auto file = WriteFile("Loose.xml",
                                "<?xml version=\"1.0\"?><macro><macroinfo name=\"ignored\" times=\"x\" type=\"2\"/>"
                                "<macroitems><item desc=\"A\" type=\"2\" value=\"65\"/><other/>"
                                "<item desc=\"B\" type=\"3\" value=\"66\" delay_time=\"5\"/></macroitems></macro>");
    // The name comes from "Loose.xml". times="x" reads as 0, the first item has no delay_time and
    // reads 0, and <other/> is skipped, so B lands at index 1.
    const MacroFile::ImportResult result = MacroFile::Read(temp.store, file);
    ASSERT_EQ(result.status, MacroFile::Status::Imported);
    EXPECT_EQ(result.name, L"Loose");
    MacroRecord m;
    temp.store.GetMacro(result.macro, m);
    EXPECT_EQ(m.play_times, 0);
    EXPECT_EQ(m.delay_type, 2);
    const std::vector<MacroEventRecord> events = Events(result.macro);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].delay_time, 0);
    EXPECT_EQ(events[1].desc, L"B");
    EXPECT_EQ(events[1].record_index, 1);

    struct Case {
        const char* file;
        const char* text;
        MacroFile::Status status;
    };
    // A different root element, truncated XML and a macro without macroinfo are all refused as
    // NotAMacro.
    const Case refused[] = {
        {"Profile.xml", "<profile><macroinfo times=\"1\"/></profile>", MacroFile::Status::NotAMacro},
        {"Broken.xml", "<macro><macroinfo", MacroFile::Status::NotAMacro},
        {"NoInfo.xml", "<macro><macroitems><item type=\"2\"/></macroitems></macro>", MacroFile::Status::NotAMacro},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(MacroFile::Read(temp.store, WriteFile(c.file, c.text)).status, c.status);
    }
    EXPECT_EQ(MacroFile::Read(temp.store, folder.Path() / "missing.xml").status, MacroFile::Status::NotFound);
    std::vector<MacroRecord> all;
    // Only the "Loose" macro exists, so refused and missing files added nothing.
    EXPECT_EQ(temp.store.GetMacros(all), 1);

    // A closed store: nothing is made.
    temp.store.Close();
    // The same file that imported above now gives NotStored.
    EXPECT_EQ(MacroFile::Read(temp.store, file).status, MacroFile::Status::NotStored);
}

TEST(MacroFileName, CutBeforeTheFirstDot)
{
    // Dots in folder names do not count: only the last path component is cut at its first dot, and
    // a name that starts with a dot becomes empty.
    EXPECT_EQ(MacroFile::NameFromPath("/x/y.z/a.b.c.xml"), L"a");
    EXPECT_EQ(MacroFile::NameFromPath("/x/plain"), L"plain");
    EXPECT_EQ(MacroFile::NameFromPath("/x/.xml"), L"");
}

} // namespace
