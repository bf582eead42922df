#pragma once

#include "app/DeviceChangePoster.h"
#include "app/DeviceListRoutes.h"
#include "app/KeyboardViewAdapter.h"
#include "app/LightPageRoutes.h"
#include "app/MainWindowPages.h"
#include "app/MainWindowHost.h"
#include "app/ProgramCore.h"
#include "app/ProgramTexts.h"
#include "app/SettingsPageRoutes.h"
#include "app/ShellRoutes.h"
#include "app/TextsListener.h"
#include "app/WaitDlg.h"
#include "app/WorkerHost.h"
#include "device/ConnectionViews.h"
#include "tarnui/windows/MDialog.h"
#include "upgrade/UpgradeHost.h"
#include "upgrade/UpgradeView.h"
#include "vhid/VirtualHidHost.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace corvane {

class KeyPageRoutes;
class MacroPageRoutes;
class MainWindowShell;
class ProgramServices;

// The one main window: owns the program's core, builds the five pages, routes the controls'
// notifications and the window messages to the features, and runs the start-up and shutdown
// sequences around its modal loop.
class KeyboardDlg : public TarnUI::MDialog,
                    public WorkerHost,
                    public VirtualHidHost,
                    public UpgradeHost,
                    public UpgradeView,
                    public CatalogueSink,
                    public ConnectionPageView,
                    public LayoutPageView,
                    public DeviceTaskState,
                    public ResetPages,
                    public TextsListener {
public:
    static constexpr int Width = 1280;
    static constexpr int Height = 720;
    // Posted to itself: a worker's task ended (wParam its token), calls handed to this thread.
    static constexpr unsigned TaskDoneMessage = tarn::WM_USER + 700;
    static constexpr unsigned RunCallsMessage = tarn::WM_USER + 701;

    KeyboardDlg(ProcessContext& context, ProgramServices& services, MainWindowShell* shell = nullptr);
    ~KeyboardDlg() override;

    // Creates the window (which runs the start-up sequence) centred on the screen; null when it
    // could not be made or start-up ended the program.
    tarn::HWND CreateMainWindow();
    // The modal loop, then Shutdown unless the program was ended; the process's exit code.
    int Run();

    // Worker work from the interface thread; the second shows the wait dialog until it is done.
    void QueueTask(int code);
    void QueueTaskWithWait(int code);
    // The tray's exit item and message 1691 with 610: the virtual device released, the tray
    // icon gone, every thread stopped and the window closed; exit code 0.
    void ExitNow();
    // The teardown when the loop ended otherwise: every thread joined, the window destroyed.
    virtual void Shutdown();

    ProgramCore& Core() { return *m_core; }
    // The custom key and macro pages' routes; null before the window's controls exist.
    KeyPageRoutes* KeyPage() { return m_keyPage.get(); }
    MacroPageRoutes* MacroPageOf() { return m_macroPage.get(); }
    int CurrentPage() const { return m_currentPage.load(); }
    int ExitCode() const { return m_exitCode; }
    bool Ended() const { return m_ended; }
    tarn::CString Text(int number) const { return m_texts.Text(number); }
    // Without a worker thread (tests): one pass of the worker on this thread.
    void WorkerPass() { m_core->WorkerPass(); }
    // The wait dialog shown now, or null.
    WaitDlg* CurrentWaitDialog() const { return m_wait.get(); }
    int ShowMessageBox(const tarn::CString& text, const tarn::CString& title, int type);

    // MDialog
    int OnInitDialog() override;
    void InitUI(TarnUI::CRect client) override;
    void UISize(TarnUI::CRect client) override;
    tarn::LRESULT OnWindowMessage(unsigned msg, tarn::WPARAM wparam, tarn::LPARAM lparam) override;
    tarn::LRESULT OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam) override;
    tarn::LRESULT OnLButtonDown(unsigned flags, TarnUI::CPoint point) override;

    // WorkerHost (worker thread)
    bool KeyboardPresent() override;
    bool KeyboardConnected() override;
    void EnableMainWindow(bool enable) override;
    void PostTaskDone(uint64_t token) override;
    void IdlePass() override;
    bool WantsFrames() override;
    void PlayMacro(int macro) override;

    // VirtualHidHost
    void QueueMacro(int32_t macro_id) override;
    void PostOtherData(int32_t macro_value) override;
    void ShowInstallDriverError() override;

    // UpgradeHost, UpgradeView
    void QueueProgramInstall() override { QueueTask(TaskCode::ProgramUpdate); }
    void QueueFirmwareTool() override { QueueTask(TaskCode::FirmwareUpdate); }
    [[nodiscard]] bool StartProgram(const std::filesystem::path& program) override;
    void EndProcess() override;
    void SetUpgradeStatus(int control, int status) override;
    int ShowMessage(int text, int title, int type) override;

    // CatalogueSink
    void AddDevice(const tarn::CString& name, int image, int state, int device_type, bool known) override;
    void AddModel(int, int, const tarn::CString&, int, int, const tarn::CString&) override {}
    void SetVersionText(const tarn::CString& text) override;
    void SetCopyrightText(const tarn::CString& text) override;

    // ConnectionPageView
    void ClosePopups() override;
    void ShowConnectionText(bool connected) override;
    void RefreshPageSet() override;
    void SelectTab(int position) override;
    void ShowTabBar(bool visible) override;
    void ShowSidebar(bool visible) override;
    void ShowPageAreas(bool visible) override;
    void ShowKeyPageHeader() override;
    void ClearPageHeader() override;
    void RepaintSidebarAndTabBar() override;

    // LayoutPageView
    void SetTabItemVisible(int position, bool visible) override;
    void SetSliderMaximum(int control, int maximum) override;
    void ShowFirmwareButton(bool visible) override;

    // DeviceTaskState (worker thread)
    int ConnectionMode() override;
    int CurrentProfile() override;
    int CurrentFnLayer() override { return 0; }
    int CurrentLightMode() override;
    int ColourSlot() override;
    tarn::CString ServerFirmwareVersion() override;

    // Every text of the window from the language file again: a language change, message 2022.
    void ApplyAllTexts() override;

    // ResetPages (worker thread)
    void ReloadMacroList() override;
    void ReloadProfileList() override;
    void ReloadLightPage() override;

