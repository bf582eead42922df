/*
 * Tests the profile file round trip: export writes a fixed XML text for one store's profile, its
 * layer 0 keys and the macros those keys play, and import reads that text into the same store or
 * into a second one. The fixture fills store a with one profile whose layer 0 holds two keys on
 * one macro and a plain key, plus a layer 1 key that export leaves out. Store b starts with no
 * profile and no macro unless a test adds some. Read answers an ImportResult whose status, name,
 * profile and old-to-new macro pairs the tests check. The last test drives Export and Import
 * through a ProfileList and the recording page.
 */
#include "profiles/ProfileFile.h"
#include "profiles/ProfileList.h"
#include "profiles/tests/RecordingProfilePage.h"
#include "store/ConfigStore.h"
#include "testsupport/Printers.h"
#include "testsupport/TempStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace corvane;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Stores a macro with fixed play settings and one event per (type, value) pair. Each event's desc
// is K followed by its value and its delay is 10 plus its position, so {{2, 65}, {3, 65}} gives
// two K65 events with delays 10 and 11, which is what the export text expects.
int32_t AddMacro(ConfigStore& store, const wchar_t* name, std::vector<std::pair<int, int>> events)
{
    MacroRecord m;
    m.name = name;
    m.play_times = 2;
    m.delay_type = 3;
    m.delay_time = 40;
    const int32_t id = store.AddMacroWithSettings(m);
    std::vector<MacroEventRecord> list;
    for (auto [type, value] : events) {
        MacroEventRecord e;
        e.macro_id = id;
        e.type = type;
        e.value = value;
        e.desc = tarn::CString::Formatted(L"K%d", value);
        e.delay_time = 10 + static_cast<int32_t>(list.size());
        e.record_index = static_cast<int32_t>(list.size());
        list.push_back(e);
    }
    store.AddMacroEvents(list);
    return id;
}

int32_t AddProfile(ConfigStore& store, const wchar_t* name)
{
    ProfileRecord r;
    r.name = name;
    return store.AddProfile(r);
}

// Only layer 0 is read here; the fixture's layer 1 key is checked separately where a test needs
// it.
std::vector<KeyMacroRecord> Keys(ConfigStore& store, int profile)
{
    std::vector<KeyMacroRecord> rows;
    store.GetLayerAssignments(profile, 0, rows);
    return rows;
}

// The events of a macro as "desc type value delay" lines.
std::vector<std::string> Events(ConfigStore& store, int macro)
{
    std::vector<MacroEventRecord> events;
    store.GetMacroEvents(macro, events);
    std::vector<std::string> out;
    // Two macros compare equal through these lines when desc, type, value and delay agree,
    // whatever their macro ids.
    for (const MacroEventRecord& e : events)
        out.push_back(e.desc.ToUtf8() + " " + std::to_string(e.type) + " " + std::to_string(e.value) + " "
                      + std::to_string(e.delay_time));
    return out;
}

// Binary mode keeps the \r\n line ends as written, so the checks see the exact bytes export
// produced.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProfileFileTest : public ::testing::Test {
protected:
    // Store a holds no macro yet, so this one gets number 1, which the expected export text spells
    // out as macro_id and macro_value. Key 6 repeats the macro, so the export carries its block
    // twice.
    ProfileFileTest()
    {
        profile = AddProfile(a.store, L"Mine");
        macro = AddMacro(a.store, L"Macro 1", {{2, 65}, {3, 65}});
        a.AddKey(profile, 4, 3, macro, L"Macro 1");
        a.AddKey(profile, 5, 2, 30, L"1");
        a.AddKey(profile, 6, 3, macro, L"Macro 1"); // the same macro again
        a.AddKey(profile, 7, 2, 31, L"2", 1);       // layer 1 stays at home
    }
    // Every file lives in store a's folder, including the files that are read into store b.
    std::filesystem::path File(const char* name) const { return a.Folder() / name; }

    test::TempStore a;
    test::TempStore b{L"other"};
    int32_t profile = 0;
    int32_t macro = 0;
};

