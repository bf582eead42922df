// The keyboard commands end to end: the tool itself on a temporary data folder and home, against
// the emulator, its transcript compared with the report bytes of both families and links.
#include "store/ConfigStore.h"
#include "testsupport/TempFolder.h"
#include "tools/corvanectl/tests/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;
using corvane::ConfigStore;
using corvane::KeyLightRecord;

namespace {

// The result of one run of the tool: the exit status from RunCommand, standard output, and
// standard error read back from a file. The status stays -1 until the run is made.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;

    // The report lines, in order, without the emulator's state after them.
    std::vector<std::string> Reports() const
    {
        // Only lines that start with "cmd" or "live" count as reports, so state, table and vhid
        // lines drop out. Their order is kept, which lets tests compare whole report sequences.
        std::vector<std::string> lines;
        std::istringstream in(out);
        // A run with no output yields an empty vector. The cases that expect nothing to be sent
        // rely on this.
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("cmd", 0) == 0 || line.rfind("live", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }
    // Matches a whole line, not a substring. The leading "\n" lets the first line match, and the
    // trailing "\n" stops "state light_mode 2" from matching "state light_mode 22". It also means
    // a last line without a newline never matches.
    bool Has(const std::string& line) const { return ("\n" + out).find("\n" + line + "\n") != std::string::npos; }
};

// "<head> <bytes>" with the bytes zero-filled to the report's full size.
std::string Report(const std::string& head, std::vector<int> bytes, size_t size)
{
    // resize pads with zeros or cuts down to `size`. For example, head "cmd0 feature-set 16" with
    // bytes {0x07, 0xFD} and size 8 gives "cmd0 feature-set 16 07 fd 00 00 00 00 00 00".
    bytes.resize(size, 0);
    std::string line = head;
    for (int b : bytes) {
        // The buffer holds exactly a space, two hex digits and the terminator, so each byte given
        // here is meant to lie within 0..255.
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", b);
        line += hex;
    }
    return line;
}

// Builds a write line padded to 65 bytes, the size every "write" report of the emulator carries in
// these expectations.
std::string Write(const std::string& head, std::vector<int> bytes)
{
    return Report(head, std::move(bytes), 65);
}

// A report line that begins with these bytes, whatever follows.
bool StartsWith(const std::string& line, const std::string& head, const std::vector<int>& bytes)
{
    // Builds the prefix from exactly the given bytes and adds a trailing space. The line must
    // therefore go on with further bytes, and the prefix cannot end partway through a byte's two
    // hex digits.
    return line.rfind(Report(head, bytes, bytes.size()) + " ", 0) == 0;
}

// Each test gets its own temporary folder. Members are built in declaration order, so `folder`
// exists before `root` reads its path and before `store`.
class CorvanectlDevice : public ::testing::Test {
protected:
    CorvanectlDevice()
    {
        // Creates the folder that HOME points at for every run of the tool.
        fs::create_directories(root / "home");
    }

    // The home, config and data variables point into the temporary folder; the language is the
    // locale's unless a test names another.
    Outcome Run(const std::string& args, const std::string& lang = "C") const
    {
        // Standard error goes to a file because RunCommand only fills one string with the
        // command's output.
        const fs::path errors = root / "stderr";
        // Unsetting LANGUAGE, LC_ALL and LC_MESSAGES leaves LANG alone to choose the message
        // language; otherwise the runner's own locale could override "C" or "tr_TR.UTF-8". `args`
        // is pasted into a shell command unquoted, so the shell splits it on spaces.
        const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" + lang + " HOME=" + (root / "home").string()
                                    + " XDG_CONFIG_HOME=" + (root / "config").string() + " XDG_DATA_HOME="
                                    + (root / "share").string() + " " + CORVANECTL + " --program-dir " + CORVANE_PROGRAM_DIR
                                    + " --data-dir " + Data().string() + " " + args + " 2>" + errors.string();
        Outcome run;
        run.status = corvane::test::RunCommand(command, run.out);
        // Reads the whole stderr file. It is overwritten by each run, so err holds only this run's
        // messages.
        std::ifstream in(errors);
        run.err.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    }

    // The tool's data folder. Tests remove it between cases to start from a new database.
    fs::path Data() const { return root / "data"; }

    // The model's database as the program would leave it, opened beside the tool.
    ConfigStore& Open(const wchar_t* model)
    {
        // Creates the db folder, where the database files sit (as in "db/Corvane
        // K201_data_v1.db"). A failed open only marks the test failed; the store is still
        // returned.
        fs::create_directories(Data() / "db");
        EXPECT_TRUE(store.OpenForDevice(Data(), model));
        return store;
    }

