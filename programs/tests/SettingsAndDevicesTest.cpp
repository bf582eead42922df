#include "app/AutostartSwitch.h"
#include "app/CUIMessageBox.h"
#include "app/MainWindowIds.h"
#include "app/TaskCodes.h"
#include "app/WindowMessages.h"
#include "programs/tests/MainWindowFixture.h"
#include "tarnui/controls/CCheckButton.h"
#include "tarnui/controls/CDeviceCtrl.h"
#include "tarnui/controls/DListBox.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/UpgradeButton.h"
#include "tarnui/core/Notification.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace corvane::test {
namespace {

using TarnUI::CRect;

// The log-in start as a flag.
struct FlagAutostart : AutostartSwitch {
    bool on = true;
    bool IsOn() override { return on; }
    bool TurnOn() override { return on = true; }
    bool TurnOff() override { return !(on = false); }
};

class SettingsAndDevices : public MainWindowFixture {
protected:
    static constexpr unsigned Click = TarnUI::Notify::Click;

    bool Shown(unsigned id)
    {
        TarnUI::MControl* control = dialog->GetControl(id);
        return control && control->IsVisible();
    }
    TarnUI::CDeviceCtrl* DeviceList() { return Control<TarnUI::CDeviceCtrl>(MainId::DeviceList); }
    // The header's link picture names the link in use.
    bool LinkPictureIs(const wchar_t* file)
    {
        auto* picture = Control<TarnUI::MControlFont>(MainId::LinkPicture);
        return picture && picture->GetImagePath().Find(file) >= 0;
    }
    EmulatedKeyboard& Keyboard() { return *services->EmulatedBus().Keyboards().front(); }
    bool HasProfileNamed(const wchar_t* name)
    {
        std::vector<ProfileRecord> profiles;
        dialog->Core().Store().GetProfiles(profiles);
        return std::any_of(profiles.begin(), profiles.end(), [name](const ProfileRecord& p) { return p.name == name; });
    }
    bool ProfileListShows(const wchar_t* name)
    {
        constexpr unsigned ProfileList = 66;
        auto* list = Control<TarnUI::DListBox>(ProfileList);
        return list && list->FindString(name) >= 0;
    }

    // Clicks a point of a window's client area as the user would.
    void ClickAt(tarn::HWND window, tarn::POINT point)
    {
        tarn::ClientToScreen(window, &point);
        host.Click(point);
    }
    // Once the message box is up, presses its first button (1) or closes it from outside (2).
    void AnswerMessageBox(int answer, std::function<void()> then = {})
    {
        host.Schedule(10, [this, answer, then] {
            const tarn::HWND box = tarn::FindWindowW(L"TarnClient", L"MessageBox");
            ASSERT_NE(box, nullptr);
            if (answer == 1)
                ClickAt(box, {120, 175});
            else
                tarn::PostMessageW(box, tarn::WM_CLOSE, 2, 0);
            if (then)
                then();
        });
    }
    // With the worker on its own thread: pumps the window's messages until `done` holds (true) or
    // a generous real-time limit passes (false).
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            host.PumpUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A link of the emulated keyboard pulled or plugged, the notification handled and the
    // rescan it queued done.
    void SetLink(int mode, bool plugged)
    {
        ASSERT_TRUE(services->SetLinkPlugged(mode, plugged));
        host.PumpUntilIdle();
        Passes();
    }
};

TEST_F(SettingsAndDevices, FactoryResetAsksThenPutsSettingsStoreAndKeyboardBack)
{
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer == 1 ? "confirmed" : "cancelled");
        FlagAutostart loginStart;
        context.autostart = &loginStart;
        Start("201:cable");
        Passes();
        // A user's state: Turkish, a close behaviour, autostart on, a renamed profile.
        auto* combo = Control<TarnUI::MComboBox>(MainId::LanguageCombo);
        ASSERT_NE(combo, nullptr);
        combo->SelectData(Language::Turkish);
        dialog->OnMessage(MainId::LanguageCombo, Click, 0, 0);
        const tarn::CString turkishLabel = TitleOf(MainId::LanguageLabel);
        ASSERT_EQ(settings->ReadSetting(L"LCID"), Language::Turkish);
        settings->WriteSetting(L"exit_mode", L"2");
        ProfileRecord mine;
        mine.name = L"Mine";
        ASSERT_GT(dialog->Core().Store().AddProfile(mine), 0);
        dialog->ReloadProfileList();
        ASSERT_TRUE(ProfileListShows(L"Mine"));

