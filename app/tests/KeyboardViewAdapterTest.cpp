/*
 * Builds the main window's three keyboard views on the test core fixture, each wrapped by a
 * KeyboardViewAdapter, and lets the real Layout fill them from the shipped catalogue over plain
 * grey pictures in a temporary skin folder. Tests drive the views with simulated mouse moves,
 * clicks and paints, then check key items, tips, the function picker and live colours. Key
 * assignment reaches a view only through its adapter. The live-colour test streams frames from a
 * worker thread to both the emulated keyboard and the light view while the UI thread paints.
 */
#include "app/FunctionPickerAdapter.h"
#include "app/KeyboardViewAdapter.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Layout.h"
#include "catalogue/QuietSinks.h"
#include "device/ColourTransfer.h"
#include "device/tests/EmulatedLink.h"
#include "emulator/VirtualClock.h"
#include "store/FunctionType.h"
#include "keys/KeyAssignment.h"
#include "keys/PickerCatalogue.h"
#include "keys/tests/FakeTexts.h"
#include "keys/tests/RecordingKeyPage.h"
#include "lighting/ScreenGrid.h"
#include "tarnui/core/Manager.h"
#include "tarnui/core/tests/CoreFixture.h"
#include "tarnui/keyboard/CKeyboardTips.h"
#include "tarnui/keyboard/KeyFuncControl.h"
#include "tarnui/keyboard/KeyboardCtrl.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/Printers.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TempStore.h"

#include <thread>

namespace corvane {
namespace {

using TarnUI::KeyboardCtrl;

// The main window's three keyboard views, each behind its adapter, filled by the real layout
// loader from the shipped config.xml and layouts over plain grey keyboard pictures.
class KeyboardViewAdapterTest : public TarnUI::test::CoreFixture {
protected:
    KeyboardViewAdapterTest()
    {
        const auto keyboard = skin.Path() / "skins" / "theme1" / "keyboard";
        std::filesystem::create_directories(keyboard);
        for (const char* name : {"k201.png", "k100.png"}) {
            // Each picture is 1080 by 312 opaque dark grey pixels, the size the K201 view takes
            // below.
            test::Picture picture{1080, 312, std::vector<uint32_t>(1080 * 312, 0xFF202020)};
            test::WritePng((keyboard / name).string(), picture);
        }
        // The skins are written under this temporary folder, so it becomes the program folder
        // until the destructor clears it.
        TarnUI::Manager::SetProgramFolder(skin.Path().wstring() + L"/");
        Open(1280, 700);
        catalogue.Read(CORVANE_PROGRAM_DIR, sinks);
    }
    // The views sit on different pages of the main window; here they overlap, so one is shown.
    void ShowOnly(KeyboardCtrl* shown)
    {
        for (KeyboardCtrl* view : {keysView, lightView, settingsView})
            view->SetVisible(view == shown ? 1 : 0);
    }
    // Clearing it keeps the temporary folder from remaining the program folder for later tests.
    ~KeyboardViewAdapterTest() override { TarnUI::Manager::SetProgramFolder(L""); }

    KeyboardCtrl* Make(unsigned id)
    {
        // The control id (67, 72 or 243) is what the owner's notes carry for that view.
        return static_cast<KeyboardCtrl*>(manager.CreateControl(&owner, L"KeyboardCtrl", id, tarn::CRect()));
    }
    // The middle of the key with this code, in client coordinates.
    tarn::CPoint KeyCentre(KeyboardCtrl& view, unsigned code)
    {
        // GetRealRect turns a layout rect into view coordinates, and the view's own origin is
        // added to reach the client area. If no key has the code, a failure is recorded and (0, 0)
        // comes back.
        for (const auto& k : view.GetKeyItems()) {
            if (k.code == code) {
                const tarn::CRect r = view.GetRealRect(k.rect);
                return {view.GetRect().left + r.CenterPoint().x, view.GetRect().top + r.CenterPoint().y};
            }
        }
        ADD_FAILURE() << "no key " << code;
        return {};
    }

