// The profile and key-setting commands end to end: the tool on temporary data folders.
#include "store/ConfigStore.h"
#include "testsupport/TempFolder.h"
#include "tools/corvanectl/tests/RunCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;
using corvane::ConfigStore;
using ::testing::HasSubstr;

namespace {

// Result of one tool run. The status comes from RunCommand and stays -1 until a run fills it;
// stdout and stderr are captured separately.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Wraps an argument in single quotes for the shell and turns each embedded quote into '\'' (close,
// escaped quote, reopen), so spaces and angle brackets reach the tool as one argument. For
// example, it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Each test gets a fresh temporary folder, so profiles, keys and macros start from the tool's
// defaults: three profiles, with profile 1 current.
class ProfileCommands : public ::testing::Test {
protected:
    // The tool on data folder `data` (below the test's folder), in English unless asked.
    Outcome Run(const std::vector<std::string>& args, const std::string& data = "a") const
    {
        // The language variables are unset, LANG is set to C, and HOME and XDG_CONFIG_HOME point
        // into the test folder, so the output does not depend on the environment of whoever runs
        // the tests.
        std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C HOME=" + root.string()
                              + " XDG_CONFIG_HOME=" + (root / "config").string() + " " + CORVANECTL
                              + " --program-dir " + CORVANE_PROGRAM_DIR + " --data-dir " + (root / data).string();
        for (const std::string& a : args)
            command += " " + Quoted(a);
        // Stderr goes to one file under the root, which each run overwrites with 2> and then reads
        // back whole into err.
        command += " 2>" + (root / "stderr").string();
        Outcome run;
        run.status = corvane::test::RunCommand(command, run.out);
        std::ifstream in(root / "stderr");
        run.err.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    }
    // The K201 database of a data folder, for setting up what the program would have stored.
    ConfigStore& Db(const std::string& data)
    {
        // Creates the db subfolder, then reopens the one shared store member on this folder,
        // closing whatever folder it had open before. So Db("b") after Db("a") leaves only b open.
        // The tests close the store before the tool runs on the same folder.
        fs::create_directories(root / data / "db");
        store.Close();
        EXPECT_TRUE(store.OpenForDevice(root / data, L"Corvane K201"));
        return store;
    }
    // Adds a macro with `events` events and returns the store's id. The events alternate type 2
    // and type 3 (i % 2 picks), each with value 65 and record_index counting from 0. With events =
    // 2 that is one type-2 and one type-3 event; with 0 the macro has no events at all.
    int32_t Macro(ConfigStore& db, const wchar_t* name, int events)
    {
        const int32_t id = db.AddMacro(name);
        for (int i = 0; i < events; ++i) {
            corvane::MacroEventRecord e;
            e.macro_id = id;
            e.type = 2 + i % 2;
            e.value = 65;
            e.desc = L"A";
            e.record_index = i;
            db.AddMacroEvent(e);
        }
        return id;
    }

