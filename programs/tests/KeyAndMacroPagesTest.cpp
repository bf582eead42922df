/*
 * Tests the custom key page, the macro page and the profile list of the whole window on an
 * emulated keyboard with virtual time. The fixture starts connected, with a launcher that records
 * instead of starting anything. Tests act as a user would: clicks at screen points worked out from
 * control rects, scheduled clicks on dialogs that open inside a modal loop, and keys injected into
 * the emulated filter. Each test then checks the store, the controls on screen and the filter's
 * verdict.
 */
#include "app/CUIMessageBox.h"
#include "app/CustomKeyDlg.h"
#include "app/KeyPageRoutes.h"
#include "app/MacroPageRoutes.h"
#include "app/PathDlg.h"
#include "app/MainWindowIds.h"
#include "app/WindowMessages.h"
#include "programs/DemoExamples.h"
#include "programs/tests/MainWindowFixture.h"
#include "store/FunctionType.h"
#include "tarnui/controls/CRecordList.h"
#include "tarnui/controls/DListBox.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/MEdit.h"
#include "tarnui/keyboard/KeyFuncControl.h"
#include "tarnui/keyboard/KeyboardCtrl.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace corvane::test {
namespace {

using namespace std::chrono_literals;

constexpr int KeyA = 4; // key code and HID usage of A
// These are main-window control ids: the profile list, and the picker whose entries assign a
// function to the selected key.
constexpr unsigned ProfileList = 66, PickerId = 69;

// Programs and addresses the keys would open, kept instead of started.
class RecordingLauncher : public ProcessLauncher {
public:
    bool StartProgram(const tarn::CString& path) const override { return Record("program " + path.ToUtf8()); }
    bool OpenAddress(const tarn::CString& url) const override { return Record("open " + url.ToUtf8()); }
    // Each call is stored as one string, "program " or "open " followed by the UTF-8 text. Record
    // returns true, so the caller sees a successful start.
    mutable std::vector<std::string> calls;

private:
    bool Record(std::string call) const
    {
        calls.push_back(std::move(call));
        return true;
    }
};

// The custom key and macro pages of the whole window, driven by clicks on virtual time.
class KeyAndMacroPages : public MainWindowFixture {
protected:
    void StartConnected()
    {
        // This is set before Start so the window starts with it; keys that open programs or pages
        // then land in opened.calls.
        launcher = &opened;
        Start("201:cable");
        // The worker runs until the connection's tasks are done; only then does the key page have
        // a current profile.
        Passes();
        ASSERT_NE(dialog->KeyPage(), nullptr);
        profile = dialog->KeyPage()->CurrentProfile();
        ASSERT_GT(profile, 0);
    }
    tarn::POINT Screen(TarnUI::CPoint client)
    {
        // Control rects are in the main window's client coordinates, while the host clicks in
        // screen coordinates.
        tarn::POINT p{client.x, client.y};
        tarn::ClientToScreen(hwnd, &p);
        return p;
    }
    void Click(TarnUI::CPoint client, tarn::UINT button = 0x01)
    {
        // Button 0x01 is used for plain clicks and 0x02 for the click that opens a key's menu.
        host.Click(Screen(client), button);
        // Pumping after each click lets its messages, and whatever they post, run before the test
        // looks.
        host.PumpUntilIdle();
    }
    void ClickControl(unsigned id)
    {
        TarnUI::MControl* control = dialog->GetControl(id);
        ASSERT_NE(control, nullptr) << id;
        Click(control->GetRect().CenterPoint());
    }
    TarnUI::CPoint KeyCentre(unsigned code)
    {
        auto* view = Control<TarnUI::KeyboardCtrl>(MainId::KeyView);
        for (const TarnUI::KEY_INFO& key : view->GetKeyItems()) {
            if (key.code == code) {
                const TarnUI::CRect r = view->GetRealRect(key.rect);
                // GetRealRect places the key within the view. Adding the view's left and top moves
                // it into the window's client area.
                return {view->GetRect().left + r.CenterPoint().x, view->GetRect().top + r.CenterPoint().y};
            }
        }
        // A missing key fails the test but still returns (0, 0), so a click would land at the
        // window's corner.
        ADD_FAILURE() << "no key " << code;
        return {};
    }
    TarnUI::KEY_INFO KeyInfo(unsigned code)
    {
        for (const TarnUI::KEY_INFO& key : Control<TarnUI::KeyboardCtrl>(MainId::KeyView)->GetKeyItems()) {
            if (key.code == code)
                return key;
        }
        // When the key is absent a default KEY_INFO is returned, so checks on it fail instead of
        // crashing.
        return {};
    }
    std::optional<KeyMacroRecord> Row(int key)
    {
        KeyMacroRecord row;
        // Reads layer 0 of the profile saved by StartConnected. nullopt means the key has no
        // stored assignment.
        if (!dialog->Core().Store().GetKeyAssignment(profile, 0, key, row))
            return std::nullopt;
        return row;
    }
    // The emulated filter's answer to a press and release of a key of the grabbed keyboard.
    vhid::KeyFilter::Verdict Press(uint16_t usage)
    {
        EmulatedFilter& filter = services->EmulatedDriverFilter();
        // Only the press's verdict is returned. The release is injected so the key is not left
        // held, and waiting for the filter to go idle lets the round finish.
        const vhid::KeyFilter::Verdict verdict = filter.Inject(usage, 1);
        filter.Inject(usage, 0);
        EXPECT_TRUE(filter.WaitUntilIdle(5s));
        host.PumpUntilIdle();
        return verdict;
    }
    // Types `path` into the program's own path dialog once it is shown (the test desktop has no
    // file dialog), then presses OK.
    void TypePathSoon(uint32_t ms, const std::filesystem::path& path)
    {
        // Each step once the one before has been handled: the press opens the edit window that
        // takes the keys.
        const auto at = [this](int x, int y) {
            // The path dialog is found by its caption, and each point is an offset from its
            // top-left corner on screen.
            const tarn::HWND box = tarn::FindWindowW(L"TarnClient", PathDlg::Caption);
            EXPECT_NE(box, nullptr);
            tarn::RECT r{};
            tarn::GetWindowRect(box, &r);
            return tarn::POINT(r.left + x, r.top + y);
        };
        // These steps are scheduled ahead of the click that opens the dialog, because that click
        // pumps inside the dialog's loop until it closes. They run 10 ms apart: edit, typed path,
        // then OK measured from the bottom-right corner.
        host.Schedule(ms, [this, at] { host.Click(at(40, 100)); });
        host.Schedule(ms + 10, [this, path] { host.Type(tarn::CString::FromUtf8(path.string()).GetString()); });
        host.Schedule(ms + 20, [this, at] { host.Click(at(PathDlg::Width - 195, PathDlg::Height - 30)); });
    }
    // Clicks a message box's second button (no) once it is shown.
    void AnswerSecondButtonSoon(uint32_t ms)
    {
        host.Schedule(ms, [this] {
            const tarn::HWND box = tarn::FindWindowW(L"TarnClient", L"MessageBox");
            ASSERT_NE(box, nullptr);
            tarn::RECT r{};
            tarn::GetWindowRect(box, &r);
            // The box's centre plus 70 hits the second button; AnswerFirstButtonSoon uses the
            // centre minus 70. Both clicks are 25 pixels above the bottom edge.
            host.Click(tarn::POINT(r.left + CUIMessageBox::Width / 2 + 70, r.top + CUIMessageBox::Height - 25));
        });
    }
    static std::string FileText(const std::filesystem::path& path)
    {
        // A missing file gives an empty string, so find and equality checks fail instead of
        // throwing.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Clicks a message box's first button (OK or yes) once it is shown.
    void AnswerFirstButtonSoon(uint32_t ms)
    {
        host.Schedule(ms, [this] {
            const tarn::HWND box = tarn::FindWindowW(L"TarnClient", L"MessageBox");
            ASSERT_NE(box, nullptr);
            tarn::RECT r{};
            tarn::GetWindowRect(box, &r);
            host.Click(tarn::POINT(r.left + CUIMessageBox::Width / 2 - 70, r.top + CUIMessageBox::Height - 25));
        });
    }

    RecordingLauncher opened;
    // Set by StartConnected to the key page's current profile; Row reads assignments from it.
    int32_t profile = 0;
};

TEST_F(KeyAndMacroPages, ClickingAKeyThenAPickerEntryStoresShowsAndLoadsIt)
{
    StartConnected();
    // A key with no assignment is forwarded unchanged; this is the baseline for the last check.
    EXPECT_EQ(Press(KeyA), vhid::KeyFilter::Verdict::Forward) << "not assigned yet";

    Click(KeyCentre(KeyA));
    EXPECT_EQ(dialog->KeyPage()->Keys().SelectedKey(), KeyA);
    auto* picker = Control<TarnUI::KeyFuncControl>(PickerId);
    TarnUI::FUNC_ITEM chosen;
    for (const TarnUI::FUNC_ITEM& item : picker->GetItems()) {
        // Entries without a name are skipped, and the last named entry with data 5 is the one
        // chosen.
        if (item.data == 5 && !item.name.IsEmpty()) // B
            chosen = item;
    }
    ASSERT_EQ(chosen.data, 5);
    // Entry rects are relative to the picker, so the picker's own position is added.
    Click({picker->GetRect().left + chosen.rect.CenterPoint().x, picker->GetRect().top + chosen.rect.CenterPoint().y});

    const auto row = Row(KeyA);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->macro_type, FunctionType::Remap);
    EXPECT_EQ(row->macro_value, 5);
    const TarnUI::KEY_INFO key = KeyInfo(KeyA);
    EXPECT_EQ(key.checked, 1);
    EXPECT_FALSE(key.tipTitle.IsEmpty());
    EXPECT_EQ(key.tipText, chosen.name);
    // Any verdict other than Forward shows that the filter now acts on A.
    EXPECT_NE(Press(KeyA), vhid::KeyFilter::Verdict::Forward) << "the filter's table was reloaded with the key";
}

TEST_F(KeyAndMacroPages, AWebPageFromTheCustomKeyDialogOpensWhenTheKeyIsPressed)
{
    StartConnected();
    Click(KeyCentre(KeyA));
    // The left click selected A first, so the right click's menu belongs to that key.
    Click(KeyCentre(KeyA), 0x02);
    EXPECT_NE(tarn::FindWindowW(L"TarnClient", L"Menu Window"), nullptr) << "the key's menu";
    host.ClickOutside();
    host.PumpUntilIdle();

    bool shown = false;
    // The custom key dialog runs its own loop inside the posted menu command. These steps are
    // scheduled before the post so that they run within that loop.
    host.Schedule(10, [&] {
        CustomKeyDlg* keyDialog = dialog->KeyPage()->OpenDialog();
        ASSERT_NE(keyDialog, nullptr);
        shown = tarn::FindWindowW(L"TarnClient", CustomKeyDlg::Caption) != nullptr;
        const auto& categories = keyDialog->Logic().Categories();
        int web = -1;
        for (size_t i = 0; i < categories.size(); ++i) {
            if (categories[i].data == FunctionType::WebPage)
                web = static_cast<int>(i);
        }
        ASSERT_GE(web, 0);
        // Code 2 with the category's index as WPARAM selects the web page category, as a click on
        // that row would.
        keyDialog->OnMessage(CustomKeyDlg::Categories, 2, static_cast<tarn::WPARAM>(web), 0);
        auto* input = dynamic_cast<TarnUI::MEdit*>(keyDialog->GetControl(CustomKeyDlg::Input));
        ASSERT_NE(input, nullptr);
        EXPECT_TRUE(input->IsVisible());
        input->SetEditText(L"example.org/a b");
        tarn::POINT apply{keyDialog->GetControl(CustomKeyDlg::Apply)->GetRect().CenterPoint().x,
                          keyDialog->GetControl(CustomKeyDlg::Apply)->GetRect().CenterPoint().y};
        tarn::ClientToScreen(keyDialog->GetSafeHwnd(), &apply);
        host.Click(apply);
    });
    tarn::PostMessageW(hwnd, WindowMessage::KeyMenuCommand, 0, KeyAssignment::CommandShortcut);
    host.PumpUntilIdle();
    EXPECT_TRUE(shown);
    // Applying closes the dialog, so the key page no longer holds one.
    EXPECT_EQ(dialog->KeyPage()->OpenDialog(), nullptr);

    const auto row = Row(KeyA);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->macro_type, FunctionType::WebPage);
    EXPECT_EQ(KeyInfo(KeyA).checked, 1);
    EXPECT_EQ(KeyInfo(KeyA).tipText, tarn::CString(L"example.org/a b"));

