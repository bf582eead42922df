/*
 * Checks the daemon's rule for admitting one client, and how the keyboard list picks its entries
 * out of INI text.
 */
#include "driver/vhidcore/Admission.h"
#include "driver/vhidcore/KeyboardList.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace corvane::vhid;

TEST(DaemonRules, OneSeatedClientAtATime)
{
    // Arguments as Daemon::Accept passes them: whether a client is already connected, the peer's
    // uid, and whether that uid has a seat session.
    EXPECT_EQ(AdmitClient(false, 1000, true), 0);
    EXPECT_EQ(AdmitClient(true, 1000, true), -EBUSY) << "a second client";
    EXPECT_EQ(AdmitClient(false, 1000, false), -EACCES) << "no active seat session (ssh, another user's cron)";
    // uid 0 is admitted without a seat session, but is still refused while another client is
    // connected.
    EXPECT_EQ(AdmitClient(false, 0, false), 0);
    EXPECT_EQ(AdmitClient(true, 0, false), -EBUSY);
}

TEST(DaemonRules, KeyboardListTakesItsSectionOnly)
{
    // 3A71:0100 comes before any section and is ignored. Inside the section, the lower-case
    // duplicate is kept once and DEED:FEED is the device's own id. The empty product, the
    // five-digit product and zz are skipped, and 3A71:0203 falls under [other].
    const auto list = KeyboardList::Parse("3A71:0100\n"
                                          "[keyboards]\r\n"
                                          "; cable\n"
                                          " 3a71:0201 \n"
                                          "3A71:0201\n"
                                          "DEED:FEED\n"
                                          "3A71:\n"
                                          "3A71:12345\n"
                                          "zz:0001\n"
                                          "3A71:0202\n"
                                          "[other]\n"
                                          "3A71:0203\n");
    EXPECT_EQ(list.Ids(), (std::vector<KeyboardId>{{0x3A71, 0x0201}, {0x3A71, 0x0202}}));
    EXPECT_FALSE(list.Contains(0xDEED, 0xFEED));
}