private:
    // Runs fn on the interface thread: at once when called there, else queued and posted.
    void RunOnUi(std::function<void()> fn);
    void RunQueuedCalls();
    // The same, waiting for the answer; `fallback` when the program stops meanwhile.
    int AskOnUi(const std::function<int()>& fn, int fallback);
    bool OnUiThread() const;
    void OnTaskDone(uint64_t token);
    void ShowWaitDialog(uint64_t token);
    void OnTabChanged(int position);
    // The page title and icon of a tab position; none for home.
    void ShowPageHeader(int position);
    void OnKeyboardChosen();
    void OnDeviceChange(tarn::WPARAM event, tarn::LPARAM lparam);
    // The page containers and the controls on them; null until their class exists.
    TarnUI::MControl* Control(unsigned id) { return GetControl(id); }
    void SetControlText(unsigned id, const tarn::CString& text);
    void SetControlVisible(unsigned id, bool visible);
    void MakeCore();
    // The key and macro pages' controllers over their controls (KeyboardDlgKeyPages.cpp).
    void MakeKeyAndMacroPages();
    // Task 5's part for them, on this thread: feature flag 1 the profile list and key table,
    // flag 2 the macro list.
    void LoadKeyAndMacroPages();
    bool RouteKeyAndMacroPages(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam);
    // Task 5 on the interface thread: the pages the layout's feature flags enable.
    void LoadPages();
    void StopEverything();
    void EndLoop(int exitCode);

    ProcessContext& m_context;
    ProgramServices& m_services;
    MainWindowShell* m_shell;
    ProgramTexts m_texts;
    MainWindowPages m_pages{*this, [this](int number) { return Text(number); }};
    ShellRoutes m_shellRoutes{*this, m_context, [this](std::function<void()> fn) { RunOnUi(std::move(fn)); }};
    std::vector<std::unique_ptr<KeyboardViewAdapter>> m_keyboards;
    DeviceListRoutes m_deviceList{*this, [this](std::function<void()> fn) { RunOnUi(std::move(fn)); }};
    std::unique_ptr<ProgramCore> m_core;
    std::unique_ptr<SettingsPageRoutes> m_settingsPage;
    std::unique_ptr<KeyPageRoutes> m_keyPage;
    std::unique_ptr<MacroPageRoutes> m_macroPage;
    std::unique_ptr<LightPageRoutes> m_lighting;
    std::unique_ptr<DeviceChangePoster> m_deviceChanges;
    tarn::DWORD m_uiThread = 0;

    std::mutex m_callsLock;
    std::condition_variable m_callsDone;
    std::deque<std::function<void()>> m_calls;

    std::unique_ptr<WaitDlg> m_wait;
    uint64_t m_waitToken = 0;
    std::set<uint64_t> m_doneTokens;

    std::atomic<int> m_currentPage{0};
    std::atomic<int> m_profile{1};
    int m_exitCode = 1;
    bool m_ended = false;
    bool m_shutDown = false;
    tarn::CString m_website;
};

} // namespace corvane
