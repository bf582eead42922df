/*
 * Runs the main window. OnInitDialog builds the program core and the pages, then opens the virtual
 * HID device, ending the window if that fails. It then publishes the instance window, starts
 * hot-plug watching and the worker, and queues the first tasks. Other threads reach the window
 * through RunOnUi, which runs a call at once on the interface thread or queues it and posts
 * RunCallsMessage. AskOnUi does the same but also waits for an answer until the core stops. A task
 * queued with a wait shows a wait dialog matched to its token. Ending starts in ExitNow, which
 * posts EndMessage; EndLoop and Shutdown then stop threads, close pop-ups and destroy the window.
 */
#include "app/KeyboardDlg.h"

#include "app/CUIMessageBox.h"
#include "app/KeyPageRoutes.h"
#include "app/MacroPageRoutes.h"
#include "app/MainWindowIds.h"
#include "app/MainWindowShell.h"
#include "app/ProgramServices.h"
#include "app/SkinPictures.h"
#include "app/TaskCodes.h"
#include "app/WindowMessages.h"
#include "device/Family.h"
#include "keys/ProcessLauncher.h"
#include "platform/ProcessSpawn.h"
#include "tarnui/controls/CArea.h"
#include "tarnui/controls/CImageButton.h"
#include "tarnui/controls/MPicture.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/MSlider.h"
#include "tarnui/controls/MTabCtrl.h"
#include "tarnui/controls/MText.h"
#include "tarnui/core/Notification.h"
#include "tarnui/keyboard/KeyboardCtrl.h"
#include "tarnui/platform/InstanceWindow.h"
#include "tarnui/platform/WinUser.h"

#include <chrono>
#include <cstdio>

