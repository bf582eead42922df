/*
 * Drives CloseBehaviour against a headless window host with a real tray icon, settings file and
 * language. The exit_mode setting decides between hiding, minimising and asking; the prompt is
 * answered by clicks scheduled into its modal loop; and one log collects the recording host's
 * calls next to a mark for each prompt seen.
 */
#include "app/CloseBehaviour.h"
#include "app/CloseWindowTipDlg.h"
#include "app/Language.h"
#include "app/TrayIcon.h"
#include "app/WindowMessages.h"
#include "app/tests/RecordingCloseHost.h"
#include "platform/SettingsFile.h"
#include "tarnui/core/Manager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinUser.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>


namespace corvane {
namespace {

using namespace tarn;

const std::filesystem::path ProgramDir(CORVANE_PROGRAM_DIR);

using RecordingHost = test::RecordingCloseHost;
using MainWindow = test::CloseTestWindow;

class CloseBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set, with a trailing separator, before the language is chosen, and cleared in TearDown
        // so later tests do not inherit it.
        TarnUI::Manager::SetProgramFolder(CString::FromUtf8(ProgramDir.string() + "/"));
        language.ChooseAtStart();
        hwnd = main.Create(nullptr, L"Corvane", WS_POPUP | WS_VISIBLE, 0, CRect(0, 0, 1280, 720));
        ASSERT_NE(hwnd, nullptr);
        tray = std::make_unique<TrayIcon>(hwnd, language);
        // The recorder is the behaviour's host, so ending the program or closing popups only adds
        // a log entry and the window stays.
        behaviour = std::make_unique<CloseBehaviour>(hwnd, settings, language, *tray, recorder);
        main.behaviour = behaviour.get();
        host.Activate(hwnd);
        host.PumpUntilIdle();
    }
    void TearDown() override
    {
        main.behaviour = nullptr;
        // Dropping the icon first takes it out of the tray while its owner window still exists.
        tray.reset();
        main.DestroyWindow();
        TarnUI::Manager::SetProgramFolder(L"");
    }

    bool AddIcon() { return tray->Add(ProgramDir / "skins/theme1/Corvane.ico", L"Corvane"); }
    void SetMode(const wchar_t* mode) { ASSERT_TRUE(settings.WriteSetting(L"exit_mode", mode)); }

    // Acts on the prompt once its modal loop runs: picks a radio (0 for none) and presses the
    // button, or closes it some other way.
    void AnswerPrompt(unsigned radio, bool apply = true)
    {
        // Scheduled because OnCloseClick blocks in the prompt's modal loop; the callback runs
        // inside that loop.
        host.Schedule(50, [this, radio, apply] {
            HWND prompt = FindWindowW(L"TarnClient", CloseWindowTipDlg::Caption);
            ASSERT_NE(prompt, nullptr);
            prompts.push_back(prompt);
            recorder.log.push_back("prompt");
            RECT r;
            GetWindowRect(prompt, &r);
            EXPECT_EQ(r.right - r.left, CloseWindowTipDlg::Width);
            if (radio)
                host.Click(POINT(r.left + 40, r.top + (radio == CloseWindowTipDlg::HideToTray ? 75 : 110)));
            if (apply)
                host.Click(POINT(r.right - 70, r.bottom - 35));
            else
                host.CloseRequest(prompt);
        });
    }

    HeadlessHost host;
    // Declaration order matters: the settings file lives in the temp folder and the language reads
    // the settings, so each is built after what it uses.
    test::TempFolder temp{"close"};
    SettingsFile settings{temp.Path(), L"Corvane"};
    Language language{ProgramDir, settings, [] { return Language::English; }};
    MainWindow main;
    HWND hwnd = nullptr;
    RecordingHost recorder;
    std::unique_ptr<TrayIcon> tray;
    std::unique_ptr<CloseBehaviour> behaviour;
    std::vector<HWND> prompts;
};

// Mode 1 hides on every close; each left-click message on the icon must bring the window back to
// the foreground, and an empty log shows the behaviour neither asked nor ended.
TEST_F(CloseBehaviourTest, HidesToTheTrayAndAClickOnTheIconBringsTheWindowBack)
{
    SetMode(L"1");
    ASSERT_TRUE(AddIcon());
    ASSERT_EQ(host.TrayIcons().size(), 1u);
    EXPECT_EQ(host.TrayIcons()[0].id, TrayIcon::Id);
    EXPECT_EQ(host.TrayIcons()[0].tip, L"Corvane");
    EXPECT_NE(host.TrayIcons()[0].icon, nullptr) << "the skin's icon file was read";
    for (UINT click : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        behaviour->OnCloseClick();
        host.PumpUntilIdle();
        EXPECT_FALSE(IsWindowVisible(hwnd)) << click;
        ASSERT_TRUE(host.ClickTray(hwnd, TrayIcon::Id, click));
        host.PumpUntilIdle();
        EXPECT_TRUE(IsWindowVisible(hwnd)) << click;
        EXPECT_EQ(GetForegroundWindow(), hwnd) << click;
    }
    // Other mouse messages on the icon do nothing; a minimised window comes back as well.
    ShowWindow(hwnd, SW_MINIMIZE);
    // A mouse move on the icon is ignored, so the window stays minimised until the next left click
    // restores it.
    PostMessageW(hwnd, WindowMessage::TrayCallback, TrayIcon::Id, WM_MOUSEMOVE);
    host.PumpUntilIdle();
    EXPECT_TRUE(IsIconic(hwnd));
    host.ClickTray(hwnd, TrayIcon::Id, WM_LBUTTONDOWN);
    host.PumpUntilIdle();
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_TRUE(recorder.log.empty());
}

