/*
 * Tests for Layout. A fixture reads the catalogue from a test program folder and wires the layout
 * to a recording view, page and store that all append to one shared list. A test can then check
 * the full order of store switching, page set-up and key-view filling, and after that the
 * LayoutState that Snapshot returns. Cases cover a full layout, a layout without a menu, a cleared
 * feature bit, failed loads that keep earlier state, the change counter behind SnapshotInto, and a
 * model name that points outside the layouts folder.
 */
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueSink.h"
#include "catalogue/Layout.h"
#include "catalogue/LayoutViews.h"
#include "catalogue/QuietSinks.h"
#include "testsupport/Printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvane;
using tarn::CString;
using ::testing::ElementsAre;

namespace {

// Every call of every collaborator, as one line each, in the order made.
struct Recorder {
    // One list is shared by every recorder, so the order across the store, page and views is kept.
    std::vector<std::string> calls;
    void Add(const CString& line) { calls.push_back(line.ToUtf8()); }
};

class RecordingView : public LayoutKeyboardView {
public:
    RecordingView(Recorder& r, const char* name) : m_r(r), m_name(name) {}
    void ClearItem() override { m_r.Add(CString::Formatted(L"%s ClearItem", m_name)); }
    void SetRect(int l, int t, int r, int b) override { m_r.Add(CString::Formatted(L"%s SetRect %d %d %d %d", m_name, l, t, r, b)); }
    void SetKeyboardImage(const CString& p) override { m_r.Add(CString::Formatted(L"%s SetKeyboardImage %s", m_name, p)); }
    void SetWidthAndHeight(int w, int h) override { m_r.Add(CString::Formatted(L"%s SetWidthAndHeight %d %d", m_name, w, h)); }
    void AddKeyItem(const CString& n, const CString& d, int code, const tarn::CRect& rc, const CString& icon) override
    {
        // The code is printed in hex and the rectangle as left,top,right,bottom, so expected
        // values such as 1e and 100,50,140,88 can be read off directly.
        m_r.Add(CString::Formatted(L"%s AddKeyItem %s|%s|%x|%d,%d,%d,%d|%s", m_name, n, d, code, rc.left, rc.top, rc.right,
                                   rc.bottom, icon));
    }

private:
    Recorder& m_r;
    const char* m_name;
};

class RecordingPage : public LayoutPageView {
public:
    explicit RecordingPage(Recorder& r) : m_r(r) {}
    void SetTabItemVisible(int position, bool v) override { m_r.Add(CString::Formatted(L"tab %d %d", position, v ? 1 : 0)); }
    void SetSliderMaximum(int control, int max) override { m_r.Add(CString::Formatted(L"slider %d max %d", control, max)); }
    void ShowFirmwareButton(bool v) override { m_r.Add(CString::Formatted(L"firmware button %d", v ? 1 : 0)); }

private:
    Recorder& m_r;
};

class RecordingStore : public LayoutStore {
public:
    explicit RecordingStore(Recorder& r) : m_r(r) {}
    // A test sets this to choose whether the load begins with a Close; left false, the recorded
    // calls start at the Open.
    bool open = false;
    bool IsOpen() override { return open; }
    void Close() override { m_r.Add(L"store Close"); open = false; }
    // Opening always succeeds, so a failed load in these tests comes from the layout file and not
    // from the store.
    bool OpenForDevice(const CString& name) override { m_r.Add(L"store Open " + name); open = true; return true; }
    void SetDeviceType(int type) override { m_r.Add(CString::Formatted(L"store device %d", type)); }

private:
    Recorder& m_r;
};

using NullSink = QuietCatalogueSink;

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest()
    {
        // The body runs after every member, layout included, has been built; layout holds the
        // catalogue by reference, so it sees this read before any test loads.
        NullSink sink;
        catalogue.Read(dir, sink);
    }
    const std::filesystem::path dir = std::filesystem::path(CORVANE_TEST_DATA) / "layout_program";
    Catalogue catalogue;
    Recorder rec;
    // Handed to the layout in the order custom keys, lighting, settings, which Layout::Views ties
    // to feature bits 0, 2 and 6.
    RecordingView keys{rec, "keys"}, light{rec, "light"}, settings{rec, "settings"};
    RecordingPage page{rec};
    RecordingStore store{rec};
    Layout layout{catalogue, dir, store, page, {&keys, &light, &settings}};
};