    EXPECT_NE(Press(KeyA), vhid::KeyFilter::Verdict::Forward);
    // The space reaches the launcher as typed, with no encoding.
    EXPECT_EQ(opened.calls, std::vector<std::string>{"open http://www.example.org/a b"});
}

TEST_F(KeyAndMacroPages, ARecordedMacroIsStoredAndListed)
{
    StartConnected();
    dialog->SelectTab(MainTab::Macros);
    host.PumpUntilIdle();
    // After the new button is clicked, the macro list (198) holds the new macro selected, with its
    // id as the item data.
    ClickControl(208); // new
    auto* list = Control<TarnUI::DListBox>(198);
    ASSERT_EQ(list->GetItemCount(), 1);
    const int32_t macro = static_cast<int32_t>(list->GetCurData());
    ASSERT_GT(macro, 0);

    ClickControl(221); // record
    ASSERT_TRUE(host.Capturing());
    // The record button is hidden while capturing, and stop (222) brings it back.
    EXPECT_FALSE(dialog->GetControl(221)->IsVisible());
    // The fields are message, virtual key, scan code, flags and time. 0x100 is a key-down message
    // and 0x101 a key-up.
    const tarn::CapturedKey keys[] = {{0x100, 65, 0x1E, 0, 0}, {0x100, 65, 0x1E, 0, 0}, {0x101, 65, 0x1E, 0x80, 0},
                                      {0x100, 0xAF, 0x30, 1, 0}}; // A held (a repeat), then volume up
    for (const tarn::CapturedKey& key : keys) {
        // Keys arrive 120 ms apart in virtual time. The held A, press at 120 and release at 360,
        // is stored as one event with a 240 ms delay.
        host.Advance(120);
        ASSERT_TRUE(host.HookKey(key));
        host.PumpUntilIdle();
    }
    ClickControl(222); // stop
    EXPECT_FALSE(host.Capturing());
    EXPECT_TRUE(dialog->GetControl(221)->IsVisible());

    std::vector<MacroEventRecord> events;
    dialog->Core().Store().GetMacroEvents(macro, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, 2);
    EXPECT_EQ(events[0].value, 65);
    EXPECT_EQ(events[0].delay_time, 240);
    EXPECT_EQ(events[1].type, 3);
    EXPECT_EQ(events[1].desc, tarn::CString(L"A"));
    // The record list (233) shows one row per stored event.
    EXPECT_EQ(Control<TarnUI::CRecordList>(233)->GetItemCount(), 2);
    // The macro list's entry text comes from the page's own entries.
    EXPECT_EQ(list->GetItemText(0), dialog->MacroPageOf()->Page().Entries()[0].text);
}