namespace corvane {

using TarnUI::CRect;
using TarnUI::MControl;

namespace {

using TarnUI::Notify::Click;
using TarnUI::Notify::Press;
constexpr unsigned Centre = 1;
constexpr unsigned VCentre = 4;
constexpr tarn::DWORD MainStyle = tarn::WS_POPUP | tarn::WS_VISIBLE | tarn::WS_CLIPSIBLINGS | tarn::WS_CLIPCHILDREN;
// WM_COMMAND wparam values that OnWindowMessage treats as exit and as asking for the close
// behaviour.
constexpr tarn::WPARAM ExitCommand = 100;
constexpr tarn::WPARAM CloseBehaviourCommand = 200;
constexpr unsigned EndMessage = tarn::WM_USER + 702;

} // namespace

// context.language must be set, since m_texts is built from it.
KeyboardDlg::KeyboardDlg(ProcessContext& context, ProgramServices& services, MainWindowShell* shell)
    : m_context(context), m_services(services), m_shell(shell), m_texts(*context.language)
{
}

void KeyboardDlg::MakeCore()
{
    // The keyboard views exist once InitUI has run; the layout loads into them.
    Layout::Views views;
    // Each keyboard control found by id is wrapped in an adapter owned by m_keyboards, so the view
    // keeps a stable address for the layout. A missing control leaves that view null.
    const auto adapt = [this](unsigned id) -> KeyboardViewAdapter* {
        auto* view = dynamic_cast<TarnUI::KeyboardCtrl*>(GetControl(id));
        if (!view)
            return nullptr;
        return m_keyboards.emplace_back(std::make_unique<KeyboardViewAdapter>(*view)).get();
    };
    views.custom_keys = adapt(MainId::KeyView);
    views.lighting = adapt(MainId::LightView);
    views.settings = adapt(MainId::SettingsKeyboard);
    // The core is built before the settings, key, macro and lighting pages that follow, and this
    // window serves as most of its views.
    m_core = std::make_unique<ProgramCore>(
        m_services, m_context.programDir, m_context.dataFolder,
        ProgramCore::Views{*this, m_deviceList, *this, *this, views, *this, *this, *this, *this, *this, *this});
    m_settingsPage = std::make_unique<SettingsPageRoutes>(*this, m_texts.Current());
    MakeKeyAndMacroPages();
    if (auto* lightView = dynamic_cast<TarnUI::KeyboardCtrl*>(GetControl(MainId::LightView))) {
        m_lighting = std::make_unique<LightPageRoutes>(
            LightPageRoutes::Window{*this, *lightView, *m_core, m_texts, [this](int number) { return Text(number); },
                                    [this](int code, bool wait) { wait ? QueueTaskWithWait(code) : QueueTask(code); }},
            m_services.LightingSources());
        m_core->SetAfterFirstConnection([this] { m_lighting->StartPicture(); });
    }
    // The page loader can be called off the interface thread. AskOnUi runs LoadPages there and
    // holds the caller until it returns or the core stops.
    m_core->SetPageLoader([this] {
        AskOnUi([this] {
            LoadPages();
            return 0;
        }, 0);
    });
}

void KeyboardDlg::LoadPages()
{
    LoadKeyAndMacroPages();
    // The lighting page loads only when the layout's flags include lighting and the page was made.
    if ((m_core->GetLayout().FeatureFlags() & FeatureLighting) != 0 && m_lighting)
        m_lighting->LoadPage();
}

KeyboardDlg::~KeyboardDlg()
{
    // Run normally shuts down already; m_shutDown keeps Shutdown from running twice.
    if (!m_shutDown)
        Shutdown();
}

tarn::HWND KeyboardDlg::CreateMainWindow()
{
    const tarn::HWND hwnd = Create(nullptr, m_context.deviceName.GetString(), MainStyle, 0, CRect(0, 0, Width, Height));
    if (!hwnd)
        return nullptr;
    // m_ended can already be set here, because OnInitDialog sets it when the virtual HID device
    // does not open. The window is then shut down and null returned.
    if (m_ended) {
        Shutdown();
        return nullptr;
    }
    CenterWindow();
    return hwnd;
}

int KeyboardDlg::Run()
{
    // ShowModal runs the message loop and is skipped when there is no window or it already ended.
    // Shutdown runs afterwards unless it has run before.
    if (GetSafeHwnd() && !m_ended)
        ShowModal(tarn::SW_SHOW);
    if (!m_shutDown)
        Shutdown();
    return m_exitCode;
}

int KeyboardDlg::OnInitDialog()
{
    // Recorded first, because OnUiThread compares against it and treats 0, the value before this
    // point, as the interface thread.
    m_uiThread = tarn::GetCurrentThreadId();
    MDialog::OnInitDialog();
    // The window keeps its size, so no later size change would lay the controls out.
    Relayout();
    MakeCore();
    EnableWndDrag(1);

    // Without the virtual HID device the window marks itself ended with exit code 0. It leaves
    // before the tray icon, hot-plug watching and the worker start.
    if (!m_core->Vhid().OpenVirtualHid()) {
        m_ended = true;
        m_exitCode = 0;
        return 1;
    }
    if (m_lighting)
        m_lighting->StartCapture();
    // The window is the running instance's: a second start finds it by the device name.
    tarn::PublishInstanceWindow(GetSafeHwnd(), m_context.deviceName.GetString());
    if (m_shell)
        m_shell->AddTrayIcon(*this);
    SetIcon(107);

    // The catalogue is read before hot-plug watching starts and before the worker's first
    // connection task is queued.
    m_core->ReadCatalogue();
    m_deviceChanges = std::make_unique<DeviceChangePoster>(GetSafeHwnd());
    m_services.StartHotplug(*m_deviceChanges);

    SetMTimer(10);
    m_core->StartWorker();
    QueueTask(TaskCode::ProgramVersion);
    QueueTask(TaskCode::FirstConnection);
    return 1;
}

void KeyboardDlg::InitUI(CRect)
{
    m_pages.Build(m_shell ? m_shell->CloseTooltipText() : TextNumber::CloseExits, m_texts.Current().Current(),
                  m_shellRoutes.AutostartOn());
}

void KeyboardDlg::UISize(CRect client)
{
    m_pages.Layout(client);
}

tarn::LRESULT KeyboardDlg::OnWindowMessage(unsigned msg, tarn::WPARAM wparam, tarn::LPARAM lparam)
{
    switch (msg) {
    case tarn::WM_COMMAND:
        if (wparam == ExitCommand) {
            ExitNow();
            return 0;
        }
        if (wparam == CloseBehaviourCommand) {
            if (m_shell)
                m_shell->AskCloseBehaviour();
            return 0;
        }
        break;
    case tarn::WM_PAINT: {
        // The library paints first; the shell routes act after the frame is drawn, and the
        // library's result is returned.
        const tarn::LRESULT painted = MDialog::OnWindowMessage(msg, wparam, lparam);
        m_shellRoutes.AfterPaint();
        return painted;
    }
    case WindowMessage::TrayCallback:
        if (m_shell)
            m_shell->OnTrayCallback(lparam);
        return 0;
    case WindowMessage::ExitRequest:
        // Only the expected code in wparam ends the program; any other exit request is ignored.
        if (wparam == WindowMessage::ExitRequestCode)
            ExitNow();
        return 0;
    case WindowMessage::ApplyTextsAgain:
        // break rather than return, so the library also sees this message.
        ApplyAllTexts();
        break;
    case WindowMessage::RunKeyAction:
    case WindowMessage::KeyMenuCommand:
    case WindowMessage::MacroMenuCommand:
        RouteKeyAndMacroPages(msg, 0, wparam, lparam);
        return 0;
    case tarn::WM_DEVICECHANGE:
        OnDeviceChange(wparam, lparam);
        // Returning TRUE grants any WM_DEVICECHANGE query that comes through here.
        return 1;
    case TaskDoneMessage:
        OnTaskDone(static_cast<uint64_t>(wparam));
        return 0;
    case RunCallsMessage:
        RunQueuedCalls();
        return 0;
    case EndMessage:
        EndLoop(m_exitCode);
        return 0;
    default:
        break;
    }
    return MDialog::OnWindowMessage(msg, wparam, lparam);
}

tarn::LRESULT KeyboardDlg::OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam)
{
    using namespace MainId;
    // The settings page sees every notification first; when it claims one, the switch below is
    // skipped.
    if (m_settingsPage && m_settingsPage->OnMessage(id, code))
        return 0;
    switch (id) {
    case CloseButton:
        if (code == Click) {
            if (m_shell)
                m_shell->OnCloseButton();
            else
                ExitNow();
        }
        break;
    case MinimiseButton:
        if (code == Click)
            OnMinimize();
        break;
    case WebsiteButton:
        // The site opens only once SetCopyrightText has supplied an address.
        if (code == Click && !m_website.IsEmpty())
            ProcessLauncher().OpenAddress(m_website);
        break;
    case TabBar:
        if (code == Click)
            OnTabChanged(static_cast<int>(wparam));
        break;
    case DeviceList:
        if (code == Press)
            OnKeyboardChosen();
        break;
    case AutostartCheck:
        if (code == Click)
            m_shellRoutes.OnAutostartClick();
        break;
    default:
        // Ids not claimed here go to the key and macro pages first, then to the lighting page.
        if (!RouteKeyAndMacroPages(id, code, wparam, lparam) && m_lighting)
            m_lighting->OnNotify(id, code);
        break;
    }
    return 0;
}

