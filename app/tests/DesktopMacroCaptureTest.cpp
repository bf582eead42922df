/*
 * Drives the macro page through the desktop capture on a headless host and compares what it stores
 * with what the script path stores. The fixture selects profile 1, adds a macro named M and loads
 * the page, and Stored reads that macro's events back from the store. Keys enter through the
 * host's hook or its raw key events. PumpUntilIdle runs before results are read, so the queued
 * messages reach the capture first.
 */
#include "app/DesktopMacroCapture.h"
#include "keys/KeyAssignment.h"
#include "keys/MacroPage.h"
#include "keys/MacroScript.h"
#include "keys/tests/FakeTexts.h"
#include "keys/tests/RecordingKeyPage.h"
#include "keys/tests/RecordingMacroPage.h"
#include "tarnui/platform/HeadlessHost.h"
#include "testsupport/TempStore.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

constexpr tarn::UINT KeyDown = 0x100, KeyUp = 0x101;

// The macro page on the headless desktop: its grab and raw key watch, on virtual time.
class DesktopMacroCaptureTest : public ::testing::Test {
protected:
    DesktopMacroCaptureTest()
    {
        keys.SetCurrentProfile(1);
        macro = temp.store.AddMacro(L"M");
        page.Load();
    }
    std::vector<MacroEventRecord> Stored()
    {
        std::vector<MacroEventRecord> events;
        temp.store.GetMacroEvents(macro, events);
        return events;
    }

    tarn::HeadlessHost host;
    test::TempStore temp;
    FakeTexts texts;
    test::RecordingKeyPage keyPage;
    KeyAssignment keys{temp.store, texts, keyPage, keyPage, keyPage, keyPage};
    test::RecordingMacroPage view;
    test::PlainKeyNames names;
    DesktopMacroCapture capture;
    MacroPage page{temp.store, texts, names, view, capture, keys, nullptr};
    int32_t macro = 0;
};

TEST_F(DesktopMacroCaptureTest, TheGrabRecordsWhatTheScriptRecords)
{
    const char* script = "0 down 65 0x1E 0\n"
                         "120 up 65 0x1E 0x80\n"
                         "150 down 0x24 71 0\n"      // keypad 7, Num Lock off
                         "40150 up 0x24 71 0x80\n"
                         "40160 down 175 0x30 1\n"   // volume up
                         "40200 sysdown 164 56 0x20\n"
                         "40210 sysdown 164 56 0x20\n"
                         "40300 sysup 164 56 0xA0\n";
    const MacroScript keysToPress = MacroScript::Parse(script);
    ASSERT_EQ(keysToPress.error, "");

    ASSERT_TRUE(page.StartRecording());
    EXPECT_TRUE(host.Capturing());
    uint64_t at = 0;
    for (const MacroScriptKey& k : keysToPress.keys) {
        // The host's clock advances by the gap since the last key, because at_ms values in the
        // script are absolute times.
        host.Advance(static_cast<uint32_t>(k.at_ms - at));
        at = k.at_ms;
        // While recording, the grab must accept every key.
        ASSERT_TRUE(host.HookKey(tarn::CapturedKey{k.key.message, k.key.virtual_key, k.key.scan_code, k.key.flags, 0}));
        host.PumpUntilIdle();
    }
    page.StopRecording();
    EXPECT_FALSE(host.Capturing());
    const std::vector<MacroEventRecord> grabbed = Stored();

    // The same keys through the script path, on the page's clock in its place.
    temp.store.DeleteMacroEvents(macro);
    // The page is reloaded after the stored events were deleted, so the second recording starts
    // from an empty macro.
    page.Load();
    test::RecordingMacroPage scripted;
    // Here the recording page is both view and capture: its now field is the clock, and its hook
    // feeds each parsed key straight in.
    MacroPage scriptPage{temp.store, texts, names, scripted, scripted, keys, nullptr};
    scriptPage.Load();
    ASSERT_TRUE(scriptPage.StartRecording());
    for (const MacroScriptKey& k : keysToPress.keys) {
        scripted.now = k.at_ms;
        scripted.hook(k.key);
    }
    scriptPage.StopRecording();
    const std::vector<MacroEventRecord> fromScript = Stored();

    // Both paths are expected to turn the eight script lines into six stored events.
    ASSERT_EQ(grabbed.size(), 6u);
    ASSERT_EQ(fromScript.size(), grabbed.size());
    for (size_t i = 0; i < grabbed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grabbed[i].desc, fromScript[i].desc);
        EXPECT_EQ(grabbed[i].type, fromScript[i].type);
        EXPECT_EQ(grabbed[i].value, fromScript[i].value);
        EXPECT_EQ(grabbed[i].delay_time, fromScript[i].delay_time);
    }
    // The keypad key arrives as virtual key 0x24 and is stored as 103. The 40000 ms before its
    // release is stored as a delay of 31000.
    EXPECT_EQ(grabbed[2].value, 103);
    EXPECT_EQ(grabbed[2].delay_time, 31000);
}

TEST_F(DesktopMacroCaptureTest, KeysPressedWhileRecordingReachOnlyTheRecorder)
{
    ASSERT_TRUE(page.StartRecording());
    host.KeyDown('A', L'a', 0x1E);
    host.Advance(80);
    host.KeyUp('A', 0x1E);
    host.PumpUntilIdle();
    page.StopRecording();
    const std::vector<MacroEventRecord> events = Stored();
    // The 80 ms of virtual time between down and up becomes the first event's delay.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].value, 'A');
    EXPECT_EQ(events[0].delay_time, 80);
    EXPECT_EQ(events[1].type, 3);

    // With the grab held elsewhere, recording refuses to start and the page never leaves Idle.
    host.HoldKeyboardGrab(true);
    EXPECT_FALSE(page.StartRecording());
    EXPECT_EQ(page.CaptureMode(), MacroPage::Capture::Idle);
}

TEST_F(DesktopMacroCaptureTest, KeyBoxWatchesRawKeysOnlyWhileItEdits)
{
    page.KeyBoxBegin();
    host.KeyDown(0x10, 0, 0x2A); // generic Shift, as raw input reports it
    host.PumpUntilIdle();
    // Raw input's generic Shift (virtual key 0x10) is shown as Shift and kept as 160, the
    // left-Shift code.
    EXPECT_EQ(view.keyBox, L"Shift");
    EXPECT_EQ(page.KeyBoxKey(), 160);
    page.KeyBoxEnd();
    // After KeyBoxEnd the raw watch is off, so B leaves the box unchanged.
    host.KeyDown('B', L'b', 0x30);
    host.PumpUntilIdle();
    EXPECT_EQ(view.keyBox, L"Shift");
}

} // namespace
