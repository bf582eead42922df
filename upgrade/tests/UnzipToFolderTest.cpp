/*
 * Tests unpacking a zip into a folder: entries with subfolders, mixed separators and Unix modes
 * land below it, while escaping names, link and special entries, links already in the folder and
 * corrupt data fail the run. Each test writes its archive with a test zip writer, then compares
 * what exists outside the update folder with a fixed set.
 */
#include "testsupport/TempFolder.h"
#include "upgrade/UnzipToFolder.h"
#include "upgrade/tests/FileBytes.h"
#include "upgrade/tests/ZipWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Entry = test::ZipWriter::Entry;

// A package, the update folder it unpacks into, and a folder beside it that must stay untouched.
class UnzipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(update);
        fs::create_directories(root / "outside");
        std::ofstream(root / "outside" / "sentinel") << "untouched";
    }

    // Everything under the temporary root that is not in the update folder.
    std::set<std::string> OutsideUpdate() const
    {
        std::set<std::string> names;
        // The update folder is left out by the continue and its contents by
        // disable_recursion_pending, so the expected set holds only the outside folder, its
        // sentinel and the package.
        for (auto it = fs::recursive_directory_iterator(root.Path()); it != fs::recursive_directory_iterator(); ++it) {
            if (it->path() == update) {
                it.disable_recursion_pending();
                continue;
            }
            names.insert(fs::relative(it->path(), root.Path()).string());
        }
        return names;
    }
    void ExpectNothingWrittenOutside() const
    {
        EXPECT_EQ(OutsideUpdate(), (std::set<std::string>{"outside", "outside/sentinel", "package.zip"}));
        EXPECT_EQ(test::FileBytes(root / "outside" / "sentinel"), "untouched");
    }

    test::TempFolder root;
    const fs::path zip = root / "package.zip";
    const fs::path update = root / "update";
};

TEST_F(UnzipTest, EveryEntryBelowTheFolderWithFoldersAndModes)
{
    // 0100755 is a regular file with owner execute and 040755 a folder; the entry with no mode
    // must come out without execute.
    ASSERT_TRUE(test::ZipWriter::Write(zip, {
        {"Keyboard-Software-1.0.6.exe", "#!/bin/sh\n", 0100755},
        {"doc/", "", 040755},
        {"doc\\notes\\readme.txt", "hello"},       // made on Windows: backslashes, no mode
        {"./lib//data.bin", std::string(100000, 'x')},
    }));
    ASSERT_TRUE(UnzipToFolder::Run(zip, update));
    EXPECT_EQ(test::FileBytes(update / "Keyboard-Software-1.0.6.exe"), "#!/bin/sh\n");
    EXPECT_EQ(test::FileBytes(update / "doc" / "notes" / "readme.txt"), "hello");
    // The "./lib//data.bin" entry lands at lib/data.bin, its "." and empty parts dropped.
    EXPECT_EQ(test::FileBytes(update / "lib" / "data.bin"), std::string(100000, 'x'));
    EXPECT_NE(fs::status(update / "Keyboard-Software-1.0.6.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(fs::status(update / "doc" / "notes" / "readme.txt").permissions() & fs::perms::owner_exec, fs::perms::none);
    ExpectNothingWrittenOutside();
}

TEST_F(UnzipTest, HostileEntriesFailTheUnpackingAndWriteNothingOutside)
{
    const Entry hostile[] = {
        {"../outside/evil", "x"},
        {"..\\outside\\evil", "x"},
        {"sub/../../outside/evil", "x"},
        {"sub\\..\\..\\evil", "x"},
        {"/tmp/corvane-evil", "x"},
        {"\\outside\\evil", "x"},
        {"C:\\outside\\evil", "x"},
        {"C:evil", "x"},
        {"link", "../outside/sentinel", 0120777},  // a symbolic link entry
        {"fifo", "", 010644},
    };
    // Each hostile entry is paired with a good one and the folder is rebuilt every round, so a
    // failed run must still unpack the good entry and leave no link behind.
    for (const Entry& entry : hostile) {
        fs::remove_all(update);
        fs::create_directories(update);
        ASSERT_TRUE(test::ZipWriter::Write(zip, {entry, {"good.txt", "fine"}})) << entry.name;
        EXPECT_FALSE(UnzipToFolder::Run(zip, update)) << entry.name;
        EXPECT_EQ(test::FileBytes(update / "good.txt"), "fine") << "the other entries still unpack: " << entry.name;
        for (const auto& item : fs::recursive_directory_iterator(update))
            EXPECT_FALSE(fs::is_symlink(item.symlink_status())) << entry.name;
        ExpectNothingWrittenOutside();
    }
    // Checked once at the end, since the absolute entry would have written outside the temporary
    // root.
    EXPECT_FALSE(fs::exists("/tmp/corvane-evil"));
}

TEST_F(UnzipTest, LinksAlreadyInTheFolderAreNeverFollowed)
{
    // The folder already holds a link to the outside folder and one to the sentinel; unpacking
    // must replace the file link with a real file and refuse to write through the folder link.
    fs::create_directory_symlink(root / "outside", update / "sub");
    fs::create_symlink(root / "outside" / "sentinel", update / "tool.exe");
    ASSERT_TRUE(test::ZipWriter::Write(zip, {{"sub/evil", "x"}, {"tool.exe", "new"}}));
    EXPECT_FALSE(UnzipToFolder::Run(zip, update)) << "the entry through the folder link fails";
    EXPECT_FALSE(fs::is_symlink(update / "tool.exe"));
    EXPECT_EQ(test::FileBytes(update / "tool.exe"), "new");
    ExpectNothingWrittenOutside();
}

TEST_F(UnzipTest, ACorruptEntryFailsAndLeavesNoPartialFile)
{
    const std::string content(4000, 'A');
    ASSERT_TRUE(test::ZipWriter::Write(zip, {{"tool.exe", content, 0, true}, {"good.txt", "fine"}}));
    std::string bytes = test::FileBytes(zip);
    // The content is found verbatim in the archive bytes, and one byte at offset 2000 of it is
    // changed, so the stored data no longer matches the entry.
    const size_t at = bytes.find(content);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2000] = 'B';
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;

    EXPECT_FALSE(UnzipToFolder::Run(zip, update));
    EXPECT_FALSE(fs::exists(update / "tool.exe"));
    EXPECT_EQ(test::FileBytes(update / "good.txt"), "fine");
}

TEST_F(UnzipTest, NoArchiveNoFolder)
{
    EXPECT_FALSE(UnzipToFolder::Run(root / "missing.zip", update));
    std::ofstream(zip) << "this is no zip archive";
    EXPECT_FALSE(UnzipToFolder::Run(zip, update));
    // The update folder stays empty after both failures, and a missing target folder fails the run
    // even with a valid archive.
    EXPECT_TRUE(fs::is_empty(update));
    ASSERT_TRUE(test::ZipWriter::Write(zip, {{"a", "b"}}));
    EXPECT_FALSE(UnzipToFolder::Run(zip, root / "no-such-folder"));
}

} // namespace
} // namespace corvane
