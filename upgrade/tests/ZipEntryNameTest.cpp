#include "upgrade/ZipEntryName.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Parts = std::vector<std::string>;

TEST(ZipEntryName, PartsBelowTheFolder)
{
    struct Case {
        std::string_view name;
        Parts parts;
        bool folder;
    };
    const Case cases[] = {
        {"a.exe", {"a.exe"}, false},
        {"dir/sub/a.exe", {"dir", "sub", "a.exe"}, false},
        {"dir\\sub\\a.exe", {"dir", "sub", "a.exe"}, false},
        {"dir/sub\\a.exe", {"dir", "sub", "a.exe"}, false},
        {"dir//./a", {"dir", "a"}, false},
        {"./a", {"a"}, false},
        {"dir/", {"dir"}, true},
        {"dir\\", {"dir"}, true},
        {"a..b/..c/d..", {"a..b", "..c", "d.."}, false}, // dots inside a name are no step up
        {"...", {"..."}, false},
    };
    for (const Case& c : cases) {
        const auto clean = ZipEntryName::Clean(c.name);
        ASSERT_TRUE(clean) << c.name;
        EXPECT_EQ(clean->parts, c.parts) << c.name;
        EXPECT_EQ(clean->folder, c.folder) << c.name;
    }
}

TEST(ZipEntryName, NamesThatLeaveTheFolderAreRefused)
{
    const std::string_view refused[] = {
        "", ".", "./", "/", "//",
        "../up", "..\\up", "a/../../up", "a\\..\\..\\up", "a/..\\b", "a/..", "..",
        "/abs", "\\abs", "//server/share/x",
        "C:\\x", "C:x", "c:/x", "a/b:c", "file.exe:stream",
        std::string_view("a\0b", 3),
    };
    for (const std::string_view name : refused)
        EXPECT_FALSE(ZipEntryName::Clean(name)) << name;
}

} // namespace
} // namespace corvane