    // The fixture keeps one ConfigStore. Open hands out a reference to it, and tests Close it
    // before the tool runs again on the same database.
    corvane::test::TempFolder folder{"corvanectl"};
    fs::path root = folder.Path();
    ConfigStore store;
};

// Each case runs from an empty data folder. For Family B's 8-byte feature report, the bytes after
// 07 ff ff are mode-1, brightness-1, speed-1, colour index and direction. With the defaults,
// "select 3" gives 02 03 02 00 02.
TEST_F(CorvanectlDevice, LightSelectAndSetSendEachFamilysForm)
{
    // The shipped layouts' default rows: brightness 4, speed 3, colour index 0, multicolour,
    // direction 2 on the K201 and 0 on the K100; mode 3 has no slot selector.
    struct Case {
        // The command-line arguments, the exact report lines in order, and state lines that must
        // each appear somewhere in stdout.
        const char* args;
        std::vector<std::string> reports;
        std::vector<std::string> state;
    };
    // Worked case: on wireless2, "--brightness 1 --colour-index 2" gives 0x00 for brightness, and
    // speed 3-1=2 with colour index 2 in the high nibble gives 0x22, which the state prints as
    // light_speed 34. Family A's "--multicolour 1" with speed 3 sends 0x43, adding 0x40 to the
    // speed byte. Mode 11 goes out as 0x0A, and mode 9 sends nothing and leaves light_mode -1.
    const Case cases[] = {
        {"--emulate 201:cable light select 3",
         {Report("cmd0 feature-set 16", {0x07, 0xFF, 0xFF, 0x02, 0x03, 0x02, 0x00, 0x02}, 8)},
         {"state light_mode 2", "state light_brightness 3", "state light_direction 2"}},
        {"--emulate 201:cable,wireless2 light select 3",
         {Report("cmd0 feature-set 16", {0x07, 0xFF, 0xFF, 0x02, 0x03, 0x02, 0x00, 0x02}, 8)},
         {"state light_mode 2"}},
        {"--emulate 201:wireless1 light select 3",
         {Write("cmd1 write 0", {0x00, 0xBB, 0xAA, 0x99, 0x88, 0xAA, 0x02, 0x03, 0x02, 0x00, 0x00, 0x02})},
         {"state light_mode 2", "state light_slot 0"}},
        {"--emulate 201:wireless2 light set --brightness 1 --colour-index 2",
         {Write("cmd2 write 0", {0x00, 0xBB, 0xAA, 0x99, 0x88, 0xAA, 0x02, 0x00, 0x22, 0x00, 0x00, 0x02})},
         {"state light_brightness 0", "state light_speed 34"}},
        {"--emulate 201:cable light set --direction 1", {Report("cmd0 feature-set 16", {7, 0xFF, 0xFF, 2, 3, 2, 0, 1}, 8)}, {}},
        // Family A: picking a mode sends the mode; changing a setting sends the effect.
        {"--device-type 100 --emulate 100:cable light select 3", {Write("cmd0 write 0", {0x00, 0x88, 0x00, 0x03})},
         {"state light_mode 3"}},
        {"--device-type 100 --emulate 100:cable light set --speed 2 --colour 0000ff",
         {Write("cmd0 write 0", {0x00, 0x89, 0x00, 0x02, 0x00, 0x00, 0xFF, 0x04})},
         {"state light_colour ff0000", "state light_brightness 4"}},
        {"--device-type 100 --emulate 100:cable light set --multicolour 1 --colour 112233",
         {Write("cmd0 write 0", {0x00, 0x89, 0x00, 0x43, 0x11, 0x22, 0x33, 0x04})}, {}},
        // The per-key mode is sent as a mode, after the view's 10 ms for its colours; music
        // lighting sends nothing of its own.
        {"--device-type 100 --emulate 100:cable light select 8", {Write("cmd0 write 10", {0x00, 0x88, 0x00, 0x08})}, {}},
        // Area row 3 keeps its colour in the high nibble of the direction.
        {"--emulate 201:cable light select 11", {Report("cmd0 feature-set 16", {7, 0xFF, 0xFF, 0x0A, 3, 2, 0, 2}, 8)}, {}},
        {"--emulate 201:cable light select 9", {}, {"state light_mode -1"}},
        {"--emulate 201:cable light select 10", {}, {}},
    };
    for (const Case& c : cases) {
        // Without this the previous case's selected mode and settings would carry over, and the
        // default rows described above would no longer hold.
        fs::remove_all(Data());
        // --transcript makes the tool print each report it sends, followed by the emulator's state
        // lines.
        const Outcome run = Run(std::string("--transcript ") + c.args);
        // ASSERT stops the whole test at the first case that fails to run, since its output is not
        // worth comparing.
        ASSERT_EQ(run.status, 0) << c.args << "\n" << run.err;
        EXPECT_EQ(run.err, "") << c.args;
        EXPECT_EQ(run.Reports(), c.reports) << c.args << "\n" << run.out;
        for (const std::string& line : c.state)
            EXPECT_TRUE(run.Has(line)) << c.args << ": no " << line << " in\n" << run.out;
        // Every case must leave the emulator with no protocol errors, including the cases that
        // send nothing.
        EXPECT_TRUE(run.Has("state protocol_errors 0")) << c.args;
    }
}

// The runs here share one data folder, so each command sees what the earlier ones stored. A light
// show row is tab-separated: mode, id, name, brightness, speed, direction, multicolour, colour
// index, colour, a hex value, and a last column that is 1 on the active mode's row in these
// expectations.
TEST_F(CorvanectlDevice, LightModesLiveInTheStoreAsThePageKeepsThem)
{
    const Outcome fresh = Run("light show");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    // The default rows of the database that this first "light show" creates.
    EXPECT_TRUE(fresh.Has("3\t803\tWave\t4\t3\t2\t1\t0\tff0000\t0x067\t1")) << fresh.out;
    EXPECT_TRUE(fresh.Has("9\t809\tMusic rhythm\t4\t3\t2\t1\t0\tff0000\t0x200\t0")) << fresh.out;
    EXPECT_TRUE(fresh.Has("active\t3"));
    const Outcome a = Run("--device-type 100 light show");
    // The same row on Family A differs only in the direction column: 0 instead of 2.
    EXPECT_TRUE(a.Has("3\t803\tWave\t4\t3\t0\t1\t0\tff0000\t0x067\t1")) << "family A starts on direction 0\n" << a.out;

    // Selecting Ripple and then setting colour and speed changes only row 5. Wave's last column
    // drops to 0 once Ripple is active.
    ASSERT_EQ(Run("--emulate 201:cable light select 5").status, 0);
    ASSERT_EQ(Run("--emulate 201:cable light set --colour 123456 --speed 1").status, 0);
    // A colour clears the multicolour box; the other modes keep their rows.
    const Outcome shown = Run("light show");
    EXPECT_TRUE(shown.Has("5\t805\tRipple\t4\t1\t2\t0\t0\t123456\t0x043\t1")) << shown.out;
    EXPECT_TRUE(shown.Has("3\t803\tWave\t4\t3\t2\t1\t0\tff0000\t0x067\t0")) << shown.out;
    EXPECT_TRUE(shown.Has("active\t5"));
    // Turning multicolour on and then off again resets the colour to ff0000, not to the 123456 set
    // before.
    ASSERT_EQ(Run("--emulate 201:cable light set --multicolour 1").status, 0);
    ASSERT_EQ(Run("--emulate 201:cable light set --multicolour 0").status, 0);
    EXPECT_TRUE(Run("light show").Has("5\t805\tRipple\t4\t1\t2\t0\t0\tff0000\t0x043\t1"))
        << "clearing the multicolour box turns the colour back to red";

    // The music-only mode is not offered over a wireless link; the mode with music and more is.
    const Outcome wireless = Run("--emulate 201:wireless1 light show");
    // Searches for "\n9\t809" so that only a row starting with mode 9 counts, not a "9" inside
    // another row.
    EXPECT_EQ(wireless.out.find("\n9\t809"), std::string::npos) << wireless.out;
    EXPECT_TRUE(wireless.Has("10\t810\tScreen sync\t4\t3\t2\t1\t0\tff0000\t0x401\t0"));

    // In the per-key mode a colour alone is the editor's painting colour: stored, not sent.
    ASSERT_EQ(Run("--emulate 201:cable light select 8").status, 0);
    // Mode 8 is active after the previous select, so the colour is stored on row 8 and no report
    // is sent.
    const Outcome paint = Run("--transcript --emulate 201:cable light set --colour 00ff00");
    ASSERT_EQ(paint.status, 0) << paint.err;
    EXPECT_TRUE(paint.Reports().empty()) << paint.out;
    EXPECT_TRUE(Run("light show").Has("8\t808\tCustom\t4\t3\t2\t0\t0\t00ff00\t0x101\t1"));
}

// The same steps run against both families, each on a new data folder, so painting on one cannot
// leak into the other.
TEST_F(CorvanectlDevice, PerKeyColoursAreClickedSavedAndUploadedOnBothFamilies)
{
    struct Family {
        const char* args;
        const wchar_t* model;
    };
    for (const Family& f : {Family{"--emulate 201:cable", L"Corvane K201"},
                            Family{"--device-type 100 --emulate 100:cable", L"Corvane K100"}}) {
        fs::remove_all(Data());
        const std::string at = f.args;
        // Painting needs the active mode to have per-key colours. The failure test shows paint
        // being refused under mode 3.
        ASSERT_EQ(Run(at + " light select 8").status, 0);

        // Esc and F1 start black, so both take the painting colour (red while multicolour).
        const Outcome paint = Run("--transcript " + at + " light paint esc 0x3A");
        ASSERT_EQ(paint.status, 0) << at << paint.err;
        std::vector<std::string> packets = paint.Reports();
        // The whole colour table goes out in 8 packets, even when only two keys change. The third
        // byte is 0x3C (60), and the colour-table test shows the offset stepping by 60 per packet
        // up to 0x1A4 (420).
        ASSERT_EQ(packets.size(), 8u) << at << paint.out << "\nall keys go in one upload";
        EXPECT_TRUE(StartsWith(packets[0], "cmd0 write 11", {0x00, 0x8B, 0x3C, 0x00, 0x00, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF,
                                                             0, 0, 0, 0xFF}))
            << at << "\n" << packets[0];
        // The direction column is 2 on the K201 and 0 on the K100, as the defaults in the previous
        // test show.
        EXPECT_TRUE(paint.Has("8\t808\tCustom\t4\t3\t" + std::string(f.model == std::wstring(L"Corvane K201") ? "2" : "0")
                              + "\t1\t0\tff0000\t0x101\t1"))
            << at << "\n" << paint.out;

        // The painting colour is stored, not sent; a click on a coloured key makes it black.
        const Outcome colour = Run("--transcript " + at + " light paint-colour 0000ff");
        // Setting the painting colour only stores it: no report lines follow.
        ASSERT_EQ(colour.status, 0) << colour.err;
        EXPECT_TRUE(colour.Reports().empty()) << colour.out;
        const Outcome again = Run("--transcript " + at + " light paint Esc F2");
        ASSERT_EQ(again.status, 0) << again.err;
        packets = again.Reports();
        ASSERT_EQ(packets.size(), 8u);
        EXPECT_TRUE(StartsWith(packets[0], "cmd0 write 11",
                               {0x00, 0x8B, 0x3C, 0x00, 0x00, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF}))
            << packets[0];

        // Reads the database the tool left behind. Set 128 is slot 1's key colours, as the slot
        // test's 128/129/130 show.
        ConfigStore& db = Open(f.model);
        std::vector<KeyLightRecord> set;
        const int keys = db.GetKeyLights(128, set);
        // The table holds one row per key of the layout, so unpainted keys are present with colour
        // 0.
        EXPECT_GT(keys, 80) << "one row per key of the layout, painted or not";
        std::map<int, int> colours;
        for (const KeyLightRecord& r : set)
            colours[r.key_code] = r.key_rgb;
        EXPECT_EQ(colours[0x29], 0);
        EXPECT_EQ(colours[0x3A], 0xFF);
        EXPECT_EQ(colours[0x3B], 0xFF0000);
        EXPECT_EQ(colours[0x3C], 0);
        // Closed before the next iteration removes the data folder.
        db.Close();
    }
}

// Shows that Family A's three colour slots store separate per-key sets. Painting lands in the
// active slot, and uploading sends only that slot's set.
TEST_F(CorvanectlDevice, ColourSlotsOfFamilyAKeepTheirOwnColours)
{
    const std::string a = "--transcript --device-type 100 --emulate 100:cable ";
    ASSERT_EQ(Run(a + "light select 8").status, 0);
    ASSERT_EQ(Run(a + "light paint Esc").status, 0);

    // Slot 2: the keyboard switches, and the view shows an empty set.
    const Outcome slot = Run(a + "light slot 2");
    ASSERT_EQ(slot.status, 0) << slot.err;
    // Slot K is sent and stored as K-1: slot 2 goes out as last byte 1 and shows as light_slot 1.
    // Slot 3 below is sent as 2.
    EXPECT_EQ(slot.Reports(), (std::vector<std::string>{Report("cmd0 feature-set 26", {7, 0xFF, 0xFF, 7, 4, 3, 0, 1}, 8)}))
        << slot.out;
    EXPECT_TRUE(slot.Has("state light_slot 1"));
    EXPECT_TRUE(slot.Has("active\t8"));

    // --slot 3 first switches the keyboard (reports[0]), then uploads slot 3's own set in 8
    // packets, 9 reports in all.
    const Outcome paint = Run(a + "light paint --slot 3 F1");
    ASSERT_EQ(paint.status, 0) << paint.err;
    const std::vector<std::string> reports = paint.Reports();
    ASSERT_EQ(reports.size(), 9u) << paint.out;
    EXPECT_EQ(reports[0], Report("cmd0 feature-set 26", {7, 0xFF, 0xFF, 7, 4, 3, 0, 2}, 8));
    EXPECT_TRUE(StartsWith(reports[1], "cmd0 write 1", {0x00, 0x8B, 0x3C, 0x00, 0x00, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF}))
        << "slot 3's own set: F1 only\n" << reports[1];

    ConfigStore& db = Open(L"Corvane K100");
    std::vector<KeyLightRecord> set;
    db.GetKeyLights(128, set);
    // Slot 1 (set 128) holds only Esc from the earlier paint.
    EXPECT_EQ(std::count_if(set.begin(), set.end(), [](const KeyLightRecord& r) { return r.key_rgb != 0; }), 1);
    // Set 129 has no rows, while slot 3's set (130) was filled with a row per key when it was
    // painted.
    EXPECT_EQ(db.GetKeyLights(129, set), 0) << "slot 2 was never painted";
    EXPECT_GT(db.GetKeyLights(130, set), 80);
}

// Area rows share bytes with other settings. "--area 3 5" puts 5 in the high nibble of the
// direction byte, so 0x50 | 0x02 = 0x52, shown as 82 in the row's direction column.
TEST_F(CorvanectlDevice, AreaRowsAreSetThroughThePage)
{
    ASSERT_EQ(Run("--emulate 201:cable light select 11").status, 0);
    const Outcome area = Run("--transcript --emulate 201:cable light set --area 3 5");
    ASSERT_EQ(area.status, 0) << area.err;
    EXPECT_EQ(area.Reports(), (std::vector<std::string>{Report("cmd0 feature-set 16", {7, 0xFF, 0xFF, 0x0A, 3, 2, 0, 0x52}, 8)}));
    EXPECT_TRUE(area.Has("11\t811\tZones\t4\t3\t82\t1\t0\tff0000\t0x801\t1")) << area.out;
    const Outcome row1 = Run("--transcript --emulate 201:cable light set --area 1 6");
    // Row 1 uses the speed byte: 6 in the high nibble over speed 3 gives 0x63; minus 1 gives 0x62
    // = 98.
    EXPECT_TRUE(row1.Has("state light_speed 98")) << "row 1 is the high nibble of the speed: 0x63 - 1\n" << row1.out;
}

// Each reset case must send exactly its family's form and leave the emulator counting one reset.
// The wireless form is two writes, the second after a 1600 pause.
TEST_F(CorvanectlDevice, ResetAndFirmwareVersion)
{
    struct Case {
        const char* args;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"--emulate 201:cable reset", {Report("cmd0 feature-set 16", {0x07, 0xF0, 0xAA}, 8)}},
        {"--emulate 201:wireless2 reset",
         {Write("cmd2 write 0", {0x00, 0xBB, 0xAA, 0x99, 0x88, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}),
          Write("cmd2 write 1600", {0x00, 0xBB, 0xAA, 0x99, 0x88})}},
        {"--device-type 100 --emulate 100:cable reset", {Write("cmd0 write 0", {0x00, 0xFF, 0xFE, 0xAA, 0xFF})}},
    };
    for (const Case& c : cases) {
        const Outcome run = Run(std::string("--transcript ") + c.args);
        ASSERT_EQ(run.status, 0) << c.args << "\n" << run.err;
        EXPECT_EQ(run.Reports(), c.reports) << c.args << "\n" << run.out;
        EXPECT_TRUE(run.Has("state resets 1")) << c.args << "\n" << run.out;
    }