    // Members are built in declaration order: the views exist before their adapters, and all three
    // adapters exist before the layout that receives them.
    test::TempFolder skin{"keyboard-adapter"};
    QuietLayoutSinks sinks;
    Catalogue catalogue;
    KeyboardCtrl* keysView = Make(67);
    KeyboardCtrl* lightView = Make(72);
    KeyboardCtrl* settingsView = Make(243);
    KeyboardViewAdapter keysAdapter{*keysView};
    KeyboardViewAdapter lightAdapter{*lightView};
    KeyboardViewAdapter settingsAdapter{*settingsView};
    Layout layout{catalogue, CORVANE_PROGRAM_DIR, sinks, sinks, {&keysAdapter, &lightAdapter, &settingsAdapter}};
};

TEST_F(KeyboardViewAdapterTest, TheLayoutLoaderFillsEveryViewWithTheShippedKeyboards)
{
    struct Case {
        int deviceType;
        size_t keys;
        tarn::CRect rect;
    };
    // The K201 view spans 1080 by 312 from (140, 80); the K100 view has the same height and is 876
    // wide.
    const Case cases[] = {
        {201, 104, tarn::CRect(140, 80, 1220, 392)},
        {100, 87, tarn::CRect(242, 80, 1118, 392)},
    };
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceType);
        ASSERT_TRUE(layout.LoadLayout(c.deviceType));
        const LayoutState state = layout.Snapshot();
        ASSERT_EQ(state.keys.size(), c.keys);
        for (KeyboardCtrl* view : {keysView, lightView, settingsView}) {
            EXPECT_EQ(view->GetRect(), c.rect);
            EXPECT_TRUE(view->HasPicture());
            EXPECT_EQ(view->GetPictureOffset(), tarn::CPoint(0, 0)) << "the picture fills the view";
            const auto items = view->GetKeyItems();
            ASSERT_EQ(items.size(), c.keys);
            for (size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(static_cast<int>(items[i].code), state.keys[i].code);
                EXPECT_EQ(items[i].rect, state.keys[i].rect);
                EXPECT_EQ(items[i].description, state.keys[i].desc);
            }
            // A second model's keys continue the item count of the first.
            EXPECT_EQ(items.front().index, added);
        }
        // Because the 104 K201 keys come first, the K100's items start at index 104.
        added += static_cast<int>(c.keys);
    }
}