tarn::LRESULT KeyboardDlg::OnLButtonDown(unsigned, TarnUI::CPoint)
{
    // The library moves the window on a press no control took.
    return 0;
}

// --- worker hand-over ---------------------------------------------------------------------------

void KeyboardDlg::QueueTask(int code)
{
    m_core->QueueTask(code);
}

void KeyboardDlg::QueueTaskWithWait(int code)
{
    // Queuing first gives the token. The task may end before the dialog appears, which
    // ShowWaitDialog handles through m_doneTokens.
    ShowWaitDialog(m_core->QueueTaskWithWait(code));
}

void KeyboardDlg::ShowWaitDialog(uint64_t token)
{
    // Only one wait dialog exists at a time: an earlier one is destroyed and its token replaced.
    if (m_wait) {
        m_wait->DestroyWindow();
        m_wait.reset();
    }
    m_wait = std::make_unique<WaitDlg>();
    m_waitToken = token;
    // When the dialog cannot be created there is no wait. The task's later done token equals
    // m_waitToken, so OnTaskDone neither closes anything nor stores it.
    if (!m_wait->CreateOver(*this))
        return;
    // The task may have ended before the dialog existed.
    if (m_doneTokens.erase(token) != 0)
        m_wait->DoOK();
    m_wait->ShowModal(tarn::SW_SHOW);
}