TEST_F(KeyAndMacroPages, ProfilesAreChosenAddedAndDeletedFromTheList)
{
    StartConnected();
    auto* list = Control<TarnUI::DListBox>(ProfileList);
    // This keyboard starts with three profiles in the store.
    ASSERT_EQ(list->GetItemCount(), 3);
    const auto rowCentre = [&](int index) {
        const TarnUI::CRect r = list->GetRect();
        // Rows are stacked from the list's top, one GetItemHeight each. An x of 60 falls inside
        // every row.
        return TarnUI::CPoint(r.left + 60, r.top + list->GetItemHeight() * index + list->GetItemHeight() / 2);
    };

    Click(rowCentre(1));
    const int32_t second = static_cast<int32_t>(list->GetItemData(1));
    EXPECT_EQ(dialog->KeyPage()->CurrentProfile(), second);
    EXPECT_EQ(dialog->Core().Store().GetActiveProfile(), second);
    EXPECT_EQ(dialog->CurrentProfile(), second) << "what the worker's key upload reads";

    ClickControl(60); // add
    ASSERT_EQ(list->GetItemCount(), 4);
    const int32_t added = static_cast<int32_t>(list->GetItemData(3));
    // The added profile goes to the end and becomes both selected and current.
    EXPECT_EQ(list->GetCurSel(), 3);
    EXPECT_EQ(dialog->KeyPage()->CurrentProfile(), added);

    AnswerFirstButtonSoon(10);
    // Deleting shows a wait dialog, and its loop needs a worker pass to finish the upload. The yes
    // answer comes at 10 ms and the pass at 40.
    host.Schedule(40, [this] { dialog->WorkerPass(); }); // the key upload under the wait dialog
    ClickControl(61); // delete, yes
    host.PumpUntilIdle();
    EXPECT_EQ(list->GetItemCount(), 3);
    // With the last row gone, the selection moves to the row before it, index 2.
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(dialog->KeyPage()->CurrentProfile(), static_cast<int32_t>(list->GetItemData(2)));
    std::vector<ProfileRecord> stored;
    dialog->Core().Store().GetProfiles(stored);
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_EQ(tarn::FindWindowW(L"TarnClient", L"WaitDlg"), nullptr);
    EXPECT_FALSE(host.Stalled());
}

