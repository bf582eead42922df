/*
 * Tests that vhidctl command lines split into words at spaces outside double quotes, and that Run
 * starts the folder's vhidctl with those words. A script records its arguments and exits 3, and
 * Run still gives true. A folder with no tool gives false.
 */
#include "testsupport/TempFolder.h"
#include "vhid/VhidctlTool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using namespace corvane;

TEST(VhidctlTool, RunsTheToolWithTheSplitCommandLine)
{
    EXPECT_EQ(VhidctlTool::SplitCommandLine(" install \"/opt/my driver/vhidev.inf\" root\\vhidev"),
              (std::vector<std::string>{"install", "/opt/my driver/vhidev.inf", "root\\vhidev"}));
    EXPECT_EQ(VhidctlTool::SplitCommandLine(" remove root\\vhidev"), (std::vector<std::string>{"remove", "root\\vhidev"}));

    const test::TempFolder folder("vhidctl");
    {
        std::ofstream script(folder / "vhidctl");
        // The script writes each argument on its own line into "args" beside itself, then exits 3.
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\nexit 3\n";
    }
    ::chmod((folder / "vhidctl").c_str(), 0755);
    VhidctlTool tool(folder.String());
    EXPECT_TRUE(tool.Run(" install \"/x y/vhidflt.inf\" root\\vhidev")) << "its exit status is not consulted";
    std::ifstream args(folder / "args");
    const std::string text((std::istreambuf_iterator<char>(args)), {});
    EXPECT_EQ(text, "install\n/x y/vhidflt.inf\nroot\\vhidev\n");

    VhidctlTool missing((folder / "nowhere").string());
    EXPECT_FALSE(missing.Run(" remove root\\vhidev"));
}