void KeyboardDlg::OnTaskDone(uint64_t token)
{
    // A token matching the open wait dialog closes it. Tokens newer than m_waitToken with no
    // dialog yet are kept for ShowWaitDialog, and older or equal ones are dropped. Example: with
    // m_waitToken 4 and no dialog, a done 5 is kept and a done 3 dropped.
    if (m_wait && m_waitToken == token && m_wait->GetSafeHwnd()) {
        m_wait->DoOK();
        return;
    }
    if (token > m_waitToken)
        m_doneTokens.insert(token);
}

bool KeyboardDlg::KeyboardPresent()
{
    return m_core->Connection().Present();
}

bool KeyboardDlg::KeyboardConnected()
{
    return m_core->Connection().Connected();
}

void KeyboardDlg::EnableMainWindow(bool enable)
{
    // Going through RunOnUi lets the worker call this.
    RunOnUi([this, enable] { EnableWindow(enable ? 1 : 0); });
}

void KeyboardDlg::PostTaskDone(uint64_t token)
{
    // On the interface thread the token is handled at once; from another thread it travels in the
    // wparam of TaskDoneMessage.
    if (OnUiThread())
        OnTaskDone(token);
    else
        PostMessageW(TaskDoneMessage, static_cast<tarn::WPARAM>(token), 0);
}

void KeyboardDlg::IdlePass()
{
    if (m_lighting)
        m_lighting->IdlePass();
}

bool KeyboardDlg::WantsFrames()
{
    // Frames are wanted only while a lighting page exists and its live view asks for them.
    return m_lighting && m_lighting->Live().WantsFrames();
}

void KeyboardDlg::PlayMacro(int macro)
{
    // The test handed to playback answers true once the core is stopping.
    m_core->Vhid().PlayMacro(macro, [this] { return m_core->Stopping(); });
}

// --- calls handed to the interface thread --------------------------------------------------------

bool KeyboardDlg::OnUiThread() const
{
    // m_uiThread stays 0 until OnInitDialog records it, so before then every thread counts as the
    // interface thread and calls run directly.
    return m_uiThread == 0 || tarn::GetCurrentThreadId() == m_uiThread;
}

void KeyboardDlg::RunOnUi(std::function<void()> fn)
{
    if (OnUiThread()) {
        fn();
        return;
    }
    {
        // The lock guards only the queue; the call itself runs later on the interface thread.
        std::lock_guard lock(m_callsLock);
        m_calls.push_back(std::move(fn));
    }
    // One message is posted per queued call, but RunQueuedCalls drains the whole queue, so later
    // messages may find it empty.
    PostMessageW(RunCallsMessage);
}

void KeyboardDlg::RunQueuedCalls()
{
    // Each call is taken out under the lock and run outside it, so a call can queue further calls
    // without blocking on the lock. The loop runs until the queue is empty, newly queued calls
    // included.
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard lock(m_callsLock);
            if (m_calls.empty())
                return;
            fn = std::move(m_calls.front());
            m_calls.pop_front();
        }
        fn();
    }
}

