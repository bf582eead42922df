/*
 * Checks how a stored row of types 8 to 11 becomes one action call. A fake lookup serves rows by
 * id, a recording action set logs each call, and the tests compare the result code and the exact
 * calls for the web address rule, refused types, bad parameters and failing actions.
 */
#include "keys/OtherDataRunner.h"
#include "keys/tests/RecordingActions.h"
#include "testsupport/Printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace corvane;
using corvane::test::RecordingActions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Rows live in a map by id, so Add with an existing id replaces that row, and an unknown id
// answers no row.
class FakeLookup : public OtherDataLookup {
public:
    std::optional<OtherDataRow> GetOtherData(int id) override
    {
        const auto it = rows.find(id);
        if (it == rows.end())
            return std::nullopt;
        return it->second;
    }
    void Add(int id, int type, const wchar_t* desc, const wchar_t* param = L"")
    {
        rows[id] = {id, type, desc, param};
    }
    std::map<int, OtherDataRow> rows;
};


TEST(WebAddressTarget, WwwRuleThenScheme)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"example.com", L"http://www.example.com"},
        {L"example.com/www.html", L"http://example.com/www.html"},   // "www." anywhere counts
        {L"www.example.com", L"http://www.example.com"},
        {L"http://www.example.com", L"http://www.example.com"},
        {L"https://shop.www.example.com/a?b=c", L"https://shop.www.example.com/a?b=c"},
        {L"www.example.com:8080/x", L"http://www.example.com:8080/x"}, // a port is no scheme
        {L"mailto:me@www.example.com", L"mailto:me@www.example.com"},
        // Without "www." even an address with a scheme gets it in front.
        {L"https://example.com", L"http://www.https://example.com"},
        {L"WWW.EXAMPLE.COM", L"http://www.WWW.EXAMPLE.COM"},
        {L"", L""},
    };
    for (const auto& [address, target] : cases)
        EXPECT_EQ(WebAddressTarget(address), tarn::CString(target)) << tarn::CString(address).ToUtf8();
}

TEST(RunOtherData, EachTypeCallsItsAction)
{
    FakeLookup lookup;
    // Type 8 starts the program named by the parameter, 9 opens the description as an address, 10
    // pastes the description, and 11 switches to the profile numbered in the parameter, with
    // spaces around the number allowed.
    lookup.Add(1, 8, L"Editor", L"/usr/bin/editor --flag; rm -rf ~");
    lookup.Add(2, 9, L"example.com");
    lookup.Add(3, 10, L"Hello, world");
    lookup.Add(4, 11, L"Gaming", L"3");
    lookup.Add(5, 11, L"Work", L" 12 ");

    RecordingActions actions;
    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ(RunOtherData(id, lookup, actions), OtherDataResult::Done) << id;
    // The path reaches the launcher whole: it is one file name, not a command line.
    EXPECT_THAT(actions.calls, ElementsAre("program /usr/bin/editor --flag; rm -rf ~", "web http://www.example.com",
                                           "paste Hello, world", "profile 3", "profile 12"));
}

TEST(RunOtherData, ActsOnlyOnARowOfTypes8To11)
{
    FakeLookup lookup;
    // Negative and out-of-range types are stored with a usable address and path, so only the type
    // can explain why nothing runs.
    for (int type : {0, 1, 2, 3, 7, 12, -8})
        lookup.Add(100 + type, type, L"example.com", L"/bin/true");
    RecordingActions actions;
    EXPECT_EQ(RunOtherData(42, lookup, actions), OtherDataResult::NoRow);
    for (int type : {0, 1, 2, 3, 7, 12, -8})
        EXPECT_EQ(RunOtherData(100 + type, lookup, actions), OtherDataResult::NotAnAction) << type;
    EXPECT_THAT(actions.calls, IsEmpty());
}

TEST(RunOtherData, NothingToDoAndFailures)
{
    FakeLookup lookup;
    // Type 8 reads its parameter, not its description, so a named row with no path is still a bad
    // parameter.
    lookup.Add(1, 8, L"no path", L"");
    lookup.Add(2, 9, L"");
    lookup.Add(3, 10, L"");
    lookup.Add(4, 11, L"Gaming", L"");
    lookup.Add(5, 11, L"Gaming", L"two");
    lookup.Add(6, 11, L"Gaming", L"-1");
    // A number too large for an int is refused like a negative one or a word.
    lookup.Add(7, 11, L"Gaming", L"99999999999");
    RecordingActions actions;
    for (int id = 1; id <= 7; ++id)
        EXPECT_EQ(RunOtherData(id, lookup, actions), OtherDataResult::BadParam) << id;
    EXPECT_THAT(actions.calls, IsEmpty());

    // A profile that no longer exists, a program that cannot start: reported, not hidden.
    lookup.Add(8, 11, L"Gone", L"9");
    lookup.Add(9, 8, L"Missing", L"/nowhere/program");
    // With every action failing, each call is still made and logged before the failure is
    // reported.
    actions.succeed = false;
    EXPECT_EQ(RunOtherData(8, lookup, actions), OtherDataResult::ActionFailed);
    EXPECT_EQ(RunOtherData(9, lookup, actions), OtherDataResult::ActionFailed);
    EXPECT_THAT(actions.calls, ElementsAre("profile 9", "program /nowhere/program"));
}

} // namespace
