/*
 * Checks ClosedHidNodes::Find on a fake sysfs whose open check answers from a table, and checks
 * the line Explain builds.
 */
#include "platform/hid/ClosedHidNodes.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <map>

namespace corvane {
namespace {

TEST(ClosedHidNodes, NamesOurNodesThatRefusePermissionOnly)
{
    test::TempFolder sys("sysfs");
    const auto node = [&](const std::string& name, const std::string& hidId) {
        const auto dir = sys.Path() / "class/hidraw" / name / "device";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "uevent") << "DRIVER=hid-generic\nHID_ID=" << hidId << "\nHID_NAME=Corvane K201\n";
    };
    node("hidraw3", "0003:00003A71:00000201");   // ours, root's alone
    node("hidraw12", "0003:00003A71:00000201");  // ours, refused too
    node("hidraw4", "0003:00003A71:00000201");   // ours, opens
    node("hidraw5", "0003:00003A71:00000202");   // ours, gone meanwhile
    node("hidraw6", "0003:0000046D:0000C52B");   // someone else's, closed
    node("hidraw7", "0003:3A71:0201");           // a malformed id
    // errors.at throws for a node not listed, so a probe of any other path would fail the test.
    std::map<std::string, int> errors = {{"/dev/hidraw3", EACCES}, {"/dev/hidraw12", EPERM}, {"/dev/hidraw4", 0},
                                         {"/dev/hidraw5", ENOENT}, {"/dev/hidraw6", EACCES}, {"/dev/hidraw7", EACCES}};
    const ClosedHidNodes nodes(sys.Path(), "/dev", [&](const std::string& n) { return errors.at(n); });

    const auto closed = nodes.Find({{0x3A71, 0x0201}, {0x3A71, 0x0202}});
    // hidraw6 and hidraw7 are refused too, but hidraw6 has other ids and hidraw7 an id of the
    // wrong length. hidraw4 opens, and hidraw5 answers ENOENT.
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0].node, "/dev/hidraw3");
    EXPECT_EQ(closed[1].node, "/dev/hidraw12");
    EXPECT_EQ(closed[0].pid, 0x0201);
    const std::string line = ClosedHidNodes::Explain(closed[0]);
    EXPECT_NE(line.find("3a71:0201 at /dev/hidraw3"), std::string::npos) << line;
    EXPECT_NE(line.find("scripts/install-udev-rules.sh"), std::string::npos) << line;

    // A root without class/hidraw gives an empty list instead of an error.
    EXPECT_TRUE(ClosedHidNodes(sys.Path() / "missing").Find({{0x3A71, 0x0201}}).empty());
}

} // namespace
} // namespace corvane
