/*
 * Builds a fake sysfs holding one hidraw node whose uevent carries the cable's vendor 0x3A71 and
 * product 0x0201, plus an open probe that returns the error variable. The notice is then checked
 * three times: while the node opens, when it fails with EACCES, and after the notice has already
 * been given once.
 */
#include "app/KeyboardAccessNotice.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

namespace corvane {
namespace {

TEST(KeyboardAccessNotice, TheBalloonTextComesOnceForAClosedKeyboard)
{
    test::TempFolder sys("sysfs");
    const auto dir = sys.Path() / "class/hidraw/hidraw3/device";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "uevent") << "HID_ID=0003:00003A71:00000201\n";
    int error = 0;
    KeyboardAccessNotice notice(ClosedHidNodes(sys.Path(), "/dev", [&](const std::string&) { return error; }));
    DeviceRecord cable;
    cable.vid = 0x3A71;
    cable.pid = 0x0201;

    EXPECT_FALSE(notice.Check({cable})) << "the node opens";
    error = EACCES;
    const auto closed = notice.Check({cable});
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->node, "/dev/hidraw3");
    EXPECT_FALSE(notice.Check({cable})) << "shown once";
}

} // namespace
} // namespace corvane
