#include "keys/MacroRecorder.h"
#include "keys/tests/RecordingMacroPage.h"
#include "testsupport/Printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace corvane;

namespace {

constexpr uint32_t Down = 256, Up = 257, SysDown = 260, SysUp = 261;

struct Step {
    uint64_t at;
    uint32_t message;
    uint32_t vk;
    uint32_t scan = 0;
    uint32_t flags = 0;
};

// "desc type value delay" per item.
std::vector<std::string> Record(const std::vector<Step>& steps, int mode = 1, int fixed = 10,
                                std::vector<MacroEventRecord> items = {})
{
    test::PlainKeyNames names;
    MacroRecorder recorder(names);
    recorder.Start(mode, fixed);
    for (const Step& s : steps)
        recorder.OnHookKey(HookKey{s.message, s.vk, s.scan, s.flags}, s.at, items);
    std::vector<std::string> out;
    for (const MacroEventRecord& e : items)
        out.push_back(e.desc.ToUtf8() + " " + std::to_string(e.type) + " " + std::to_string(e.value) + " " +
                      std::to_string(e.delay_time));
    return out;
}

TEST(MacroRecorder, HeldKeyGivesOnePressAndOneRelease)
{
    EXPECT_THAT(Record({{1000, Down, 65}, {1500, Down, 65}, {1530, Down, 65}, {1600, Up, 65}}),
                ::testing::ElementsAre("K65 2 65 600", "K65 3 65 0"));
}

TEST(MacroRecorder, MediaKeysAndOtherMessagesRecordNothing)
{
    EXPECT_THAT(Record({{1000, Down, 175}, {1100, Up, 175}, {1200, Down, 166}, {1300, Up, 183}, {1400, 0x200, 65}}),
                ::testing::IsEmpty());
    // The skipped keys take no time from the next delay either.
    EXPECT_THAT(Record({{1000, Down, 65}, {1100, Down, 174}, {1300, Up, 65}}),
                ::testing::ElementsAre("K65 2 65 300", "K65 3 65 0"));
}

TEST(MacroRecorder, DelayModes)
{
    // A press, its release 120 ms later, another key 180 ms on and a 40-second pause.
    const std::vector<Step> keys{{1000, Down, 65}, {1120, Up, 65}, {1300, Down, 66}, {41300, Up, 66}};
    EXPECT_THAT(Record(keys, 1), ::testing::ElementsAre("K65 2 65 120", "K65 3 65 180", "K66 2 66 31000", "K66 3 66 0"));
    EXPECT_THAT(Record(keys, 2), ::testing::ElementsAre("K65 2 65 0", "K65 3 65 0", "K66 2 66 0", "K66 3 66 0"));
    EXPECT_THAT(Record(keys, 3, 25), ::testing::ElementsAre("K65 2 65 25", "K65 3 65 25", "K66 2 66 25", "K66 3 66 0"));
    // Recording appends: the first key's pause belongs to the event shown last before it.
    MacroEventRecord old;
    old.desc = L"old";
    old.type = 3;
    old.value = 90;
    EXPECT_THAT(Record({{1000, Down, 65}}, 3, 40, {old}), ::testing::ElementsAre("old 3 90 40", "K65 2 65 0"));
    // A first event at time 0 still starts the measuring.
    EXPECT_THAT(Record({{0, Down, 65}, {70, Up, 65}}), ::testing::ElementsAre("K65 2 65 70", "K65 3 65 0"));
}

TEST(MacroRecorder, KeysAreCorrectedSidedAndNamed)
{
    EXPECT_THAT(Record({
                    {0, Down, 36, 71, 0x00},      // keypad 7 with Num Lock off
                    {0, Up, 36, 71, 0x81},        // flagged extended: the real Home
                    {0, Down, 13, 28, 0x01},      // keypad Enter
                    {0, Down, 16},                // generic Shift
                    {0, Down, 161},
                    {0, SysDown, 18},             // Alt comes as a system key
                    {0, SysUp, 164},
                }),
                ::testing::ElementsAre("K103 2 103 0", "K36 3 36 0", "K108 2 108 0", "Shift 2 160 0",
                                       "RShift 2 161 0", "Alt 2 164 0", "Alt 3 164 0"));
}

} // namespace
