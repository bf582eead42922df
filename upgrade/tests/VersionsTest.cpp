#include "upgrade/UpdatePackage.h"
#include "upgrade/Versions.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(CompareVersions, PartByPartWithDifferentCountsAsTwo)
{
    struct Case {
        const wchar_t* current;
        const wchar_t* offered;
        int result;
    };
    const Case cases[] = {
        {L"1.0.5", L"1.0.6", 1},
        {L"1.0.6", L"1.0.5", -1},
        {L"1.0.5", L"1.0.5", 0},
        {L"1.0.5", L"1.1", 2},      // different part counts count as newer, even when older
        {L"2.0", L"1.0.0", 2},
        {L"1.9", L"1.10", 1},       // numbers, not text
        {L"1.07", L"1.7", 0},       // leading zeros read away
        {L"1.0", L"1.x", 0},        // a part that is no number reads as 0
        {L"1.2beta", L"1.2", 0},    // digits up to the first other character
        {L"1.0", L"1.-1", -1},
        {L"", L"", 0},
        {L"1.0.", L"1.0.0", 0},     // an empty part is a part and reads as 0
        {L"5", L"10", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareVersions(c.current, c.offered), c.result) << c.current << " vs " << c.offered;
}

TEST(VersionText, OnlyShortTextsOfSafeCharactersAreUsed)
{
    for (const wchar_t* good : {L"1", L"1.0.6", L"106", L"1234567890", L"v1.2_rc-3", L"a.b"})
        EXPECT_TRUE(IsUsableVersionText(good)) << good;
    for (const wchar_t* bad : {L"", L"12345678901", L"1.0 6", L"1/0", L"1\\0", L"1..0", L"..", L"1.0.6\n", L"1:0",
                               L"%2e%2e", L"1.0\u00e9"})
        EXPECT_FALSE(IsUsableVersionText(bad)) << bad;
}

TEST(FirmwareVersion, KeyboardNumberAgainstServerDecimal)
{
    EXPECT_TRUE(IsFirmwareNewer(105, L"106"));
    EXPECT_FALSE(IsFirmwareNewer(105, L"105"));
    EXPECT_FALSE(IsFirmwareNewer(106, L"105"));
    EXPECT_FALSE(IsFirmwareNewer(-1, L"106")) << "no answer, no comparison";
    EXPECT_FALSE(IsFirmwareNewer(0, L"beta")) << "a text without digits reads as 0";
}

TEST(UpdatePackage, NamesAndAddressesJoinedAsTheServerHasThem)
{
    EXPECT_EQ(UpdatePackage::Program.ZipName(L"1.0.6"), L"Keyboard-Software-1.0.6.zip");
    EXPECT_EQ(UpdatePackage::Program.ExecutableName(L"1.0.6"), L"Keyboard-Software-1.0.6.exe");
    EXPECT_EQ(UpdatePackage::FirmwareTool.ZipName(L"106"), L"FirmwareUpdateTool-106.zip");
    EXPECT_EQ(UpdatePackage::FirmwareTool.ExecutableName(L"106"), L"FirmwareUpdateTool-106.exe");
    EXPECT_EQ(UpdatePackage::VersionAddress(L"http://h/up/"), L"http://h/up/version");
    EXPECT_EQ(UpdatePackage::VersionAddress(L"http://h/up"), L"http://h/upversion");
    EXPECT_EQ(UpdatePackage::Program.ZipAddress(L"http://h/up/", L"1.0.6"), L"http://h/up///Keyboard-Software-1.0.6.zip");
}

} // namespace
} // namespace corvane