TEST_F(KeyboardViewAdapterTest, KeyAssignmentDrivesTheKeyPageViewAndItsTips)
{
    ASSERT_TRUE(layout.LoadLayout(201));
    ShowOnly(keysView);
    keysView->SetKeyboardCtrlMode(KeyboardCtrl::Custom);
    keysView->EnableKBTips(true);
    test::TempStore temp;
    FakeTexts texts;
    test::RecordingKeyPage page;
    // keysAdapter is the view side, and the recording page fills the remaining three roles, the
    // picker included.
    KeyAssignment keys{temp.store, texts, keysAdapter, page, page, page};
    keys.SetCurrentProfile(1);

    // A click on "A" reaches the owner; the assignment takes the view's key and the picker's entry.
    const tarn::CPoint a = KeyCentre(*keysView, 0x04);
    Move(a.x, a.y);
    Click(a.x, a.y);
    ASSERT_FALSE(owner.notes.empty());
    // The note starts with the view's id, 67.
    EXPECT_EQ(owner.notes.back().substr(0, 5), "67:2:");
    ASSERT_TRUE(keys.OnKeyboardNotify(KeyAssignment::NotifyClick));
    EXPECT_EQ(keys.SelectedKey(), 0x04);
    // This stands in for a picker press of value 30 named 1. OnPickerNotify then stores it for the
    // selected key and marks that key on the view.
    page.Press(30, L"1");
    keys.OnPickerNotify();
    EXPECT_EQ(keysView->GetCheckItemCount(), 1);

    // Hovering the key shows its tip above it, without taking activation.
    Move(a.x + 1, a.y);
    // The move just above is the second one on key A, and that second move is what shows the tip.
    TarnUI::CKeyboardTips* tips = keysView->GetTipWindow();
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->IsWindowVisible());
    // Showing the tip must not take activation from the main window.
    EXPECT_EQ(tarn::GetActiveWindow(), hwnd);
    EXPECT_EQ(tips->GetLine(0), tarn::CString(L"Letter A"));
    EXPECT_EQ(tips->GetLine(1), tarn::CString(L"T205"));
    EXPECT_EQ(tips->GetLine(2), tarn::CString(L"1"));
    const tarn::CRect box = tips->GetWindowRect();
    EXPECT_EQ(box.Width(), TarnUI::CKeyboardTips::kWidth);
    EXPECT_EQ(box.Height(), TarnUI::CKeyboardTips::kHeight);
    const tarn::CRect keyRect = keysView->GetRealRect(keysView->GetKeyItems()[static_cast<size_t>(keysView->GetHoverItem())].rect);
    // Both edges carry the same 100 offset. The box's bottom meets the key's top, and its left
    // edge lies 95 pixels left of the key's centre.
    EXPECT_EQ(box.bottom, 100 + keysView->GetRect().top + keyRect.top) << "the box sits on the key's top edge";
    EXPECT_EQ(box.left + 95, 100 + keysView->GetRect().left + keyRect.CenterPoint().x);

    // A key without a function of its own tips its description twice; leaving the view hides it.
    const tarn::CPoint esc = KeyCentre(*keysView, 0x29);
    Move(esc.x, esc.y);
    EXPECT_FALSE(tips->IsWindowVisible()) << "the first move onto a key only makes it the hover key";
    Move(esc.x + 1, esc.y);
    EXPECT_TRUE(tips->IsWindowVisible());
    EXPECT_EQ(tips->GetLine(0), tarn::CString(L"Escape"));
    EXPECT_EQ(tips->GetLine(1), tarn::CString());
    EXPECT_EQ(tips->GetLine(2), tarn::CString(L"Escape"));
    Move(5, 5);
    EXPECT_FALSE(tips->IsWindowVisible());

    // The profile's keys shown again from the store keep the mark and the tip.
    keys.ShowProfileKeys(1);
    EXPECT_EQ(keysView->GetCheckItemCount(), 1);
    // Only key 0x04 has a function, so every other key's tip title stays empty.
    for (const auto& k : keysView->GetKeyItems())
        EXPECT_EQ(k.tipTitle, tarn::CString(k.code == 0x04 ? L"T205" : L"")) << k.code;
}

TEST_F(KeyboardViewAdapterTest, TipsStayOffUntilEnabled)
{
    ASSERT_TRUE(layout.LoadLayout(201));
    ShowOnly(keysView);
    keysView->SetKeyboardCtrlMode(KeyboardCtrl::Custom);
    const tarn::CPoint esc = KeyCentre(*keysView, 0x29);
    Move(esc.x, esc.y);
    Move(esc.x + 1, esc.y);
    // Without EnableKBTips, no tip window is ever created.
    EXPECT_EQ(keysView->GetTipWindow(), nullptr);
}