TEST_F(ProfileFileTest, ExportWritesTheFormatByteForByte)
{
    // CRLF line ends, tab indents and a fixed attribute order. After keyitems comes one macroinfo
    // block per key that plays a macro, in key order.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<profile>\r\n"
        "\t<profileinfo name=\"Shown\"/>\r\n"
        "\t<keyitems>\r\n"
        "\t\t<item fn_layer=\"0\" key_code=\"4\" layout_value=\"0\" layout_desc=\"\" macro_type=\"3\" macro_value=\"1\" "
        "macro_value2=\"0\" macro_value3=\"0\" macro_desc=\"Macro 1\"/>\r\n"
        "\t\t<item fn_layer=\"0\" key_code=\"5\" layout_value=\"0\" layout_desc=\"\" macro_type=\"2\" macro_value=\"30\" "
        "macro_value2=\"0\" macro_value3=\"0\" macro_desc=\"1\"/>\r\n"
        "\t\t<item fn_layer=\"0\" key_code=\"6\" layout_value=\"0\" layout_desc=\"\" macro_type=\"3\" macro_value=\"1\" "
        "macro_value2=\"0\" macro_value3=\"0\" macro_desc=\"Macro 1\"/>\r\n"
        "\t</keyitems>\r\n";
    // Keys 4 and 6 both play macro 1, so this block is expected twice in a row.
    const std::string macroInfo =
        "\t<macroinfo name=\"Macro 1\" macro_id=\"1\" times=\"2\" type=\"3\" delaytime=\"40\">\r\n"
        "\t\t<macroitems>\r\n"
        "\t\t\t<item desc=\"K65\" type=\"2\" value=\"65\" delay_time=\"10\"/>\r\n"
        "\t\t\t<item desc=\"K65\" type=\"3\" value=\"65\" delay_time=\"11\"/>\r\n"
        "\t\t</macroitems>\r\n"
        "\t</macroinfo>\r\n";
    // The name passed in, not the stored name Mine, goes into profileinfo.
    EXPECT_EQ(ProfileFile::ExportText(a.store, profile, L"Shown"), expected + macroInfo + macroInfo + "</profile>\r\n");
}

TEST_F(ProfileFileTest, ImportOnAnotherStoreMakesNewMacrosAndRenumbersTheKeys)
{
    // The other store already holds two macros, so the numbers differ.
    AddMacro(b.store, L"Other", {{2, 1}});
    AddMacro(b.store, L"Macro 1", {}); // the same name under another number
    ASSERT_TRUE(ProfileFile::Write(a.store, profile, L"Mine", File("Gaming.v2.xml")));

    test::RecordingProfilePage page;
    const ProfileFile::ImportResult r = ProfileFile::Read(b.store, File("Gaming.v2.xml"), &page);
    ASSERT_EQ(r.status, ProfileFile::ImportStatus::Imported);
    // The name is the file name up to its first dot, so Gaming.v2.xml yields Gaming.
    EXPECT_EQ(r.name, L"Gaming");
    // Exported twice, created twice: both keys play the second copy.
    EXPECT_THAT(r.macros, ElementsAre(std::pair(1, 3), std::pair(1, 4)));
    // Each created macro is reported to the page once, under its new number.
    EXPECT_THAT(page.Take(), ElementsAre("AddMacro Macro 1 3", "AddMacro Macro 1 4"));
    // The keys keep their order. Both type 3 keys now point at macro 4, while the type 2 key keeps
    // its value of 30.
    const auto keys = Keys(b.store, r.profile);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].macro_value, 4);
    EXPECT_EQ(keys[1].macro_value, 30);
    EXPECT_EQ(keys[2].macro_value, 4);
    EXPECT_EQ(Events(b.store, 4), Events(a.store, macro)) << "the same macro plays on the same keys";
    std::vector<KeyMacroRecord> layer1;
    // The file carries no layer 1 row, so the imported profile has none.
    EXPECT_EQ(b.store.GetLayerAssignments(r.profile, 1, layer1), 0);
}