int KeyboardDlg::AskOnUi(const std::function<int()>& fn, int fallback)
{
    if (OnUiThread())
        return fn();
    struct Answer {
        std::mutex lock;
        std::condition_variable ready;
        bool done = false;
        int value = 0;
    };
    // Both sides hold the answer through a shared_ptr, so if the caller gives up at stop, the
    // queued call still writes into storage that exists.
    auto answer = std::make_shared<Answer>();
    RunOnUi([answer, fn] {
        const int value = fn();
        std::lock_guard lock(answer->lock);
        answer->value = value;
        answer->done = true;
        answer->ready.notify_all();
    });
    std::unique_lock lock(answer->lock);
    // The wait runs in 50 ms steps so the stopping flag is checked. Once the core stops, fallback
    // is returned even if the call never ran.
    while (!answer->done) {
        if (m_core->Stopping())
            return fallback;
        answer->ready.wait_for(lock, std::chrono::milliseconds(50));
    }
    return answer->value;
}

// --- ending -------------------------------------------------------------------------------------

void KeyboardDlg::ExitNow()
{
    // The virtual HID device and the tray icon go at once; everything else waits for EndMessage.
    if (m_core)
        m_core->Vhid().Shutdown();
    if (m_shell)
        m_shell->RemoveTrayIcon();
    m_exitCode = 0;
    m_ended = true;
    // Out of whatever handler called us: the window goes at the top of the message loop.
    PostMessageW(EndMessage);
}

void KeyboardDlg::EndLoop(int exitCode)
{
    m_exitCode = exitCode;
    m_ended = true;
    // Threads stop before the pop-ups close and the windows are destroyed.
    StopEverything();
    ClosePopups();
    if (m_wait && m_wait->GetSafeHwnd())
        m_wait->DestroyWindow();
    DestroyWindow();
    // Lets a modal loop waiting for its next message see that the window went.
    tarn::PostThreadMessageW(tarn::GetCurrentThreadId(), tarn::WM_NULL, 0, 0);
}

void KeyboardDlg::StopEverything()
{
    // Without a core nothing was started, so there is nothing to stop.
    if (!m_core)
        return;
    if (m_lighting)
        m_lighting->Stop();
    m_core->StopThreads();
    // Calls the stopped threads queued run here, so none is left waiting in m_calls.
    RunQueuedCalls();
}

void KeyboardDlg::Shutdown()
{
    m_shutDown = true;
    StopEverything();
    if (m_shell)
        m_shell->RemoveTrayIcon();
    if (m_core)
        m_core->GetCatalogue().Clear();
    if (m_wait) {
        m_wait->DestroyWindow();
        m_wait.reset();
    }
    DestroyWindow();
}

// --- message boxes ------------------------------------------------------------------------------

int KeyboardDlg::ShowMessageBox(const tarn::CString& text, const tarn::CString& title, int type)
{
    return corvane::ShowMessage(text, GetSafeHwnd(), title, type, [this](int number) { return Text(number); });
}

void KeyboardDlg::ShowInstallDriverError()
{
    std::fprintf(stderr, "corvane: the virtual keyboard's driver is not installed or not running\n");
    ShowMessageBox(L"InstallDriver Error!", L"Install Driver", CUIMessageBox::OneButton);
}

int KeyboardDlg::ShowMessage(int text, int title, int type)
{
    // From another thread the box opens on the interface thread while the caller waits. If the
    // core stops first, the answer is AnswerNo.
    return AskOnUi([this, text, title, type] { return ShowMessageBox(Text(text), Text(title), type); }, AnswerNo);
}

// --- updates ------------------------------------------------------------------------------------

bool KeyboardDlg::StartProgram(const std::filesystem::path& program)
{
    return ProcessSpawn::Detached({program.string()});
}

void KeyboardDlg::EndProcess()
{
    // Exit goes through the message queue with the code OnWindowMessage checks, so the caller need
    // not be on the interface thread.
    PostMessageW(WindowMessage::ExitRequest, WindowMessage::ExitRequestCode, 0);
}

