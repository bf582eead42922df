/*
 * Checks that an autostart entry written for a program path over 200 characters is read back as on
 * by a new object and holds the whole quoted path in its Exec line.
 */
#include "app/DesktopAutostart.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace corvane {
namespace {

TEST(DesktopAutostart, ALongProgramPathIsStillOnAfterARestart)
{
    test::TempFolder home("autostart");
    // Well past the 127 characters a short read buffer would have cut.
    std::filesystem::path program = home.Path() / std::string(90, 'a') / "Corvane Program Files" / std::string(90, 'b') / "corvane";
    ASSERT_GT(program.string().size(), 200u);
    {
        // Scoped so that the second object sees only what was written to the file.
        DesktopAutostart check(AutostartEntry(home.Path(), L"Corvane"), program);
        EXPECT_FALSE(check.IsOn());
        ASSERT_TRUE(check.Apply(true));
    }
    DesktopAutostart restarted(AutostartEntry(home.Path(), L"Corvane"), program);
    EXPECT_TRUE(restarted.IsOn());
    std::ifstream in(home.Path() / "autostart/Corvane.desktop");
    std::stringstream text;
    text << in.rdbuf();
    // The path is quoted and the line ends right after it, so a cut path would not match.
    EXPECT_NE(text.str().find("Exec=\"" + program.string() + "\"\n"), std::string::npos) << text.str();

    ASSERT_TRUE(restarted.Apply(false));
    EXPECT_FALSE(restarted.IsOn());
    EXPECT_TRUE(restarted.Apply(false)) << "no entry left counts as off";
}

} // namespace
} // namespace corvane