TEST_F(LayoutTest, LoadsAFullLayoutStepByStep)
{
    // With the store marked open, the load's first recorded step is a Close.
    store.open = true;
    ASSERT_TRUE(layout.LoadLayout(201));
    // Order: store switch, then tabs, firmware button and slider maxima, then every kept view
    // cleared, then each view's frame, then the keys one at a time across all three views.
    EXPECT_THAT(rec.calls, ElementsAre(
        "store Close", "store Open Full", "store device 201",
        "tab 1 1", "tab 2 0", "tab 3 1",
        "firmware button 0",
        "slider 75 max 5", "slider 77 max 4",
        // Flags 0x45 keep the views of bits 0, 2 and 6.
        "keys ClearItem", "light ClearItem", "settings ClearItem",
        "keys SetRect 10 20 310 120", "keys SetKeyboardImage keyboard/full.png", "keys SetWidthAndHeight 300 100",
        "light SetRect 10 20 310 120", "light SetKeyboardImage keyboard/full.png", "light SetWidthAndHeight 300 100",
        "settings SetRect 10 20 310 120", "settings SetKeyboardImage keyboard/full.png",
        "settings SetWidthAndHeight 300 100",
        "keys AddKeyItem Esc|Escape|29|0,0,20,20|", "light AddKeyItem Esc|Escape|29|0,0,20,20|",
        "settings AddKeyItem Esc|Escape|29|0,0,20,20|",
        "keys AddKeyItem 1|One|1e|100,50,140,88|", "light AddKeyItem 1|One|1e|100,50,140,88|",
        "settings AddKeyItem 1|One|1e|100,50,140,88|",
        "keys AddKeyItem 1 again||1e|100,50,100,90|", "light AddKeyItem 1 again||1e|100,50,100,90|",
        "settings AddKeyItem 1 again||1e|100,50,100,90|",
        "keys AddKeyItem Fn|Function|af|0,0,0,5|", "light AddKeyItem Fn|Function|af|0,0,0,5|",
        "settings AddKeyItem Fn|Function|af|0,0,0,5|"));

    const LayoutState s = layout.Snapshot();
    EXPECT_EQ(s.device_type, 201);
    EXPECT_EQ(s.model_name, L"Full");
    EXPECT_EQ(s.feature_flags, 0x45);
    EXPECT_EQ(s.firmware_version, L"1.02");
    EXPECT_EQ(s.firmware_url, L"http://fw.example.invalid/");
    EXPECT_TRUE(s.rgb_keyboard);
    EXPECT_EQ(s.default_mode, 3);
    ASSERT_EQ(s.light_modes.size(), 2u);
    EXPECT_EQ(s.light_modes[0].name, L"801");
    EXPECT_EQ(s.light_modes[0].attribute, 0) << "attribute is decimal: \"0x63\" reads 0";
    EXPECT_EQ(s.light_modes[1].attribute, 1023);
    EXPECT_EQ(s.light_modes[1].default_brightness, 4);
    EXPECT_EQ(s.row_count, 8) << "clamped to the matrix";
    EXPECT_EQ(s.col_count, 32);
    EXPECT_EQ(s.matrix[0][0], 0x29);
    EXPECT_EQ(s.matrix[2][10], 0x1E);
    EXPECT_EQ(s.matrix[3][12], 0xAF);
    EXPECT_EQ(s.matrix[1][1], 0xFF) << "row 8 is outside the matrix and ignored";
    EXPECT_EQ(s.assignment_index.at(0x1E), 9) << "the later of two keys with one code wins";
    EXPECT_EQ(s.lighting_index.at(0x1E), 9);
    ASSERT_EQ(s.keys.size(), 4u);
    // A key whose cell is ignored still stays in keys, with row -1.
    EXPECT_EQ(s.keys[2].row, -1);
}

TEST_F(LayoutTest, WithoutMenuEveryViewKeepsItsKeys)
{
    // The store starts closed, so no Close is recorded before the Open.
    ASSERT_TRUE(layout.LoadLayout(202));
    EXPECT_THAT(rec.calls, ElementsAre(
        "store Open NoMenu", "store device 202", "firmware button 1",
        "keys ClearItem", "light ClearItem", "settings ClearItem",
        "keys SetRect 0 0 10 10", "keys SetKeyboardImage keyboard/k.png", "keys SetWidthAndHeight 10 10",
        "light SetRect 0 0 10 10", "light SetKeyboardImage keyboard/k.png", "light SetWidthAndHeight 10 10",
        "settings SetRect 0 0 10 10", "settings SetKeyboardImage keyboard/k.png", "settings SetWidthAndHeight 10 10",
        "keys AddKeyItem A||4|0,0,1,1|", "light AddKeyItem A||4|0,0,1,1|", "settings AddKeyItem A||4|0,0,1,1|"));
    // 127 sets bits 0 to 6, so all three views are filled.
    EXPECT_EQ(layout.FeatureFlags(), 127);
}