    // The emulator answers 0x0100, printed "100" and read back as a decimal number.
    const Outcome version = Run("--transcript --emulate 201:cable firmware-version");
    ASSERT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out.rfind("firmware_version\t100\n", 0), 0u) << version.out;
    ASSERT_FALSE(version.Reports().empty());
    EXPECT_EQ(version.Reports().front(), Report("cmd0 feature-set 16", {0x07, 0xFD}, 8));
    EXPECT_EQ(version.Reports()[1], Report("cmd0 feature-get 16", {0x07, 0x01}, 8));
}

// Runs without a data folder reset between steps, so the database made by the first "keys show" is
// the one edited and uploaded below.
TEST_F(CorvanectlDevice, KeysComeFromTheProfileListOfTheProgram)
{
    // A new database gets the program's three profiles, named in the user's language.
    const Outcome english = Run("keys show");
    ASSERT_EQ(english.status, 0) << english.err;
    EXPECT_EQ(english.out, "active_profile\t1\nprofile\t1\tProfile 1\n");
    // Showing keys must not create the XDG config folder, so the language comes from the locale
    // alone.
    EXPECT_FALSE(fs::exists(root / "config")) << "the tool stores no language choice";
    // The Turkish locale names profile 3 "Profil 3". active_profile is still 1.
    const Outcome turkish = Run("--device-type 100 keys show --profile 3", "tr_TR.UTF-8");
    EXPECT_EQ(turkish.out, "active_profile\t1\nprofile\t3\tProfil 3\n");

    ConfigStore& db = Open(L"Corvane K201");
    corvane::KeyMacroRecord key;
    // Esc (0x29) on profile 2 gets macro type 2 with value 4, written straight into the database.
    key.profile = 2;
    key.key_code = 0x29;
    key.macro_type = 2;
    key.macro_value = 0x04;
    key.macro_desc = L"A";
    ASSERT_GT(db.SaveKeyAssignment(key), 0);
    db.Close();

    const Outcome shown = Run("keys show --profile 2");
    // The key line prints the code in hex without a prefix ("29"), then type, value, two zero
    // fields and the description.
    EXPECT_EQ(shown.out, "active_profile\t1\nprofile\t2\tProfile 2\nkey\t29\t2\t4\t0\t0\tA\n");
    EXPECT_EQ(Run("keys show").out, "active_profile\t1\nprofile\t1\tProfile 1\n") << "layer 0 of the active profile";

    // Family B: the slot table is read, then Esc gets remap slot 1 with the key it sends.
    const Outcome upload = Run("--transcript --emulate 201:cable keys upload --profile 2");
    ASSERT_EQ(upload.status, 0) << upload.err;
    const std::vector<std::string> reports = upload.Reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), Report("cmd0 feature-set 0", {0x07, 0xFB, 0x01}, 8));
    EXPECT_EQ(reports.back(), Report("cmd0 feature-set 32", {0x07, 0xFA, 0x01, 0x01, 0x29, 0x01, 0x04, 0x01}, 8))
        << upload.out;
    EXPECT_TRUE(upload.Has("state remap_slots_b 1"));

    // Family A: the four key-table packets; Esc (index 0) sends key 04.
    Open(L"Corvane K100");
    // The same record is saved again under profile 1, the profile the Family A upload below sends.
    key.profile = 1;
    ASSERT_GT(store.SaveKeyAssignment(key), 0);
    store.Close();
    const Outcome a = Run("--transcript --device-type 100 --emulate 100:cable keys upload");
    ASSERT_EQ(a.status, 0) << a.err;
    // Four key-table packets whose fourth byte steps 0x00, 0x3C, 0x78, 0xB4, with 0x3C bytes each
    // and 0x28 in the last. Only the first carries Esc's value, 04.
    EXPECT_EQ(a.Reports(),
              (std::vector<std::string>{Write("cmd0 write 30", {0x00, 0x8D, 0x3C, 0x00, 0x00, 0x04, 0x20}),
                                        Write("cmd0 write 10", {0x00, 0x8D, 0x3C, 0x3C, 0x00}),
                                        Write("cmd0 write 10", {0x00, 0x8D, 0x3C, 0x78, 0x00}),
                                        Write("cmd0 write 10", {0x00, 0x8D, 0x28, 0xB4, 0x00})}));
}