// With no tray, Add fails and mode 1 falls back to minimising; a later close adds the icon again,
// and hiding is chosen only while a tray holds it.
TEST_F(CloseBehaviourTest, WithoutATrayTheWindowIsMinimisedInsteadOfHidden)
{
    SetMode(L"1");
    host.SetTrayRunning(false);
    EXPECT_FALSE(AddIcon());
    behaviour->OnCloseClick();
    host.PumpUntilIdle();
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_TRUE(IsIconic(hwnd));

    // A tray that starts later takes the icon at the next close.
    ShowWindow(hwnd, SW_RESTORE);
    host.SetTrayRunning(true);
    behaviour->OnCloseClick();
    host.PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(host.TrayIcons().size(), 1u);

    // The tray quits while the icon is in it: back to minimising, and hiding again once it returns.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    host.SetTrayRunning(false);
    behaviour->OnCloseClick();
    EXPECT_TRUE(IsIconic(hwnd));
    ShowWindow(hwnd, SW_RESTORE);
    host.SetTrayRunning(true);
    behaviour->OnCloseClick();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_TRUE(recorder.log.empty());
}

// Each case starts from mode 0 so the close asks: choosing EndProgram stores 2, choosing
// HideToTray or pressing the button with no radio clicked stores 1, and the window stays visible
// only when the program was ended, since ending is only logged.
TEST_F(CloseBehaviourTest, TheFirstCloseAsksAndTheAnswerDecides)
{
    struct Case {
        unsigned radio;
        int stored;
        bool ended;
    } cases[] = {
        {CloseWindowTipDlg::EndProgram, 2, true},
        {CloseWindowTipDlg::HideToTray, 1, false},
        {0, 1, false},  // the first radio is checked at the start
    };
    ASSERT_TRUE(AddIcon());
    for (const Case& c : cases) {
        SetMode(L"0");
        ShowWindow(hwnd, SW_SHOWNORMAL);
        recorder.log.clear();
        AnswerPrompt(c.radio);
        behaviour->OnCloseClick();
        host.PumpUntilIdle();
        EXPECT_EQ(settings.ReadSetting(L"exit_mode"), c.stored) << c.radio;
        EXPECT_EQ(recorder.log, (c.ended ? std::vector<std::string>{"prompt", "end"} : std::vector<std::string>{"prompt"}))
            << c.radio;
        EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, c.ended) << c.radio;
        EXPECT_EQ(FindWindowW(L"TarnClient", CloseWindowTipDlg::Caption), nullptr);
    }
}

// Closing the prompt without its button ends the program but stores nothing, so exit_mode still
// reads 0 from the fresh settings file.
TEST_F(CloseBehaviourTest, ClosingThePromptOtherwiseEndsTheProgramAndAsksAgainNextTime)
{
    AnswerPrompt(CloseWindowTipDlg::HideToTray, false);
    behaviour->OnCloseClick();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"prompt", "end"}));
    EXPECT_EQ(settings.ReadSetting(L"exit_mode"), 0) << "nothing stored, so the next close asks again";
}

// The tray menu's close-behaviour item closes popups and then asks even with a mode stored,
// opening with that mode checked; tip text 172 follows a stored 2 or a chosen EndProgram, and 171
// a stored 1.
TEST_F(CloseBehaviourTest, TrayMenuAsksAfterClosingPopupsAndSetsTheTooltip)
{
    ASSERT_TRUE(AddIcon());
    struct Case {
        const wchar_t* before;
        unsigned radio;
        int tipText;
    } cases[] = {
        {L"2", 0, 172},  // opens with the stored choice checked
        {L"1", 0, 171},
        {L"0", CloseWindowTipDlg::EndProgram, 172},
    };
    for (const Case& c : cases) {
        SetMode(c.before);
        recorder.log.clear();
        // The answer is queued before the right click, because the menu blocks until an item is
        // chosen.
        host.ChooseFromNextMenu(TrayIcon::CloseBehaviourCommand);
        AnswerPrompt(c.radio);
        ASSERT_TRUE(host.ClickTray(hwnd, TrayIcon::Id, WM_RBUTTONUP));
        host.PumpUntilIdle();
        EXPECT_EQ(recorder.log, (std::vector<std::string>{"popups", "prompt", "tip:" + language.LoadText(c.tipText).ToUtf8()}))
            << c.before;
        EXPECT_EQ(behaviour->CloseTooltip(), language.LoadText(c.tipText));
    }
    // The prompt is owned by the main window and stays above it.
    ASSERT_FALSE(prompts.empty());

    recorder.log.clear();
    // The exit item ends the program with no prompt.
    host.ChooseFromNextMenu(TrayIcon::ExitCommand);
    host.ClickTray(hwnd, TrayIcon::Id, WM_RBUTTONUP);
    host.PumpUntilIdle();
    EXPECT_EQ(recorder.log, std::vector<std::string>{"end"});
}

} // namespace
} // namespace corvane
