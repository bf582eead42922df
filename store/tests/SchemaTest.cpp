/*
 * Checks that opening a ConfigStore for a model creates its database schema. The file should hold
 * nine tables and eight indexes, created in a fixed order with fixed columns, an AUTOINCREMENT key
 * and one index on that key. ExpectedSchema is the single reference list that every test compares
 * against. Further tests cover reopening without any CREATE, completing an empty file, keeping one
 * file per model, switching files while open, factory reset, and model names that must not leave
 * the db folder.
 */
#include "StoreTestSupport.h"
#include "store/ConfigStore.h"
#include "testsupport/Printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using corvane::ConfigStore;
using corvane::test::RawDb;
using corvane::test::SqlTrace;
using corvane::test::TempDataFolder;
using ::testing::ElementsAreArray;
using Rows = std::vector<std::vector<std::string>>;

namespace {

struct TableShape {
    const char* table;
    const char* index; // "" for none
    std::vector<std::string> columns; // "name TYPE", primary key first
};

const std::vector<TableShape>& ExpectedSchema()
{
    // Listed in creation order; the sqlite_master and trace comparisons depend on it. Nine tables
    // and the eight that have an index give the 17 objects the later tests count.
    static const std::vector<TableShape> schema = {
        {"t_configdata", "", {"config_id INTEGER", "profile INTEGER", "key TEXT", "value TEXT"}},
        {"t_profile_data", "profileindex", {"profile INTEGER", "name TEXT", "status INTEGER", "app TEXT", "type INTEGER"}},
        {"t_key_macro_data", "keyindex",
         {"key_id INTEGER", "profile INTEGER", "fn_layer INTEGER", "key_code INTEGER", "layout_value INTEGER",
          "layout_desc TEXT", "macro_type INTEGER", "macro_value INTEGER", "macro_value2 INTEGER",
          "macro_value3 INTEGER", "macro_desc TEXT"}},
        {"t_key_otherdata", "otheridindex", {"macro_value INTEGER", "macro_desc TEXT", "param TEXT", "type INTEGER"}},
        {"t_macro_data", "macroidindex",
         {"macro_id INTEGER", "play_times INTEGER", "delay_type INTEGER", "delay_time INTEGER", "link_count INTEGER",
          "name TEXT"}},
        {"t_macrorecord", "macrorecordindex",
         {"record_id INTEGER", "macro_id INTEGER", "type INTEGER", "record_index INTEGER", "desc TEXT",
          "value INTEGER", "delay_time INTEGER"}},
        {"t_light_data", "lightindex",
         {"light_id INTEGER", "profile INTEGER", "name TEXT", "mode INTEGER", "brightness INTEGER", "speed INTEGER",
          "direction INTEGER", "colorful INTEGER", "colorindex INTEGER", "color_value INTEGER",
          "config_func INTEGER", "reserved INTEGER", "status INTEGER"}},
        {"t_key_light_data", "keylightindex",
         {"keylight_id INTEGER", "profile INTEGER", "light_id INTEGER", "key_code INTEGER", "key_rgb INTEGER"}},
        {"t_musiclayer_data", "musiclayerindex",
         {"layer_id INTEGER", "profile INTEGER", "name TEXT", "deviceindex INTEGER", "foremode INTEGER",
          "fore_amplitude INTEGER", "backmode INTEGER", "backb_right INTEGER", "sel INTEGER"}},
    };
    return schema;
}

TEST(StoreSchema, FirstOpenCreatesEveryTableAndIndexInOrder)
{
    TempDataFolder data;
    SqlTrace trace;
    ConfigStore store;
    ASSERT_TRUE(store.OpenForDevice(data.Path(), L"K201"));
    EXPECT_TRUE(store.IsOpened());
    EXPECT_EQ(store.Path(), (data.DbFolder() / "K201_data_v1.db").string());

    // Tables then their indexes, in the order they were created (rowid order of sqlite_master).
    std::vector<std::string> expectedObjects;
    std::vector<std::string> creates;
    // Builds two parallel expectations from the schema list: the object list as sqlite_master
    // shows it, and the start of each CREATE statement in the order the store should run them.
    for (const TableShape& shape : ExpectedSchema()) {
        expectedObjects.push_back(std::string("table ") + shape.table);
        creates.push_back(std::string("CREATE TABLE IF NOT EXISTS ") + shape.table);
        if (*shape.index) {
            expectedObjects.push_back(std::string("index ") + shape.index + " " + shape.table);
            creates.push_back(std::string("CREATE INDEX IF NOT EXISTS ") + shape.index);
        }
    }
    RawDb raw(store.Path());
    std::vector<std::string> objects;
    for (const auto& row : raw.Rows("SELECT type, name, tbl_name FROM sqlite_master "
                                    "WHERE name NOT LIKE 'sqlite_%' ORDER BY rowid"))
        objects.push_back(row[0] == "table" ? "table " + row[1] : "index " + row[1] + " " + row[2]);
    EXPECT_THAT(objects, ElementsAreArray(expectedObjects));

    std::vector<std::string> run;
    // rfind(x, 0) == 0 tests whether a string starts with x. Only statements beginning with CREATE
    // in upper case are kept.
    for (const std::string& sql : trace.Statements())
        if (sql.rfind("CREATE", 0) == 0)
            run.push_back(sql);
    ASSERT_EQ(run.size(), creates.size());
    // Each CREATE run must start with the expected text at the same position, so a reordered or
    // missing statement fails here.
    for (size_t i = 0; i < run.size(); ++i)
        EXPECT_EQ(run[i].rfind(creates[i], 0), 0u) << run[i];

    for (const TableShape& shape : ExpectedSchema()) {
        std::vector<std::string> columns;
        // table_info rows are (cid, name, type, notnull, dflt_value, pk): columns 1 and 2 give
        // "name TYPE", and column 5 is the primary-key flag.
        for (const auto& row : raw.Rows(std::string("PRAGMA table_info(") + shape.table + ")"))
            columns.push_back(row[1] + " " + row[2]);
        EXPECT_THAT(columns, ElementsAreArray(shape.columns)) << shape.table;
        // The first column is the primary key, AUTOINCREMENT (sqlite_sequence exists for it).
        EXPECT_EQ(raw.Rows(std::string("PRAGMA table_info(") + shape.table + ")")[0][5], "1") << shape.table;
        // A table with no index name skips these checks. index_info rows are (seqno, cid, name),
        // so column 2 must be the key column's name, e.g. "profile" for profileindex.
        if (*shape.index) {
            const Rows indexed = raw.Rows(std::string("PRAGMA index_info(") + shape.index + ")");
            ASSERT_EQ(indexed.size(), 1u) << shape.index;
            EXPECT_EQ(indexed[0][2], shape.columns[0].substr(0, shape.columns[0].find(' '))) << shape.index;
        }
        EXPECT_NE(raw.Rows(std::string("SELECT sql FROM sqlite_master WHERE name = '") + shape.table + "'")[0][0]
                      .find("AUTOINCREMENT"),
                  std::string::npos) << shape.table;
    }
}

TEST(StoreSchema, SecondOpenRunsNoCreate)
{
    TempDataFolder data;
    {
        // This store closes at the end of the block, before SqlTrace exists, so only the second
        // open is recorded.
        ConfigStore store;
        ASSERT_TRUE(store.OpenForDevice(data.Path(), L"K201"));
    }
    SqlTrace trace;
    ConfigStore store;
    ASSERT_TRUE(store.OpenForDevice(data.Path(), L"K201"));
    EXPECT_GT(trace.Statements().size(), 0u); // the trace does see the store's connection
    EXPECT_EQ(trace.CountStartingWith("CREATE"), 0);
    EXPECT_TRUE(store.CreateSchema()); // already open: nothing to do
    EXPECT_EQ(trace.CountStartingWith("CREATE"), 0);
}

TEST(StoreSchema, FileLeftWithoutItsTablesIsCompletedOnOpen)
{
    TempDataFolder data;
    // DatabasePath gives the file that OpenForDevice will use, so the empty file sits exactly
    // where the store looks.
    const auto file = ConfigStore::DatabasePath(data.Path(), L"K201");
    {
        // An empty file, as a first start cut short right after creating it leaves.
        corvane::test::WriteFile(file, "");
    }
    ConfigStore store;
    ASSERT_TRUE(store.OpenForDevice(data.Path(), L"K201"));
    // A positive id shows the tables were created and are writable. The count then checks that all
    // 17 objects exist.
    EXPECT_GT(store.AddProfile({}), 0);
    RawDb raw(file);
    EXPECT_EQ(raw.Number("SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'"), 17);
}

TEST(StoreSchema, EachModelHasItsOwnFile)
{
    TempDataFolder data;
    ConfigStore store;
    ASSERT_TRUE(store.OpenForDevice(data.Path(), L"K201"));
    // A macro stored under K201 must not be visible after switching to K100 Pro, which proves the
    // second open used a separate file.
    ASSERT_GT(store.AddMacro(L"first model"), 0);
    ASSERT_TRUE(store.Close());
    ASSERT_TRUE(store.OpenForDevice(data.Path(), L"K100 Pro"));
    EXPECT_EQ(store.Path(), (data.DbFolder() / "K100 Pro_data_v1.db").string());
    std::vector<corvane::MacroRecord> macros;
    EXPECT_EQ(store.GetMacros(macros), 0);

    EXPECT_TRUE(std::filesystem::exists(data.DbFolder() / "K201_data_v1.db"));
    EXPECT_TRUE(std::filesystem::exists(data.DbFolder() / "K100 Pro_data_v1.db"));
}

TEST(StoreSchema, OpeningAnotherModelWhileOpenSwitchesTheFile)
{
    // The caller is meant to close first; a store that stayed on the old file would write one
    // model's settings into the other's.
    TempDataFolder data;
    ConfigStore store;
    ASSERT_TRUE(store.OpenForDevice(data.Path(), L"A"));
    ASSERT_TRUE(store.OpenForDevice(data.Path(), L"B"));
    ASSERT_GT(store.AddMacro(L"for B"), 0);
    // Reopening the same model leaves the connection open, so the macro written for B remains
    // counted below.
    ASSERT_TRUE(store.OpenForDevice(data.Path(), L"B")); // same file: stays open
    EXPECT_EQ(RawDb(ConfigStore::DatabasePath(data.Path(), L"A")).Number("SELECT count(*) FROM t_macro_data"), 0);
    EXPECT_EQ(RawDb(ConfigStore::DatabasePath(data.Path(), L"B")).Number("SELECT count(*) FROM t_macro_data"), 1);
}

TEST(StoreSchema, FactoryResetLeavesAFreshEmptyFile)
{
    TempDataFolder data;
    ConfigStore store;
    // The single-argument OpenForDevice uses the folder set here instead of taking it as an
    // argument.
    store.SetDataFolder(data.Path());
    ASSERT_TRUE(store.OpenForDevice(L"K201"));
    ASSERT_GT(store.AddProfile({}), 0);
    // Deleting while open closes the connection first, so the new file is not written through
    // the old, unlinked one.
    EXPECT_TRUE(store.DeleteDatabaseFile(L"K201"));
    EXPECT_FALSE(store.IsOpen());
    // Reopening after the delete must create all 17 objects again and hold no profiles.
    ASSERT_TRUE(store.OpenForDevice(L"K201"));
    std::vector<corvane::ProfileRecord> profiles;
    EXPECT_EQ(store.GetProfiles(profiles), 0);
    RawDb raw(store.Path());
    EXPECT_EQ(raw.Number("SELECT count(*) FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'"), 17);
}

} // namespace

// A model name from config.xml is a file name inside the database folder, whatever it holds.
TEST(StoreSchema, ModelNamesStayInsideTheDatabaseFolder)
{
    TempDataFolder data;
    const auto db = (data.Path() / "db").lexically_normal();
    // Each name tries to climb out with separators or dot segments; whatever it holds, the file
    // must land directly in db and opening it must still succeed.
    for (const wchar_t* name : {L"../../Escaped", L"a/b", L"..\\..\\c", L"..", L"/"}) {
        SCOPED_TRACE(tarn::CString(name).ToUtf8());
        const auto file = ConfigStore::DatabasePath(data.Path(), name);
        EXPECT_EQ(file.lexically_normal().parent_path(), db);
        ConfigStore store;
        ASSERT_TRUE(store.OpenForDevice(data.Path(), name));
        store.Close();
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    // If "../../Escaped" were resolved as a path, the file would appear above the data folder.
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "Escaped_data_v1.db"));
}