    corvane::test::TempFolder temp{"corvanectl-profiles"};
    fs::path root = temp.Path();
    ConfigStore store;
};

// Expected `profile list` output for a fresh folder: the id, then 1 for the current profile and 0
// otherwise, then two name columns. The last name column follows --language.
const std::string ThreeProfiles = "profile\t1\t1\tProfile 1\tProfile 1\n"
                                  "profile\t2\t0\tProfile 2\tProfile 2\n"
                                  "profile\t3\t0\tProfile 3\tProfile 3\n";

TEST_F(ProfileCommands, ListAddRenameSwitchDelete)
{
    Outcome run = Run({"profile", "list"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ThreeProfiles);
    // With --language 1055 only the last column changes, to "Profil N".
    EXPECT_EQ(Run({"--language", "1055", "profile", "list"}).out,
              "profile\t1\t1\tProfile 1\tProfil 1\nprofile\t2\t0\tProfile 2\tProfil 2\nprofile\t3\t0\tProfile 3\tProfil 3\n");

    // add prints the whole list, with the new profile 4 not current.
    run = Run({"profile", "add"});
    EXPECT_EQ(run.out, ThreeProfiles + "profile\t4\t0\tProfile 4\tProfile 4\n");
    run = Run({"profile", "rename", "2", "Oyun \xC4\xB0zmir"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("profile\t2\t0\tOyun \xC4\xB0zmir\tOyun \xC4\xB0zmir\n"));
    // A name the tool refuses is reported on stderr with status 1, while the eleven-character name
    // below fails with status 2 instead.
    run = Run({"profile", "rename", "2", "MyShitList"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "corvanectl: The name is empty or not allowed.\n");
    EXPECT_EQ(Run({"profile", "rename", "2", "elevenchars"}).status, 2);

    // Switching moves the current mark from profile 1 to profile 4.
    run = Run({"profile", "switch", "4"});
    EXPECT_THAT(run.out, HasSubstr("profile\t4\t1\tProfile 4\tProfile 4\n"));
    // Deleting profile 1, which is no longer current, drops its line from the printed list. An
    // unknown id or an unknown subcommand exits 2.
    run = Run({"profile", "delete", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("profile\t1\t"), std::string::npos);
    EXPECT_EQ(Run({"profile", "delete", "9"}).status, 2);
    EXPECT_EQ(Run({"profile", "frobnicate"}).status, 2);
}

TEST_F(ProfileCommands, DeleteWritesTheNewCurrentProfilesKeysIntoTheKeyboard)
{
    // Key 29 of profile 1, the current profile, gets key:4 before the emulated run.
    ASSERT_EQ(Run({"keys", "set", "--profile", "1", "29", "key:4"}).status, 0);
    // Profile 2 is not current, so after it is deleted profile 1 stays current. The transcript
    // then shows profile 1's key table, including the key set above, being written.
    const Outcome run = Run({"--emulate", "201:cable", "--transcript", "profile", "delete", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Esc (0x29) sends A (0x04) from remap slot 1, as the key table task writes it.
    EXPECT_THAT(run.out, HasSubstr("cmd0 feature-set 32 07 fa 01 01 29 01 04 01"));
    EXPECT_THAT(run.out, HasSubstr("state remap_slots_b 1"));

    // Deleting profile 3 leaves profile 1 as the only profile, which the tool then refuses to
    // delete with status 1.
    Outcome last = Run({"profile", "delete", "3"});
    ASSERT_EQ(last.status, 0);
    last = Run({"profile", "delete", "1"});
    EXPECT_EQ(last.status, 1);
    EXPECT_EQ(last.err, "corvanectl: the last profile cannot be deleted\n");
}

TEST_F(ProfileCommands, KeysSetEveryFunction)
{
    // Db("a") leaves the store open, so the second Macro call adds to the same folder. The folder
    // then holds Macro 1 (id 1, two events) and a macro with no events; the store is closed before
    // the tool runs.
    Macro(Db("a"), L"Macro 1", 2);
    Macro(store, L"Empty", 0);
    store.Close();
    struct Case {
        const char* function;
        const char* line; // the key's line in "keys show", empty for none
    } const cases[] = {
        {"key:30", "key\t4\t2\t30\t0\t0\t1"},
        {"key:0xe8", "key\t4\t2\t232\t0\t0\tMedia player"},
        {"key:500", "key\t4\t12\t500\t0\t0\t"},
        {"disable", "key\t4\t1\t1\t0\t0\tDisabled"},
        {"mouse:3", "key\t4\t5\t3\t0\t0\tRight button"},
        {"macro:1", "key\t4\t3\t1\t0\t0\tMacro 1"},
        {"shortcut:2", "key\t4\t7\t2\t0\t0\tCopy"},
        {"program:/opt/x/run me", "key\t4\t8\t1\t0\t0\trun me"},
        {"web:example.com", "key\t4\t9\t2\t0\t0\texample.com"},
        {"text:hi <there>", "key\t4\t10\t3\t0\t0\thi <there>"},
        {"profile:2", "key\t4\t11\t4\t0\t0\tProfile 2"},
        {"default", ""},
    };
    // The cases run in order on one folder, each overwriting key 4 of profile 1. key:0xe8 shows
    // that hex is accepted (0xe8 becomes 232). default prints only the header, because the key no
    // longer has a line of its own.
    for (const Case& c : cases) {
        const Outcome run = Run({"keys", "set", "4", c.function});
        ASSERT_EQ(run.status, 0) << c.function << ": " << run.err;
        // Without --profile, keys set prints the active profile's header followed by key 4's line.
        const std::string head = "active_profile\t1\nprofile\t1\tProfile 1\n";
        EXPECT_EQ(run.out, head + (*c.line ? std::string(c.line) + "\n" : "")) << c.function;
    }
}

TEST_F(ProfileCommands, KeysSetRefusals)
{
    // The only macro has no events, which is why macro:1 is refused below.
    Macro(Db("a"), L"Empty", 0);
    store.Close();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    } const cases[] = {
        {{"keys", "set", "ff", "key:4"}, 1, "corvanectl: This key cannot be given another function.\n"},
        {{"keys", "set", "af", "disable"}, 1, "corvanectl: This key cannot be given another function.\n"},
        {{"keys", "set", "4", "macro:1"}, 1,
         "corvanectl: This macro has no events yet. Record it before assigning it to a key.\n"},
        {{"keys", "set", "4", "mouse:4"}, 1, "corvanectl: the custom key dialog does not offer this value\n"},
        {{"keys", "set", "4", "profile:9"}, 1, "corvanectl: the custom key dialog does not offer this value\n"},
        {{"keys", "set", "4", "key:300"}, 2, "corvanectl: keys set: the function picker has no entry 300\n"},
        {{"keys", "set", "zz", "default"}, 2, ""},
        {{"keys", "set", "4", "bogus"}, 2, ""},
        {{"keys", "set", "--profile", "7", "4", "default"}, 2, "corvanectl: no profile 7\n"},
    };
    // Every refusal leaves stdout empty. When the expected err is empty, only the status is
    // checked.
    for (const Case& c : cases) {
        const Outcome run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[2] << " " << c.args[3];
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_EQ(run.out, "");
    }
    // Although af refuses disable above, it still takes a key:4 picker entry.
    EXPECT_EQ(Run({"keys", "set", "af", "key:4"}).status, 0) << "the Fn key takes a picker entry";
}

TEST_F(ProfileCommands, ExportOnOneStoreImportOnAnother)
{
    // Folder b already holds a macro before the import, and the imported profile's keys end up
    // pointing at macro 3 there.
    Macro(Db("a"), L"Macro 1", 2);
    Macro(Db("b"), L"Other", 1); // the importing store numbers its macros differently
    store.Close();
    ASSERT_EQ(Run({"keys", "set", "--profile", "2", "4", "macro:1"}).status, 0);
    ASSERT_EQ(Run({"keys", "set", "--profile", "2", "5", "macro:1"}).status, 0);
    const std::string file = (root / "Gaming.v2.xml").string();
    // The export runs under language 1055, so the file carries the shown name "Profil 2".
    Outcome run = Run({"--language", "1055", "profile", "export", "2", file});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_THAT(text, HasSubstr("<profileinfo name=\"Profil 2\"/>"));

    // The import creates profile 4 and makes it current. It is named "Gaming", after the file name
    // up to its first dot, not after the name inside the file. Its keys 4 and 5 point at macro 3
    // of folder b, shown as Macro 1.
    run = Run({"profile", "import", file}, "b");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "macro\t1\t2\nmacro\t1\t3\nprofile\t4\t1\tGaming\tGaming\n");
    run = Run({"keys", "show", "--profile", "4"}, "b");
    EXPECT_EQ(run.out, "active_profile\t4\nprofile\t4\tGaming\nkey\t4\t3\t3\t0\t0\tMacro 1\nkey\t5\t3\t3\t0\t0\tMacro 1\n");

    // An XML file whose root is not a profile is refused with status 1, and so is a file that does
    // not exist.
    std::ofstream(root / "not.xml") << "<macro/>";
    run = Run({"profile", "import", (root / "not.xml").string()}, "b");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "corvanectl: This file is not a profile.\n");
    EXPECT_EQ(Run({"profile", "import", (root / "none.xml").string()}, "b").status, 1);
}

} // namespace

// The macro commands drive the program's macro page on the same data folders.
TEST_F(ProfileCommands, MacroListEditAndRecordFromAScript)
{
    // Under language 1055, macro new names the new macro "Makro 2". Without a language, the fourth
    // column shows "Macro N" while the stored third column is kept. The last field is the event
    // count.
    Macro(Db("a"), L"Makro 1", 0);
    store.Close();
    Outcome run = Run({"--language", "1055", "macro", "new"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "macro\t1\tMakro 1\tMakro 1\t1\t1\t0\t0\nmacro\t2\tMakro 2\tMakro 2\t1\t1\t0\t0\n");
    EXPECT_EQ(Run({"macro", "list"}).out, "macro\t1\tMakro 1\tMacro 1\t1\t1\t0\t0\nmacro\t2\tMakro 2\tMacro 2\t1\t1\t0\t0\n");

    // Keypad 7 with Num Lock off, held so it repeats, a volume key, then Alt after a long pause.
    const fs::path script = root / "keys.txt";
    std::ofstream(script) << "# TIME KIND VK SCAN FLAGS\n"
                             "0 down 0x24 71 0\n"
                             "400 down 0x24 71 0\n"
                             "430 up 36 71 0x80\n"
                             "500 down 175 0x30 1\n"
                             "40430 sysdown 18 56 0x20\n"
                             "40500 sysup 164 56 0xa0\n";
    // The six lines yield four events: the repeated down and the volume key leave no event of
    // their own. The keypad press carries 430 (430 - 0) as its delay, and Alt's press carries 70
    // (40500 - 40430).
    run = Run({"macro", "record", "2", "--events", script.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("macro\t2\tMakro 2\tMacro 2\t1\t1\t0\t4\n"
                                   "event\t0\t2\t103\t430\t"));
    EXPECT_THAT(run.out, HasSubstr("event\t1\t3\t103\t31000\t"));
    EXPECT_THAT(run.out, HasSubstr("event\t2\t2\t164\t70\tAlt\nevent\t3\t3\t164\t0\tAlt\n"));
    // With delay mode 3 and a fixed delay of 25, Alt's press carries 25 instead of the recorded
    // 70.
    run = Run({"macro", "record", "1", "--events", script.string(), "--delay-mode", "3", "--fixed-delay", "25"});
    EXPECT_THAT(run.out, HasSubstr("event\t2\t2\t164\t25\tAlt\nevent\t3\t3\t164\t0\tAlt\n"));

    run = Run({"macro", "set", "2", "--repeat", "0", "--delay-mode", "2", "--fixed-delay", "99"});
    EXPECT_THAT(run.out, HasSubstr("macro\t2\tMakro 2\tMacro 2\t1\t2\t10\t4\n"));
    // Moving event 3 up swaps it with event 2, so Alt's release now comes before its press.
    run = Run({"macro", "move", "2", "3", "up"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(Run({"macro", "show", "2"}).out, HasSubstr("event\t2\t3\t164\t0\tAlt\nevent\t3\t2\t164\t70\tAlt\n"));
    // Removing event 0 drops the count in the last field from 4 to 3.
    EXPECT_EQ(Run({"macro", "remove-event", "2", "0"}).status, 0);
    EXPECT_THAT(Run({"macro", "show", "2"}).out, HasSubstr("\t1\t2\t10\t3\n"));

    // copy gives the new macro 3 the name "Makro 2 - 1". Renaming it to an empty name then fails
    // with status 1.
    run = Run({"macro", "copy", "2"});
    EXPECT_THAT(run.out, HasSubstr("macro\t3\tMakro 2 - 1\tMacro 2 - 1\t1\t2\t10\t3\n"));
    run = Run({"macro", "rename", "3", ""});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "corvanectl: The name is empty or not allowed.\n");
    run = Run({"macro", "delete", "1"});
    EXPECT_EQ(run.out.find("macro\t1\t"), std::string::npos);

    // A script line with an unknown KIND fails with status 1, and the error names the file and
    // line, here bad.txt:2.
    std::ofstream(root / "bad.txt") << "0 down 65 30 0\n10 press 65 30 0\n";
    run = Run({"macro", "record", "2", "--events", (root / "bad.txt").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("bad.txt:2: KIND \"press\""));
    // Each of these exits 2: a missing --events, an unknown macro, direction left, an event index
    // past the three events, delay mode 4, and an unknown subcommand.
    for (const std::vector<std::string>& usage :
         std::vector<std::vector<std::string>>{{"macro", "record", "2"}, {"macro", "show", "9"},
                                               {"macro", "move", "2", "0", "left"}, {"macro", "remove-event", "2", "7"},
                                               {"macro", "set", "2", "--delay-mode", "4"}, {"macro", "frob"}}) {
        EXPECT_EQ(Run(usage).status, 2) << usage.back();
    }
}

TEST_F(ProfileCommands, MacroExportImportKeepsEverythingButTheName)
{
    // The name mixes XML-special characters with a two-byte UTF-8 character. The import below
    // names the macro "Combo", after the file name up to its first dot, and keeps its three
    // events.
    Macro(Db("a"), L"A<&>\"'\xC5\x9E", 3);
    store.Close();
    const std::string file = (root / "Combo.v2.xml").string();
    Outcome run = Run({"macro", "export", "1", file});
    ASSERT_EQ(run.status, 0) << run.err;
    run = Run({"macro", "import", file}, "b");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "macro\t1\tCombo\tCombo\t1\t1\t0\t3\n");
    const std::string events = Run({"macro", "show", "1"}).out;
    const std::string imported = Run({"macro", "show", "1"}, "b").out;
    // Only the parts from the first "event" on are compared, because the macro lines differ in
    // name.
    EXPECT_EQ(events.substr(events.find("event")), imported.substr(imported.find("event")));
    EXPECT_EQ(Run({"macro", "import", (root / "missing.xml").string()}).status, 1);
}