TEST_F(KeyboardViewAdapterTest, KeyAssignmentTakesThePickersChoice)
{
    // The fixture stands a panel in for the picker; this test wants the real one.
    TarnUI::RegisterControlClass(L"KeyFuncControl", [](const TarnUI::ControlArgs& a) -> TarnUI::MControl* {
        return new TarnUI::KeyFuncControl(a.parent, a.id, a.rect, a.visible);
    });
    ASSERT_TRUE(layout.LoadLayout(201));
    ShowOnly(keysView);
    keysView->SetKeyboardCtrlMode(KeyboardCtrl::Custom);
    // The picker below the keyboard, as the key page has it.
    constexpr int top = 410;
    TarnUI::test::Panel* page = AddPanel(51, tarn::CRect(0, top, 1280, top + 240));
    page->filled = false;
    auto* control = static_cast<TarnUI::KeyFuncControl*>(
        page->CreateControl(L"KeyFuncControl", 69, tarn::CRect(20, top, 960, top + 240)));
    ASSERT_NE(control, nullptr);
    FunctionPickerAdapter picker{*control};
    FakeTexts texts;
    // Fill names every button from texts; the loop below checks each name against PickerEntryFor.
    picker.Fill(texts);

    // Every button offers what the picker catalogue names for its value, media buttons included.
    const auto buttons = control->GetItems();
    ASSERT_EQ(buttons.size(), static_cast<size_t>(TarnUI::KeyFuncControl::kItemCount));
    for (const TarnUI::FUNC_ITEM& b : buttons) {
        PickerEntry entry;
        ASSERT_TRUE(PickerEntryFor(b.data, texts, entry)) << b.data;
        EXPECT_EQ(b.name, entry.name) << b.data;
    }
    // Button rects are relative to the control, so its origin (20, top) is added; a value with no
    // button gives (0, 0).
    const auto button = [&](int data) {
        for (const TarnUI::FUNC_ITEM& b : buttons) {
            if (b.data == data)
                return tarn::CPoint(20 + b.rect.CenterPoint().x, top + b.rect.CenterPoint().y);
        }
        return tarn::CPoint();
    };
    // Gives the index into GetItems, the same index GetCheckedIndex reports, or -1 when the value
    // has no button.
    const auto indexOf = [&](int data) {
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (buttons[i].data == data)
                return static_cast<int>(i);
        }
        return -1;
    };

    test::TempStore temp;
    test::RecordingKeyPage dialogs;
    // Here the real picker adapter takes the picker role, and dialogs fills the last two roles.
    KeyAssignment keys{temp.store, texts, keysAdapter, picker, dialogs, dialogs};
    keys.SetCurrentProfile(1);
    // Clicks a key's centre, hands the click to the assignment and returns what OnKeyboardNotify
    // reports.
    const auto clickKey = [&](unsigned code) {
        const tarn::CPoint p = KeyCentre(*keysView, code);
        Move(p.x, p.y);
        Click(p.x, p.y);
        return keys.OnKeyboardNotify(KeyAssignment::NotifyClick);
    };

    ASSERT_TRUE(clickKey(0x04));
    const tarn::CPoint one = button(30);
    Move(one.x, one.y);
    Click(one.x, one.y);
    keys.OnPickerNotify();
    KeyMacroRecord row;
    ASSERT_TRUE(temp.store.GetKeyAssignment(1, 0, 0x04, row));
    EXPECT_EQ(row.macro_type, FunctionType::Remap);
    EXPECT_EQ(row.macro_value, 30);
    EXPECT_EQ(row.macro_desc, tarn::CString(L"1"));
    // The picker marks the button for the stored value.
    EXPECT_EQ(control->GetCheckedIndex(), indexOf(30));

    // Another key clears the mark; the assigned key brings it back.
    ASSERT_TRUE(clickKey(0x29));
    EXPECT_EQ(control->GetCheckedIndex(), -1);
    ASSERT_TRUE(clickKey(0x04));
    EXPECT_EQ(control->GetCheckedIndex(), indexOf(30));

    // A media button is stored under its name in the current language.
    const tarn::CPoint mute = button(235);
    Move(mute.x, mute.y);
    Click(mute.x, mute.y);
    keys.OnPickerNotify();
    ASSERT_TRUE(temp.store.GetKeyAssignment(1, 0, 0x04, row));
    EXPECT_EQ(row.macro_value, 235);
    // The stored text is the name the button shows, taken from texts, and it must not be empty.
    EXPECT_EQ(row.macro_desc, buttons[static_cast<size_t>(indexOf(235))].name);
    EXPECT_FALSE(row.macro_desc.IsEmpty());
}