TEST_F(CorvanectlDevice, ColourTableAndLiveFrame)
{
    ConfigStore& db = Open(L"Corvane K100");
    // One record stores Esc's colour 0x00332211 in set 128. It is sent as 11 22 33, low byte
    // first, followed by FF.
    ASSERT_EQ(db.ReplaceKeyLights({{0, 1, 128, 0x29, 0x00332211}}), 1);
    db.Close();
    const Outcome colours = Run("--transcript --device-type 100 --emulate 100:cable colours upload");
    ASSERT_EQ(colours.status, 0) << colours.err;
    const std::vector<std::string> packets = colours.Reports();
    ASSERT_EQ(packets.size(), 8u) << colours.out;
    EXPECT_EQ(packets[0], Write("cmd0 write 1", {0x00, 0x8B, 0x3C, 0x00, 0x00, 0x11, 0x22, 0x33, 0xFF}));
    // The last of the 8 packets has 0x14 (20) in the third byte and 0xA4 0x01 after it, making 420
    // with the low byte first.
    EXPECT_EQ(packets[7], Write("cmd0 write 1", {0x00, 0x8B, 0x14, 0xA4, 0x01}));

    // A live frame starts with one mode write (F0 F4 01) and then six live packets. The colour
    // ff8000 appears in the first as ff 80 00.
    const Outcome frame = Run("--transcript --device-type 100 --emulate 100:cable live-frame --colour ff8000");
    ASSERT_EQ(frame.status, 0) << frame.err;
    EXPECT_EQ(frame.out.rfind("frame_sent\t1\n", 0), 0u);
    const std::vector<std::string> live = frame.Reports();
    ASSERT_EQ(live.size(), 7u) << frame.out;
    EXPECT_EQ(live[0], Write("cmd0 write 0", {0x00, 0xF0, 0xF4, 0x01}));
    EXPECT_EQ(live[1].substr(0, 38), "live0 write 1 00 f1 3c 00 00 ff 80 00 ") << "Esc, index 0, red first";
    // The sixth live packet has 0x1E (30) and 0x2C 0x01 (300, low byte first), five steps of 60
    // after the first.
    EXPECT_EQ(live[6].substr(0, 28), "live0 write 1 00 f1 1e 2c 01");
    EXPECT_TRUE(frame.Has("state live_frames 1"));

    // Colour values of 0 or 1 (red 1 is the value 1) are silence: painted, not sent.
    const Outcome dark = Run("--transcript --device-type 100 --emulate 100:cable live-frame --colour 010000");
    ASSERT_EQ(dark.status, 0) << dark.err;
    EXPECT_EQ(dark.out.rfind("frame_sent\t0\n", 0), 0u);
    EXPECT_TRUE(dark.Reports().empty());
}