        bool waited = false;
        AnswerMessageBox(answer, [&] {
            host.Schedule(10, [&] {
                waited = tarn::FindWindowW(L"TarnClient", L"WaitDlg") != nullptr;
                dialog->WorkerPass();
            });
        });
        dialog->OnMessage(MainId::FactoryResetButton, Click, 0, 0);
        host.PumpUntilIdle();
        EXPECT_FALSE(host.Stalled());
        EXPECT_EQ(tarn::FindWindowW(L"TarnClient", L"WaitDlg"), nullptr);

        if (answer == 2) {
            EXPECT_EQ(settings->ReadSetting(L"LCID"), Language::Turkish);
            EXPECT_EQ(settings->ReadSetting(L"exit_mode"), 2);
            EXPECT_EQ(TitleOf(MainId::LanguageLabel), turkishLabel);
            EXPECT_TRUE(HasProfileNamed(L"Mine"));
            EXPECT_TRUE(ProfileListShows(L"Mine"));
            EXPECT_EQ(Keyboard().Light().resets, 0);
            EXPECT_TRUE(loginStart.on);
            EXPECT_TRUE(dialog->Core().Tasks().IsEmpty());
        } else {
            EXPECT_TRUE(waited) << "the keyboard's reset runs behind the wait dialog";
            EXPECT_EQ(settings->ReadSetting(L"LCID"), Language::English);
            EXPECT_EQ(settings->ReadSetting(L"exit_mode"), 0);
            EXPECT_EQ(combo->GetCurData(), Language::English);
            EXPECT_NE(TitleOf(MainId::LanguageLabel), turkishLabel);
            EXPECT_EQ(TitleOf(MainId::LanguageLabel), dialog->Text(TextNumber::LanguageLabel));
            EXPECT_EQ(Control<TarnUI::CCheckButton>(MainId::AutostartCheck)->GetCheck(), 0);
            EXPECT_FALSE(loginStart.on) << "the program no longer starts at log-in";
            EXPECT_FALSE(HasProfileNamed(L"Mine")) << "the database was made anew";
            EXPECT_FALSE(ProfileListShows(L"Mine")) << "and the pages were loaded from it again";
            EXPECT_TRUE(dialog->Core().Store().IsOpen());
            EXPECT_EQ(Keyboard().Light().resets, 1);
        }
        dialog.reset();
        context.autostart = nullptr;
    }
}

TEST_F(SettingsAndDevices, UpdateButtonsAskOrQueueByTheirMark)
{
    Start("201:cable");
    Passes();
    // Unmarked: the program button only tells that there is no update.
    AnswerMessageBox(2);
    dialog->OnMessage(MainId::ProgramUpdateButton, Click, 0, 0);
    EXPECT_TRUE(dialog->Core().Tasks().IsEmpty());
    // The firmware button asks; "no" queues nothing, "yes" the firmware tool.
    AnswerMessageBox(2);
    dialog->OnMessage(MainId::FirmwareUpdateButton, Click, 0, 0);
    EXPECT_TRUE(dialog->Core().Tasks().IsEmpty());
    AnswerMessageBox(1);
    dialog->OnMessage(MainId::FirmwareUpdateButton, Click, 0, 0);
    ASSERT_EQ(dialog->Core().Tasks().Size(), 1u);
    EXPECT_EQ(dialog->Core().Tasks().Front()->code, TaskCode::FirmwareUpdate);

    // A mark set from the worker reaches the button.
    dialog->SetUpgradeStatus(MainId::ProgramUpdateButton, 1);
    EXPECT_EQ(Control<TarnUI::UpgradeButton>(MainId::ProgramUpdateButton)->GetUpgradeStatus(), 1);
}