void KeyboardDlg::SetUpgradeStatus(int control, int status)
{
    // m_settingsPage must exist when the queued call runs.
    RunOnUi([this, control, status] { m_settingsPage->SetUpgradeStatus(control, status); });
}

// --- virtual input ------------------------------------------------------------------------------

void KeyboardDlg::QueueMacro(int32_t macro_id)
{
    m_core->QueueMacro(macro_id);
}

void KeyboardDlg::PostOtherData(int32_t macro_value)
{
    // The value rides in lparam to the routing of the key and macro pages.
    PostMessageW(WindowMessage::RunKeyAction, 0, macro_value);
}

// --- catalogue and connection -------------------------------------------------------------------

void KeyboardDlg::AddDevice(const tarn::CString& name, int image, int state, int device_type, bool known)
{
    m_deviceList.AddDevice(name, image, state, device_type, known);
}

void KeyboardDlg::SetVersionText(const tarn::CString& text)
{
    SetControlText(MainId::Version, text);
}

void KeyboardDlg::SetCopyrightText(const tarn::CString& text)
{
    SetControlText(MainId::Copyright, text);
    m_website = m_core->GetCatalogue().Website();
}

void KeyboardDlg::OnDeviceChange(tarn::WPARAM event, tarn::LPARAM lparam)
{
    if (!m_deviceChanges)
        return;
    // Take answers the record for this message's lparam; only device-interface records reach the
    // connection.
    const auto record = m_deviceChanges->Take(lparam);
    if (record && record->device_type == DeviceInterfaceRecord::DeviceInterfaceType)
        m_core->Connection().OnDeviceChange(static_cast<unsigned>(event), record->name);
}

void KeyboardDlg::ClosePopups()
{
    RunOnUi([] {
        // Only the window with the third caption gets wparam 2 in its WM_CLOSE. The comparison is
        // by pointer, which holds because caption points into Closed itself.
        static constexpr const wchar_t* Closed[] = {L"CloseWindowTipDlg", L"CustomKeyDlg", L"MessageBox", L"WaitDlg",
                                                    L"Menu Window"};
        for (const wchar_t* caption : Closed) {
            if (const tarn::HWND hwnd = tarn::FindWindowW(L"TarnClient", caption))
                tarn::PostMessageW(hwnd, tarn::WM_CLOSE, caption == Closed[2] ? 2 : 0, 0);
        }
        // These two windows are hidden rather than closed.
        for (const wchar_t* caption : {L"KeyboardTip Window", L"ComboWnd"}) {
            if (const tarn::HWND hwnd = tarn::FindWindowW(L"TarnClient", caption))
                tarn::ShowWindow(hwnd, tarn::SW_HIDE);
        }
    });
}

void KeyboardDlg::ShowConnectionText(bool connected)
{
    // The shell routes hear of the scan before the text changes, and a present keyboard counts as
    // found even when not connected.
    m_shellRoutes.AfterScan(connected || KeyboardPresent());
    RunOnUi([this, connected] {
        SetControlText(MainId::ConnectionText, Text(connected ? TextNumber::Connected : TextNumber::NotConnected));
    });
}

void KeyboardDlg::RefreshPageSet()
{
    RunOnUi([this] {
        const int type = m_core->GetLayout().DeviceType();
        // Device types of 300 and above leave the tabs as they are.
        if (type >= 300)
            return;
        for (int position = MainTab::CustomKeys; position <= MainTab::Settings; ++position)
            SetTabItemVisible(position, true);
        if (IsFamilyB(type)) {
            // Family B models get a fixed set of feature flags and a visible factory reset button.
            m_core->GetLayout().SetFeatureFlags(0x47);
            SetControlVisible(MainId::FactoryResetButton, true);
        }
        SelectTab(MainTab::CustomKeys);
    });
}

void KeyboardDlg::SelectTab(int position)
{
    RunOnUi([this, position] {
        if (TarnUI::MTabCtrl* tabs = m_pages.TabBar())
            tabs->SetSelectItem(position);
        // The page change runs here even when the tab bar is missing.
        OnTabChanged(position);
    });
}