TEST_F(ProfileFileTest, ImportOnTheSameStoreReusesTheMacros)
{
    ASSERT_TRUE(ProfileFile::Write(a.store, profile, L"Mine", File("again.xml")));
    // A null page is accepted: Read reports to no one and still imports.
    const ProfileFile::ImportResult r = ProfileFile::Read(a.store, File("again.xml"), nullptr);
    ASSERT_EQ(r.status, ProfileFile::ImportStatus::Imported);
    // On its own store the macro is found again, so no pair is reported, no copy is made and the
    // count stays at 1.
    EXPECT_THAT(r.macros, IsEmpty());
    std::vector<MacroRecord> macros;
    EXPECT_EQ(a.store.GetMacros(macros), 1);
    EXPECT_EQ(Keys(a.store, r.profile)[0].macro_value, macro);
}

TEST_F(ProfileFileTest, MarkupCharactersAndTurkishLettersSurviveEveryField)
{
    const wchar_t* text = L"<&>\"' \u00C7\u011E\u0130\u00D6\u015E\u00DC\u00E7\u011F\u0131\u00F6\u015F\u00FC";
    const int32_t p = AddProfile(a.store, L"x");
    MacroRecord m;
    m.name = text;
    const int32_t id = a.store.AddMacroWithSettings(m);
    MacroEventRecord e;
    e.macro_id = id;
    e.desc = text;
    e.type = 2;
    a.store.AddMacroEvent(e);
    KeyMacroRecord k;
    k.profile = p;
    k.key_code = 4;
    k.layout_desc = text;
    k.macro_type = 3;
    k.macro_value = id;
    k.macro_desc = text;
    a.store.SaveKeyAssignment(k);
    ASSERT_TRUE(ProfileFile::Write(a.store, p, text, File("t.xml")));
    // In the file, the markup characters appear as XML entities and the other letters as UTF-8
    // bytes.
    EXPECT_NE(ReadAll(File("t.xml")).find("name=\"&lt;&amp;&gt;&quot;&apos; \xC3\x87"), std::string::npos);

    // Each text field comes back unchanged in store b: the key's layout_desc and macro_desc, the
    // macro's name and the event's desc.
    const ProfileFile::ImportResult r = ProfileFile::Read(b.store, File("t.xml"), nullptr);
    ASSERT_EQ(r.status, ProfileFile::ImportStatus::Imported);
    const auto keys = Keys(b.store, r.profile);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].layout_desc, text);
    EXPECT_EQ(keys[0].macro_desc, text);
    MacroRecord imported;
    ASSERT_TRUE(b.store.GetMacro(keys[0].macro_value, imported));
    EXPECT_EQ(imported.name, text);
    std::vector<MacroEventRecord> events;
    ASSERT_EQ(b.store.GetMacroEvents(imported.macro_id, events), 1);
    EXPECT_EQ(events[0].desc, text);
}

TEST_F(ProfileFileTest, FilesThatAreNoProfileImportNothing)
{
    // Cut off after the opening tags, so the XML is not well-formed.
    std::ofstream(File("broken.xml")) << "<profile><keyitems>";
    // Well-formed XML whose root element is not profile.
    std::ofstream(File("other.xml")) << "<macro><macroinfo name=\"m\" macro_id=\"9\"/></macro>";
    // A missing file is told apart from one that is there but unreadable as a profile.
    EXPECT_EQ(ProfileFile::Read(b.store, File("missing.xml"), nullptr).status, ProfileFile::ImportStatus::NotFound);
    EXPECT_EQ(ProfileFile::Read(b.store, File("broken.xml"), nullptr).status, ProfileFile::ImportStatus::NotAProfile);
    EXPECT_EQ(ProfileFile::Read(b.store, File("other.xml"), nullptr).status, ProfileFile::ImportStatus::NotAProfile);
    std::vector<ProfileRecord> profiles;
    std::vector<MacroRecord> macros;
    // Failed reads leave store b without any profile or macro.
    EXPECT_EQ(b.store.GetProfiles(profiles), 0);
    EXPECT_EQ(b.store.GetMacros(macros), 0);
}