TEST_F(SettingsAndDevices, UnpluggingFollowsTheLinksLeft)
{
    Start("201:cable,wireless1");
    Passes();
    ASSERT_EQ(dialog->ConnectionMode(), 0);
    ASSERT_EQ(DeviceList()->GetConnectCount(), 1);
    EXPECT_TRUE(LinkPictureIs(L"mode_usb.png"));

    // The cable goes, the receiver stays: same pages, wireless commands.
    SetLink(0, false);
    EXPECT_TRUE(dialog->KeyboardPresent());
    EXPECT_TRUE(dialog->KeyboardConnected());
    EXPECT_EQ(dialog->ConnectionMode(), 1);
    EXPECT_EQ(dialog->CurrentPage(), MainTab::CustomKeys);
    EXPECT_TRUE(Shown(MainId::TabBar));
    EXPECT_TRUE(Shown(MainId::Battery) && Shown(MainId::LinkPicture));
    EXPECT_TRUE(LinkPictureIs(L"mode_wireless.png"));
    EXPECT_EQ(DeviceList()->GetConnectCount(), 1);
    EXPECT_EQ(DeviceList()->GetCurDeviceType(), 201);

    // The last link goes: only the home page is left.
    SetLink(1, false);
    EXPECT_FALSE(dialog->KeyboardPresent());
    EXPECT_EQ(dialog->CurrentPage(), MainTab::Home);
    EXPECT_FALSE(Shown(MainId::TabBar));
    EXPECT_FALSE(Shown(MainId::Sidebar));
    EXPECT_FALSE(Shown(MainId::Battery) || Shown(MainId::LinkPicture)) << "no link left to picture";
    EXPECT_EQ(DeviceList()->GetConnectCount(), 0);
    EXPECT_EQ(TitleOf(MainId::ConnectionText), dialog->Text(TextNumber::NotConnected));
    EXPECT_TRUE(dialog->Core().Tasks().IsEmpty()) << "nothing to load without a keyboard";

    // The cable back: connected over it again.
    SetLink(0, true);
    EXPECT_EQ(dialog->ConnectionMode(), 0);
    EXPECT_EQ(dialog->CurrentPage(), MainTab::CustomKeys);
    EXPECT_TRUE(Shown(MainId::Battery) && Shown(MainId::LinkPicture));
    EXPECT_TRUE(LinkPictureIs(L"mode_usb.png"));
    EXPECT_EQ(DeviceList()->GetConnectCount(), 1);
}

// Notifications handled on the window's thread while the worker rescans on its own.
TEST_F(SettingsAndDevices, UnpluggingWithTheWorkerRunning)
{
    threadedWorker = true;
    Start("201:cable,wireless1");
    const auto settled = [this] { return dialog->Core().Tasks().IsEmpty(); };
    ASSERT_TRUE(PumpUntil([&] { return dialog->KeyboardConnected() && settled(); }));
    ASSERT_TRUE(services->SetLinkPlugged(0, false));
    EXPECT_TRUE(PumpUntil([&] { return dialog->ConnectionMode() == 1 && settled(); }));
    ASSERT_TRUE(services->SetLinkPlugged(1, false));
    EXPECT_TRUE(PumpUntil([&] { return !dialog->KeyboardPresent() && settled(); }));
    EXPECT_TRUE(PumpUntil([&] { return dialog->CurrentPage() == MainTab::Home; }));
    ASSERT_TRUE(services->SetLinkPlugged(0, true));
    EXPECT_TRUE(PumpUntil([&] { return dialog->KeyboardPresent() && dialog->ConnectionMode() == 0 && settled(); }));
    EXPECT_TRUE(PumpUntil([&] { return dialog->CurrentPage() == MainTab::CustomKeys; }));
}