void KeyboardDlg::ShowTabBar(bool visible)
{
    RunOnUi([this, visible] {
        SetControlVisible(MainId::TabBar, visible);
        // The battery and link pictures go with the tab bar: they must not outlive the link.
        if (!visible) {
            SetControlVisible(MainId::Battery, false);
            SetControlVisible(MainId::LinkPicture, false);
        }
    });
}

void KeyboardDlg::ShowSidebar(bool visible)
{
    RunOnUi([this, visible] { SetControlVisible(MainId::Sidebar, visible); });
}

void KeyboardDlg::ShowPageAreas(bool visible)
{
    RunOnUi([this, visible] {
        SetControlVisible(MainId::Backdrop, visible);
        SetControlVisible(MainId::Battery, visible);
        SetControlVisible(MainId::LinkPicture, visible);
        // The link picture is chosen again for the current connection mode each time the areas are
        // shown.
        m_deviceList.ShowLinkPicture(ConnectionMode());
    });
}

void KeyboardDlg::ShowKeyPageHeader()
{
    RunOnUi([this] { ShowPageHeader(MainTab::CustomKeys); });
}

void KeyboardDlg::ClearPageHeader()
{
    RunOnUi([this] { ShowPageHeader(MainTab::Home); });
}

void KeyboardDlg::RepaintSidebarAndTabBar()
{
    RunOnUi([this] {
        for (unsigned id : {MainId::Sidebar, MainId::TabBar}) {
            if (MControl* control = GetControl(id))
                control->UpdateControl(1);
        }
    });
}

void KeyboardDlg::ShowPageHeader(int position)
{
    const MainWindowPages::Tab& tab = MainWindowPages::Tabs[position];
    // A tab without a page icon gets an empty title and a hidden icon.
    SetControlText(MainId::PageTitle, tab.pageIcon ? Text(tab.title) : tarn::CString());
    if (auto* icon = dynamic_cast<TarnUI::MControlFont*>(GetControl(MainId::PageIcon))) {
        if (tab.pageIcon)
            icon->SetImage(tab.pageIcon, 1);
        icon->SetVisible(tab.pageIcon ? 1 : 0);
    }
}

void KeyboardDlg::OnTabChanged(int position)
{
    // Positions outside Home to Settings are ignored.
    if (position < MainTab::Home || position > MainTab::Settings)
        return;
    // Going home hides the tab bar and sidebar; OnKeyboardChosen shows them again.
    if (position == MainTab::Home) {
        SetControlVisible(MainId::TabBar, false);
        SetControlVisible(MainId::Sidebar, false);
    }
    SetControlVisible(MainId::HomePage, position == MainTab::Home);
    ShowPageHeader(position);
    m_currentPage = position;
    if (m_lighting)
        m_lighting->OnPageShown(position == MainTab::Lighting);
}

void KeyboardDlg::OnKeyboardChosen()
{
    SetControlVisible(MainId::TabBar, true);
    SetControlVisible(MainId::Sidebar, true);
    SetControlVisible(MainId::Backdrop, true);
    const int current = m_core->GetLayout().DeviceType();
    const int mode = ConnectionMode();
    // Family B keyboards in mode 1 or 2 open on Lighting, all others on Custom keys. Example: a
    // family B keyboard in mode 2 opens Lighting, while the same keyboard in mode 0 opens Custom
    // keys.
    SelectTab(IsFamilyB(current) && (mode == 1 || mode == 2) ? MainTab::Lighting : MainTab::CustomKeys);
    const int chosen = m_deviceList.ChosenDeviceType();
    // A task is queued only when a connected entry other than the current device type was pressed.
    if (chosen == 0 || chosen == current)
        return;
    QueueTask(TaskCode::KeyboardChosen);
}