TEST_F(KeyAndMacroPages, WithoutADesktopFileDialogAProfileIsExportedAndImportedByTypedPaths)
{
    StartConnected();
    const std::filesystem::path file = home.Data() / "Backup.v1.xml";
    TypePathSoon(10, file);
    ClickControl(64); // export
    // The scheduled typing fills the path dialog that the export click opens, and the file then
    // holds profile data.
    ASSERT_NE(FileText(file).find("profile"), std::string::npos);

    // A save over an existing file asks first; no keeps it.
    { std::ofstream(file) << "mine"; }
    TypePathSoon(10, file);
    AnswerSecondButtonSoon(50);
    ClickControl(64);
    EXPECT_EQ(FileText(file), "mine");
    // A real profile file is written over "mine" so the import below has something to read.
    ASSERT_TRUE(ProfileFile::Write(dialog->Core().Store(), profile, L"Profile 1", file));

    TypePathSoon(10, file);
    ClickControl(63); // import
    auto* list = Control<TarnUI::DListBox>(ProfileList);
    ASSERT_EQ(list->GetItemCount(), 4);
    // Backup.v1.xml is imported under the name Backup, not Backup.v1.
    EXPECT_EQ(list->GetItemText(3), tarn::CString(L"Backup"));
    EXPECT_EQ(list->GetCurSel(), 3);
    EXPECT_EQ(dialog->KeyPage()->CurrentProfile(), static_cast<int32_t>(list->GetItemData(3)));
    // There are three requests: the two exports and the import each asked the desktop dialog
    // before the typed path was used.
    EXPECT_EQ(host.FileDialogsShown().size(), 3u) << "the desktop's dialog was asked first each time";
    EXPECT_FALSE(host.Stalled());
}

TEST_F(KeyAndMacroPages, TheDemoTourShowsARemappedKeyAndAMacro)
{
    StartConnected();
    AddDemoExamples(*dialog);
    // 0x39 is Caps Lock's code and 0x29 Escape's, so the example maps Caps Lock to Escape on layer
    // 0.
    const auto row = Row(0x39);
    ASSERT_TRUE(row) << "Caps Lock";
    EXPECT_EQ(row->macro_value, 0x29);
    EXPECT_EQ(KeyInfo(0x39).checked, 1);
    ASSERT_EQ(Control<TarnUI::DListBox>(198)->GetItemCount(), 1);
    // The example macro is listed with four recorded events.
    EXPECT_EQ(Control<TarnUI::CRecordList>(233)->GetItemCount(), 4);

    AddDemoExamples(*dialog);
    EXPECT_EQ(Control<TarnUI::DListBox>(198)->GetItemCount(), 1) << "one example macro, however often the tour runs";
}

} // namespace
} // namespace corvane::test