TEST_F(ProfileFileTest, MissingAttributesReadAsZeroAndANameWithoutDotIsEmpty)
{
    // Two key items and one macroinfo with neither name nor id. Only the item with a key_code
    // becomes a key row.
    std::ofstream(File("plain")) << "<profile><keyitems><item key_code=\"9\" macro_type=\"1\" macro_value=\"1\"/>"
                                    "<item/></keyitems><macroinfo><macroitems><item type=\"2\"/></macroitems></macroinfo>"
                                    "</profile>";
    const ProfileFile::ImportResult r = ProfileFile::Read(b.store, File("plain"), nullptr);
    ASSERT_EQ(r.status, ProfileFile::ImportStatus::Imported);
    // The file name has no dot, so the profile name comes out empty.
    EXPECT_EQ(r.name, L"");
    const auto keys = Keys(b.store, r.profile);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key_code, 9);
    EXPECT_EQ(keys[0].layout_desc, L"");
    ASSERT_EQ(r.macros.size(), 1u);
    // An empty desc, type 2, value 0 and delay 0: the missing attributes read as empty text and
    // zeros.
    EXPECT_THAT(Events(b.store, r.macros[0].second), ElementsAre(" 2 0 0"));
}

TEST_F(ProfileFileTest, ExportAndImportThroughThePage)
{
    test::FakeProfileTexts texts;
    test::RecordingProfilePage page;
    // The one page object serves as list box, dialogs and key page, and the blocked word list is
    // empty.
    ProfileList list(a.store, texts, page, page, page, {});
    ProfileFile files(a.store, texts, page);
    list.Load();
    // With nothing selected, the first Export finds no entry and only shows message 151 under
    // caption 152, without opening a dialog.
    list.Switch(-1);
    page.Take();
    EXPECT_FALSE(files.Export(list));
    EXPECT_THAT(page.Take(), ElementsAre("SystemMessage T151 / T152"));

    // chosen is still unset, so the save dialog answers nothing and Export stops there.
    ASSERT_TRUE(list.Switch(0));
    EXPECT_FALSE(files.Export(list)); // cancelled
    // With overwrite refused after the save dialog and the question, the existing file keeps its
    // old content.
    std::ofstream(File("kept.xml")) << "old";
    page.chosen = File("kept.xml");
    page.overwrite = false;
    page.Take();
    EXPECT_FALSE(files.Export(list));
    EXPECT_THAT(page.Take(), ElementsAre("Save Profile (*.xml) *.xml", "ConfirmOverwrite"));
    EXPECT_EQ(ReadAll(File("kept.xml")), "old");
    page.overwrite = true;
    EXPECT_TRUE(files.Export(list));
    EXPECT_NE(ReadAll(File("kept.xml")).find("<profileinfo name=\"Mine\"/>"), std::string::npos);

    page.Take();
    // Import reads the same file: its entry, named kept, is appended as profile 2 at index 1,
    // selected, made active and current, and its keys are put into effect.
    EXPECT_EQ(files.Import(list).status, ProfileFile::ImportStatus::Imported);
    EXPECT_THAT(page.Take(), ElementsAre("Open Custom Key (*.xml) *.xml", "AddString kept 2", "SetCurSel 1",
                                         "LoadProfileKeys 2", "ApplyKeyChanges"));
    EXPECT_EQ(a.store.GetActiveProfile(), 2);

    // A chosen file that is absent gives NotFound; no choice at all gives Cancelled.
    page.chosen = File("missing.xml");
    EXPECT_EQ(files.Import(list).status, ProfileFile::ImportStatus::NotFound);
    page.chosen.reset();
    EXPECT_EQ(files.Import(list).status, ProfileFile::ImportStatus::Cancelled);
}

} // namespace