void KeyboardDlg::ApplyAllTexts()
{
    if (auto* close = GetControl(MainId::CloseButton))
        close->SetTooltip(Text(m_shell ? m_shell->CloseTooltipText() : TextNumber::CloseExits).GetString());
    if (auto* minimise = GetControl(MainId::MinimiseButton))
        minimise->SetTooltip(Text(TextNumber::Minimise).GetString());
    if (auto* website = GetControl(MainId::WebsiteButton))
        website->SetTooltip(Text(TextNumber::Website).GetString());
    if (TarnUI::MTabCtrl* tabs = m_pages.TabBar()) {
        // Five tab titles, read from MainWindowPages::Tabs by position.
        for (int position = 0; position < 5; ++position)
            tabs->SetItemText(position, Text(MainWindowPages::Tabs[position].title));
    }
    ShowPageHeader(m_currentPage);
    // Presence decides the text here, while ShowConnectionText goes by its connected argument.
    SetControlText(MainId::ConnectionText, Text(KeyboardPresent() ? TextNumber::Connected : TextNumber::NotConnected));
    m_pages.ApplyTexts();
    if (m_keyPage)
        m_keyPage->ApplyTexts();
    if (m_macroPage)
        m_macroPage->ApplyTexts();
    if (m_lighting)
        m_lighting->ApplyTexts();
}

// --- layout -------------------------------------------------------------------------------------

void KeyboardDlg::SetTabItemVisible(int position, bool visible)
{
    RunOnUi([this, position, visible] {
        if (TarnUI::MTabCtrl* tabs = m_pages.TabBar())
            tabs->SetItemVisible(position, visible ? 1 : 0);
        // The settings tab is placed again after every visibility change.
        m_pages.PlaceSettingsTab();
    });
}

void KeyboardDlg::SetSliderMaximum(int control, int maximum)
{
    if (auto* slider = dynamic_cast<TarnUI::MSlider*>(GetControl(static_cast<unsigned>(control))))
        slider->SetMaxProgress(maximum);
}

void KeyboardDlg::ShowFirmwareButton(bool visible)
{
    RunOnUi([this, visible] { SetControlVisible(MainId::FirmwareUpdateButton, visible); });
}

// --- what the worker's tasks read ---------------------------------------------------------------

int KeyboardDlg::ConnectionMode()
{
    return m_core->Connection().ConnectionMode();
}

int KeyboardDlg::CurrentProfile()
{
    // Before the key page exists, the value held in m_profile is answered.
    return m_keyPage ? m_keyPage->CurrentProfile() : m_profile.load();
}

int KeyboardDlg::CurrentLightMode()
{
    return m_lighting ? m_lighting->CurrentLightMode() : 0;
}

int KeyboardDlg::ColourSlot()
{
    return m_lighting ? m_lighting->ColourSlot() : 0;
}

tarn::CString KeyboardDlg::ServerFirmwareVersion()
{
    return m_core->Updates().NewestFirmwareVersion();
}

void KeyboardDlg::ReloadMacroList()
{
    // The reload runs on the interface thread while the calling thread waits. ResetKeyboard calls
    // these three reloads in turn.
    AskOnUi([this] {
        if (m_macroPage)
            m_macroPage->Load();
        return 0;
    }, 0);
}

void KeyboardDlg::ReloadProfileList()
{
    AskOnUi([this] {
        if (m_keyPage)
            m_keyPage->Load();
        return 0;
    }, 0);
}

void KeyboardDlg::ReloadLightPage()
{
    AskOnUi([this] {
        if (m_lighting)
            m_lighting->LoadPage();
        return 0;
    }, 0);
}

// --- small helpers ------------------------------------------------------------------------------

void KeyboardDlg::SetControlText(unsigned id, const tarn::CString& text)
{
    // A control that is missing or not a font control is left unchanged.
    if (auto* control = dynamic_cast<TarnUI::MControlFont*>(GetControl(id)))
        control->SetTitle(text.GetString());
}

void KeyboardDlg::SetControlVisible(unsigned id, bool visible)
{
    if (MControl* control = GetControl(id))
        control->SetVisible(visible ? 1 : 0);
}

} // namespace corvane