// Status 2 marks bad arguments, and status 1 a keyboard, mode or database that cannot serve the
// command. In each case stderr starts with "corvanectl: " and the message, and the database gains
// no light modes and, outside "keys show", no profiles.
TEST_F(CorvanectlDevice, FailuresSayWhyAndWriteNothing)
{
    struct Case {
        const char* args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"--emulate 100:cable light select 3", 1, "no keyboard of device type 201 found"},
        {"--emulate 100:cable keys upload", 1, "no keyboard of device type 201 found"},
        {"--emulate 100:cable colours upload", 1, "no keyboard of device type 201 found"},
        {"--emulate 201:cable light select 42", 2, "unknown light mode 42 (the modes are 1 2 3 4 5 6 7 8 9 10 11)"},
        {"--emulate 201:wireless1 light select 9", 2, "unknown light mode 9 (the modes are 1 2 3 4 5 6 7 8 10 11)"},
        {"--emulate 201:cable light select three", 2, "light select needs a mode number, not \"three\""},
        {"--emulate 201:cable light set --brightness 5", 2, "--brightness needs a number from 1 to 4, not \"5\""},
        {"--emulate 201:cable light set --speed 0", 2, "--speed needs a number from 1 to 4, not \"0\""},
        {"--emulate 201:cable light set --direction 0", 2, "--direction needs a number from 1 to 2, not \"0\""},
        {"--emulate 201:cable light set --multicolour 2", 2, "--multicolour needs a number from 0 to 1, not \"2\""},
        {"--emulate 201:cable light set --colour-index 8", 2, "--colour-index needs a number from 0 to 7, not \"8\""},
        {"--emulate 201:cable light set --colour 12345g", 2,
         "--colour needs a colour as six hexadecimal digits RRGGBB, not \"12345g\""},
        {"--emulate 201:cable light set --speed 2 --speed 3", 2, "light set: --speed is given twice"},
        {"--emulate 201:cable light set --glow 1", 2, "light set: unknown option --glow"},
        {"--emulate 201:cable light set", 2,
         "light set needs at least one of --brightness, --speed, --direction, --colour, --multicolour, --colour-index"},
        {"--emulate 201:cable light", 2, "light needs show, select MODE, set [options], paint KEY..., paint-colour RRGGBB or slot K"},
        {"--emulate 201:cable light set --area 7 1", 2, "--area needs a number from 1 to 6, not \"7\""},
        {"--emulate 201:cable light set --area 2", 2, "--area needs ROW VALUE: a row from 1 to 6 and a colour from 0 to 6"},
        {"--emulate 201:cable light set --area 2 7", 2, "--area needs a colour from 0 to 6, not \"7\""},
        {"--emulate 201:cable light paint", 2, "light paint needs at least one key"},
        {"--emulate 201:cable light paint Esc Nope", 2, "no key \"Nope\" in the layout (name a key or give its code)"},
        {"--emulate 201:cable light paint 0x29", 1,
         "the active light mode 3 has no per-key colours; choose one that has (8) with light select"},
        {"--emulate 201:cable light paint-colour red", 2, "light paint-colour needs a colour as six hexadecimal digits"},
        {"--emulate 201:cable light slot 2", 2, "keyboards of device type 201 have no colour slots (only those below 200 do)"},
        {"--device-type 100 --emulate 100:cable light slot 4", 2, "light slot needs a slot from 1 to 3, not \"4\""},
        {"--emulate 201:cable light paint --slot 1 Esc", 2, "keyboards of device type 201 have no colour slots"},
        {"--emulate 201:cable reset now", 2, "reset takes no arguments"},
        {"--emulate 201:cable keys show --profile 9", 2, "no profile 9"},
        {"--emulate 201:cable keys upload --profile 0", 2, "keys upload: --profile needs a number from 1 to"},
        {"--emulate 201:cable live-frame", 2, "live-frame needs --colour RRGGBB and nothing more"},
        {"--emulate 201:cable live-frame --colour 00ff00", 2, "keyboards of device type 201 take no live frames"},
        {"--emulate 201:cable --device-type 555 reset", 2, "no keyboard model of device type 555 in "},
    };
    for (const Case& c : cases) {
        fs::remove_all(Data());
        const Outcome run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
        // A prefix match, so messages may go on after the text given, as in "from 1 to" or "... in
        // ".
        EXPECT_EQ(run.err.rfind(std::string("corvanectl: ") + c.message, 0), 0u) << c.args << ": " << run.err;
        // Exactly one newline: the error is a single line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.args << ": one line\n" << run.err;
        // Cases that fail before the K201 database is created leave nothing to inspect.
        if (!fs::exists(Data() / "db" / "Corvane K201_data_v1.db"))
            continue;
        ConfigStore& db = Open(L"Corvane K201");
        std::vector<corvane::ProfileRecord> profiles;
        EXPECT_EQ(db.CountLightModes(ConfigStore::LightProfile), 0) << c.args;
        // "keys show" creates the program's profiles in a new database before reporting that
        // profile 9 is missing, so its profile count is not checked.
        if (std::string(c.args).find("keys show") == std::string::npos) {
            EXPECT_EQ(db.GetProfiles(profiles), 0) << c.args;
        }
        db.Close();
    }

    // A file that is not a database stays as it was.
    fs::remove_all(Data());
    fs::create_directories(Data() / "db");
    const fs::path file = Data() / "db" / "Corvane K201_data_v1.db";
    // A file with text that is not a database sits where the tool looks for the K201 database.
    std::ofstream(file) << "not a database";
    const Outcome broken = Run("--emulate 201:cable light select 3");
    EXPECT_EQ(broken.status, 1);
    // The tool names the file it could not open and exits 1.
    EXPECT_EQ(broken.err, "corvanectl: cannot open the database " + file.string() + "\n");
    std::ifstream in(file);
    // The file's text is unchanged, so the tool neither replaced nor rewrote it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a database");
}

} // namespace