// The K100 (family A, cable) in the live-colour mode: the screen grid and the music picture
// reach the view and the keyboard through the adapter, on the worker while the UI thread
// paints; the level path paints every key cyan from the capture thread.
TEST_F(KeyboardViewAdapterTest, LiveColoursOfTheK100ReachTheViewAndTheKeyboard)
{
    ASSERT_TRUE(layout.LoadLayout(100));
    ShowOnly(lightView);
    lightAdapter.SetKeyboardCtrlMode(LightKeyboardView::LiveColours);
    const LayoutState state = layout.Snapshot();

    tarn::VirtualClock& clock = host.GetClock();
    EmulatedHidBus bus{clock};
    KeyboardDevice device{bus, clock};
    EmulatedKeyboard& keyboard = test::ConnectEmulated(bus, device, 100, {0});
    ColourTransfer transfer{device, clock};

    // Each cell gets a distinct colour, 0x010203 times its position plus one, so reading the wrong
    // cell shows up.
    ScreenGrid::Cells cells{};
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = static_cast<uint32_t>(0x010203 * (i + 1));
    ScreenGrid::Grid grid{};
    // Spread maps the cells onto the layout's columns and rows; the grid is read column by column,
    // 8 entries per column.
    ScreenGrid::Spread(cells, state.col_count, state.row_count, grid);
    const auto screen = [&grid](int row, int col) { return grid[static_cast<size_t>(col * 8 + row)]; };

    std::vector<uint32_t> music(256 * 64);
    // Each pixel holds its column in the low byte and its row in bits 16 to 23, so the two bytes
    // checked below trace the position that was read.
    for (size_t i = 0; i < music.size(); ++i)
        music[i] = static_cast<uint32_t>((i % 256) | ((i / 256) << 16));
    // These positions pick which picture row and column each key row and column reads.
    const MusicImagePositions at = MusicImagePositionsFor(state.row_count, state.col_count);
    const auto picture = [&](int row, int col) {
        return music[static_cast<size_t>(at.row[static_cast<size_t>(row)] * 256 + at.column[static_cast<size_t>(col)])];
    };

    struct Path {
        const char* name;
        ColourTransfer::EffectColour effect;
    };
    const Path paths[] = {{"screen grid", screen}, {"music picture", picture}};
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // The worker streams 20 frames per path while the UI thread moves over ten keys and
        // paints, so the adapter is used from both threads at once.
        std::thread worker([&] {
            for (int frame = 0; frame < 20; ++frame)
                EXPECT_TRUE(transfer.StreamLiveFrame(state, path.effect, lightAdapter, 0));
        });
        for (int i = 0; i < 10; ++i) {
            const tarn::CPoint p = KeyCentre(*lightView, static_cast<unsigned>(state.keys[static_cast<size_t>(i)].code));
            Move(p.x, p.y);
            Paint();
        }
        worker.join();
        // A last paint after the join shows the final frame.
        Paint();

        const auto frame = keyboard.GetTables().live_frame;
        for (const LayoutKey& key : state.keys) {
            // Keys with no row get no live colour.
            if (key.row < 0)
                continue;
            const uint32_t colour = path.effect(key.row, key.col);
            EXPECT_EQ(lightView->GetKeyColor(static_cast<unsigned>(key.code)), colour) << key.name.ToUtf8();
            // The live frame has three bytes per key. The low byte comes first and bits 16 to 23
            // come third; keys past the frame's end are skipped.
            const size_t index = static_cast<size_t>(key.key_index) * 3;
            if (index + 2 < frame.size()) {
                EXPECT_EQ(frame[index], colour & 0xFF) << key.name.ToUtf8();
                EXPECT_EQ(frame[index + 2], (colour >> 16) & 0xFF) << key.name.ToUtf8();
            }
        }
    }
    // This is 20 frames for each of the two paths.
    EXPECT_EQ(keyboard.GetTables().live_frames, 40);

    // The level path, on the capture thread.
    std::thread capture([&] { lightView->ResetAllItemsColor(0xFFFF00); });
    Paint();
    capture.join();
    for (const KeyColour& k : lightAdapter.GetKeyItems())
        EXPECT_EQ(k.colour, 0xFFFF00u);
}

} // namespace
} // namespace corvane