TEST_F(SettingsAndDevices, ChoosingAKeyboardInTheDeviceList)
{
    Start("201:cable");
    // A second model on the bus before the first connection check.
    ASSERT_TRUE(PlugLinks(*services, "100:cable"));
    Passes();
    ASSERT_EQ(DeviceList()->GetConnectCount(), 2);

    // Home shows the list; its rows are laid out when drawn.
    dialog->SelectTab(MainTab::Home);
    host.PumpUntilIdle();
    ASSERT_FALSE(Shown(MainId::TabBar));
    struct Case {
        int row;
        int type;
        bool queued;
    };
    // Catalogue order: the product's model first. Choosing the current model queues nothing.
    for (const Case c : {Case{1, 100, true}, Case{0, 201, false}}) {
        SCOPED_TRACE(c.type);
        dialog->SelectTab(MainTab::Home);
        host.PumpUntilIdle();
        const CRect row = DeviceList()->GetItemRect(c.row);
        ASSERT_FALSE(row.IsRectEmpty());
        const CRect list = DeviceList()->GetRect();
        ClickAt(hwnd, {list.left + row.CenterPoint().x, list.top + row.CenterPoint().y});
        host.PumpUntilIdle();
        EXPECT_EQ(DeviceList()->GetCurDeviceType(), c.type);
        EXPECT_TRUE(Shown(MainId::TabBar));
        EXPECT_TRUE(Shown(MainId::Sidebar));
        EXPECT_EQ(dialog->CurrentPage(), MainTab::CustomKeys);
        const bool queued = !dialog->Core().Tasks().IsEmpty();
        EXPECT_EQ(queued, c.queued);
        if (queued) {
            EXPECT_EQ(dialog->Core().Tasks().Front()->code, TaskCode::KeyboardChosen);
            Passes();
        }
        EXPECT_EQ(dialog->Core().GetLayout().DeviceType(), 201) << "choosing does not switch the model's database";
    }
}

// Every way out with the worker on its own thread: the threads stop, the window goes, and the
// exit code says how it ended (0 from the exit paths, 1 when the window was closed).
TEST_F(SettingsAndDevices, EveryWayOutEndsCleanlyWithTheWorkerRunning)
{
    struct Case {
        const char* what;
        std::function<void()> end;
        int code;
    };
    const Case cases[] = {
        {"Alt+F4", [this] {
             host.Activate(hwnd);
             host.KeyDown(tarn::VK_MENU);
             host.KeyDown(tarn::VK_F4);
         }, 1},
        {"message 1691 with 610", [this] {
             dialog->PostMessageW(WindowMessage::ExitRequest, WindowMessage::ExitRequestCode, 0);
         }, 0},
        {"the tray's exit", [this] { dialog->PostMessageW(tarn::WM_COMMAND, 100, 0); }, 0},
    };
    threadedWorker = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start("201:cable");
        ASSERT_TRUE(dialog->Core().WorkerRunning());
        // Ends once the worker has set up the connection, or after a long wait in any case.
        int polls = 0;
        std::function<void()> whenConnected = [&] {
            const bool ready = dialog->CurrentPage() == MainTab::CustomKeys && dialog->Core().Tasks().IsEmpty();
            if (ready || ++polls > 3000) {
                EXPECT_TRUE(ready) << "the worker set the connection up";
                // The filter monitor's thread runs too, as once the key table is loaded.
                dialog->Core().Vhid().ApplySoftwareKeyTable(1, 0);
                EXPECT_TRUE(dialog->Core().Vhid().GetMonitor().Running());
                c.end();
                return;
            }
            host.Schedule(10, whenConnected);
        };
        // Virtual time flies while the worker runs, so a lost ending is caught on the real clock:
        // the case fails instead of hanging the run.
        std::atomic<bool> ended{false};
        bool lost = false;
        std::thread watchdog([&, window = hwnd] {
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!ended && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!ended) {
                lost = true;
                tarn::PostMessageW(window, WindowMessage::ExitRequest, WindowMessage::ExitRequestCode, 0);
            }
        });
        const int code = RunWith(whenConnected);
        ended = true;
        watchdog.join();
        EXPECT_FALSE(lost) << "the window did not end by itself";
        host.KeyUp(tarn::VK_F4);
        host.KeyUp(tarn::VK_MENU);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(dialog->GetSafeHwnd(), nullptr);
        EXPECT_FALSE(dialog->Core().WorkerRunning());
        EXPECT_FALSE(dialog->Core().Vhid().GetMonitor().Running());
        EXPECT_FALSE(host.Stalled());
        dialog.reset();
    }
}

} // namespace
} // namespace corvane::test