// The emulated driver pair reports itself present. The assignments written to profile 1 are then
// uploaded and exercised by one "vhid event" run, whose entire stdout is compared line by line.
TEST_F(CorvanectlDevice, VhidEventsGoThroughTheEmulatedDriverPair)
{
    const Outcome status = Run("--emulate 201:cable vhid status");
    ASSERT_EQ(status.status, 0) << status.err;
    EXPECT_EQ(status.out, "daemon\temulated\nvhidev\tpresent\n");

    ConfigStore& db = Open(L"Corvane K201");
    corvane::MacroRecord macro;
    macro.play_times = 1;
    macro.name = L"m";
    const int32_t id = db.AddMacroWithSettings(macro);
    ASSERT_GT(id, 0);
    // Two events for the macro just added. The 10 in the first appears as the pause of a later
    // write line.
    ASSERT_EQ(db.AddMacroEvents({{0, id, 2, 0, L"", 65, 10}, {0, id, 3, 1, L"", 65, 0}}), 2);
    // An ASSERT inside this void lambda returns from the lambda only. A failure marks the test
    // failed, but the test goes on.
    auto assign = [&](int code, int type, int value) {
        corvane::KeyMacroRecord key;
        key.profile = 1;
        key.key_code = code;
        key.macro_type = type;
        key.macro_value = value;
        ASSERT_GT(db.SaveKeyAssignment(key), 0);
    };
    assign(0x14, 2, 0x05); // Q gives B
    assign(0x1A, 3, id);   // W plays the macro
    assign(0x15, 9, 77);   // R opens a web page
    db.Close();

    const Outcome run = Run("--transcript --emulate 201:cable vhid event Q down Q up E down E up W down W up R down R up");
    ASSERT_EQ(run.status, 0) << run.err;
    // dev builds 64-byte vhidev write lines with a pause. flt builds filter lines that carry a
    // code, with no bytes at all when size is 0.
    auto dev = [](int pause, std::vector<int> bytes) { return Report("vhidev write " + std::to_string(pause), std::move(bytes), 64); };
    auto flt = [](const char* code, std::vector<int> bytes = {}, size_t size = 0) {
        return Report(std::string("vhidflt ") + code + " 0", std::move(bytes), size);
    };
    // The four all-released writes. They appear at start, before the reload, after the macro and
    // at the end.
    const std::vector<std::string> released = {dev(0, {5, 1}), dev(0, {5, 2}), dev(0, {5, 3}), dev(0, {5, 4})};
    // The expected lines are the full stdout, not only reports, so order and every extra line
    // matter.
    std::vector<std::string> expected = {"profile\t1"};
    auto add = [&](std::vector<std::string> lines) { expected.insert(expected.end(), lines.begin(), lines.end()); };
    add({"macro\t" + std::to_string(id), "post\t1092\t77"});
    add(released); // found at start
    add(released); // before the reload
    // The reload writes the filter's table: a 256-byte write, then 1024 bytes holding 7, 2 after
    // each assigned code 0x14, 0x1A, 0x15.
    add({flt("0x22A000", {}, 256), flt("0x22A000", {0x14, 0, 7, 2, 0x1A, 0, 7, 2, 0x15, 0, 7, 2}, 1024),
         flt("0x226008"), flt("0x22600C"), flt("0x226044")});
    add({dev(0, {5, 1, 0, 0x20}), flt("0x226044"), dev(0, {5, 1}), flt("0x226044")}); // Q gives B
    add({flt("0x226044")});                                                            // W down
    add(released);                                                                     // the macro
    // The macro's playback: the 10 recorded with its first event appears as the pause of the write
    // after the key-down.
    add({dev(0, {5, 1, 0, 0x10}), dev(10, {5, 1}), dev(5, {5, 1}), dev(0, {5, 2}), dev(0, {5, 3}), dev(0, {5, 4})});
    add({flt("0x226044"), flt("0x226044"), flt("0x226044")}); // W up, R down and up
    add(released);
    // The final table write, then the passed and held lines, which come last in the output.
    add({flt("0x22A000", {}, 256), "passed\t8\tdown", "passed\t8\tup", "held"});
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, expected) << run.out;
}