TEST_F(LayoutTest, AClearFeatureBitLeavesItsViewAloneAndSearchesOnlyRunForward)
{
    // 0x43 sets bits 0, 1 and 6; bit 2 is clear, so the lighting view gets no call at all.
    ASSERT_TRUE(layout.LoadLayout(205));
    // firmware stands after Keyboard in this file: finding it puts Keyboard behind the search.
    EXPECT_THAT(rec.calls, ElementsAre(
        "store Open Dark", "store device 205", "tab 1 1", "tab 2 1", "tab 3 0", "firmware button 1",
        "keys ClearItem", "settings ClearItem"));
    const LayoutState s = layout.Snapshot();
    EXPECT_EQ(s.feature_flags, 0x43);
    EXPECT_EQ(s.firmware_version, L"behind Keyboard");
    // No keys and a row count of 0, because the search for Keyboard begins after firmware and
    // finds nothing.
    EXPECT_TRUE(s.keys.empty());
    EXPECT_EQ(s.row_count, 0);
}

TEST_F(LayoutTest, AFailedLoadSwitchesTheStoreAndKeepsTheRest)
{
    // A good load comes first, so each failed load can be checked against the values it left.
    ASSERT_TRUE(layout.LoadLayout(201));
    // 999 matches no model, so an empty name goes to the store and into model_name; 203 and 204
    // name models whose files yield no layout.
    for (int type : {203, 204, 999}) {
        SCOPED_TRACE(type);
        rec.calls.clear();
        EXPECT_FALSE(layout.LoadLayout(type));
        const CString name = type == 203 ? L"Missing" : type == 204 ? L"NotLayout" : L"";
        EXPECT_THAT(rec.calls, ElementsAre("store Close", (L"store Open " + name).ToUtf8(),
                                           CString::Formatted(L"store device %d", type).ToUtf8()));
        const LayoutState s = layout.Snapshot();
        EXPECT_EQ(s.device_type, type);
        EXPECT_EQ(s.model_name, name);
        // Only the type, name and url follow the failed load; flags, firmware version, matrix and
        // keys stay as the 201 load left them.
        EXPECT_EQ(s.firmware_url, L"") << "the url is emptied by every load";
        EXPECT_EQ(s.firmware_version, L"1.02");
        EXPECT_EQ(s.feature_flags, 0x45);
        EXPECT_EQ(s.matrix[2][10], 0x1E);
        EXPECT_EQ(s.keys.size(), 4u);
    }
}

TEST_F(LayoutTest, AKeptCopyIsRefreshedOnlyAfterAChange)
{
    LayoutState copy;
    // Version 0 has never been taken, so the first call copies whatever the layout holds.
    uint64_t version = 0;
    EXPECT_EQ(layout.SnapshotInto(copy, version).device_type, layout.Snapshot().device_type);
    ASSERT_TRUE(layout.LoadLayout(201));
    EXPECT_EQ(layout.SnapshotInto(copy, version).keys.size(), 4u);
    copy.model_name = L"kept";
    // With no change since the last copy, the copy is left alone and the edited name survives.
    EXPECT_EQ(layout.SnapshotInto(copy, version).model_name, L"kept") << "unchanged: not copied again";
    // Setting the flags counts as a change, so the next call copies again and overwrites the
    // edited name.
    layout.SetFeatureFlags(0x04);
    EXPECT_EQ(layout.SnapshotInto(copy, version).feature_flags, 0x04);
    EXPECT_EQ(copy.model_name, layout.Snapshot().model_name);
    EXPECT_FALSE(layout.LoadLayout(999));
    // A failed load still bumps the counter, because the type changed.
    EXPECT_EQ(layout.SnapshotInto(copy, version).device_type, 999) << "a failed load still changes the type";
}

// device_info names a file in layouts/ and nothing outside it; the name goes to the store, which
// keeps it inside its own folder.
TEST_F(LayoutTest, ModelNamesCannotReachOutsideTheLayoutsFolder)
{
    // Guards the check below: without this file the load would fail however the name was handled.
    ASSERT_TRUE(std::filesystem::exists(dir / "outside.xml")) << "a layout one folder up";
    // The model's name climbs out of the layouts folder; the load fails and the name is kept as
    // given.
    EXPECT_FALSE(layout.LoadLayout(206));
    EXPECT_EQ(layout.Snapshot().model_name, L"../../Escaped");
    EXPECT_NE(layout.Snapshot().firmware_version, L"behind Keyboard") << "outside.xml was read";
}

} // namespace
