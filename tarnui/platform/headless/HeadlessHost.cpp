/*
 * Runs the program's windowing code with no display. The host puts a virtual clock, the in-memory
 * backend and the headless desktop services in place of the installed ones, and restores the
 * previous ones when it is destroyed. Tests drive input through InputRouter, with keys passing the
 * desktop first, and drain this thread's queue with PumpUntilIdle. Time moves only through
 * Advance, which steps the clock from one due time to the next. Tray, clipboard, grab and dialog
 * calls are passed on to the desktop's host side.
 */
#include "tarnui/platform/HeadlessHost.h"

#include "tarnui/platform/InputRouter.h"
#include "tarnui/platform/MessageLoop.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"
#include "tarnui/platform/headless/HeadlessBackend.h"
#include "tarnui/platform/headless/HeadlessDesktop.h"
#include "tarnui/platform/VirtualClock.h"

#include <algorithm>
#include <cwctype>

namespace tarn {

// Members are built in declaration order: the backend keeps a pointer to the clock and the desktop
// a reference to the backend, so this order must hold. The clock starts at 10000 ms.
struct HeadlessHost::State {
    VirtualClock clock{Clock::Millis(10000)};
    HeadlessBackend backend{&clock};
    HeadlessDesktop desktop{backend};
    Clock* previousClock = nullptr;
    Backend* previousBackend = nullptr;
    DesktopServices* previousDesktop = nullptr;
    int quitCode = 0;
};

namespace {

// Clears the UI state and user window classes under the core lock, then empties this thread's
// queue.
void ResetCore()
{
    auto& core = WindowCore::Get();
    {
        auto lock = core.Lock();
        core.Ui() = UiState();
        core.Classes().ClearUserClasses();
    }
    core.ThisQueue()->Clear();
}

void DestroyOwnWindows()
{
    auto& core = WindowCore::Get();
    // Each round rescans from the start, because destroying a window changes the top-level list,
    // and destroys outside the lock. It stops when none of this thread's windows is left, when a
    // destroy fails, or after 64 rounds.
    for (int round = 0; round < 64; ++round) {
        HWND next = nullptr;
        {
            auto lock = core.Lock();
            for (HWND h : core.TopLevels()) {
                if (core.Find(h)->threadId == WindowCore::ThisThreadId()) {
                    next = h;
                    break;
                }
            }
        }
        if (!next || !DestroyWindow(next))
            return;
    }
}

} // namespace

HeadlessHost::HeadlessHost() : m_state(std::make_unique<State>())
{
    m_state->previousClock = Clock::Install(&m_state->clock);
    {
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        m_state->previousBackend = core.InstallBackend(&m_state->backend);
    }
    m_state->previousDesktop = DesktopServices::Install(&m_state->desktop);
    ResetCore();
}

HeadlessHost::~HeadlessHost()
{
    // Windows are destroyed while the headless backend is still installed. The previous services
    // then come back in the reverse order of the constructor's installs.
    DestroyOwnWindows();
    ResetCore();
    DesktopServices::Install(m_state->previousDesktop);
    {
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        core.InstallBackend(m_state->previousBackend);
    }
    Clock::Install(m_state->previousClock);
}

void HeadlessHost::SetMonitors(std::vector<Monitor> monitors)
{
    std::vector<MonitorDesc> descs;
    for (const auto& m : monitors)
        descs.push_back({m.rect, m.work});
    m_state->backend.SetMonitors(std::move(descs));
}

void HeadlessHost::MoveMouse(POINT screen) { InputRouter::PointerMoved(screen); }
void HeadlessHost::Press(UINT button) { InputRouter::Button(button, true); }
void HeadlessHost::Release(UINT button) { InputRouter::Button(button, false); }

void HeadlessHost::Click(POINT screen, UINT button)
{
    MoveMouse(screen);
    Press(button);
    Release(button);
}

void HeadlessHost::Wheel(int delta) { InputRouter::Wheel(delta); }

void HeadlessHost::KeyDown(UINT vk, wchar_t ch, UINT scanCode, bool extended)
{
    // When Key returns true, the capture kept the key and InputRouter is not called.
    if (!m_state->desktop.Key(vk, scanCode, extended, true))
        InputRouter::Key(vk, scanCode, extended, true, ch);
}

void HeadlessHost::KeyUp(UINT vk, UINT scanCode, bool extended)
{
    if (!m_state->desktop.Key(vk, scanCode, extended, false))
        InputRouter::Key(vk, scanCode, extended, false, 0);
}

void HeadlessHost::Type(std::wstring_view text)
{
    // Letters, digits and space use a key code equal to their upper-case character. Every other
    // character is sent as key 0xE7 with the character attached. Example: 'a' becomes vk 0x41 with
    // 'a', and '!' becomes 0xE7 with '!'.
    constexpr UINT VkPacket = 0xE7;
    for (wchar_t ch : text) {
        const auto upper = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
        const bool plain = (upper >= L'A' && upper <= L'Z') || (ch >= L'0' && ch <= L'9') || ch == L' ';
        const UINT vk = plain ? static_cast<UINT>(upper) : VkPacket;
        KeyDown(vk, ch);
        KeyUp(vk);
    }
}

void HeadlessHost::Activate(HWND hwnd) { InputRouter::FocusIn(hwnd); }
void HeadlessHost::ClickOutside() { InputRouter::FocusOut(); }
void HeadlessHost::CloseRequest(HWND hwnd) { InputRouter::CloseRequest(hwnd); }

bool HeadlessHost::PumpUntilIdle()
{
    // Returns true once the queue is empty. Returns false on WM_QUIT, whose code is kept for
    // QuitCode, or after 100000 messages without emptying.
    for (int i = 0; i < 100000; ++i) {
        MSG msg;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            return true;
        if (msg.message == WM_QUIT) {
            m_state->quitCode = static_cast<int>(msg.wParam);
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return false;
}

void HeadlessHost::Advance(uint32_t ms)
{
    auto queue = WindowCore::Get().ThisQueue();
    // Each round takes the nearer of the queue's next due time and the backend's next step, so
    // each fires at its own time. Example: at 10000, Advance(50) with a timer due at 10030 moves
    // the clock to 10030 and pumps; with nothing more due by 10050, the clock ends at 10050 and
    // pumps once more.
    const uint64_t target = m_state->clock.NowMs() + ms;
    for (int i = 0; i < 1000000; ++i) {
        PumpUntilIdle();
        auto next = MessageLoop::NextDue(*queue);
        const auto step = m_state->backend.NextStepTime();
        if (step && (!next || *step < *next))
            next = step;
        if (!next || *next > target)
            break;
        m_state->clock.AdvanceTo(Clock::Millis(*next));
        m_state->backend.RunDueSteps(m_state->clock.NowMs());
    }
    m_state->clock.AdvanceTo(Clock::Millis(target));
    PumpUntilIdle();
}

void HeadlessHost::Schedule(uint32_t delayMs, std::function<void()> fn)
{
    m_state->backend.Schedule(m_state->clock.NowMs() + delayMs, std::move(fn));
}

uint64_t HeadlessHost::Now() const { return m_state->clock.NowMs(); }
VirtualClock& HeadlessHost::GetClock() { return m_state->clock; }
int HeadlessHost::QuitCode() const { return m_state->quitCode; }
bool HeadlessHost::Stalled() const { return m_state->backend.HasStalled(); }
HCURSOR HeadlessHost::Cursor() const { return m_state->backend.Cursor(); }

std::vector<uint32_t> HeadlessHost::Presented(HWND hwnd) const { return m_state->backend.Presented(hwnd); }

std::vector<HeadlessHost::TrayIcon> HeadlessHost::TrayIcons() const { return m_state->desktop.TrayIcons(); }
void HeadlessHost::SetTrayRunning(bool running) { m_state->desktop.SetTrayRunning(running); }

bool HeadlessHost::ClickTray(HWND owner, UINT id, UINT mouseMessage)
{
    // With no tray point the call returns false and the pointer stays put. Otherwise the pointer
    // moves onto the icon, and the owner's callback is posted with the icon id as wParam and the
    // mouse message as lParam; it is delivered by the next pump.
    const auto at = m_state->desktop.TrayPoint(owner, id);
    if (!at)
        return false;
    MoveMouse(*at);
    for (const TrayIcon& icon : TrayIcons()) {
        if (icon.owner == owner && icon.id == id && icon.callbackMessage)
            PostMessageW(owner, icon.callbackMessage, id, mouseMessage);
    }
    return true;
}

void HeadlessHost::ChooseFromNextMenu(UINT_PTR command) { m_state->desktop.ChooseFromNextMenu(command); }
void HeadlessHost::SetClipboardText(std::wstring text) { m_state->desktop.SetClipboardText(std::move(text)); }
std::optional<std::wstring> HeadlessHost::PasteClipboard() { return m_state->desktop.PasteText(); }
void HeadlessHost::HoldKeyboardGrab(bool held) { m_state->desktop.SetGrabHeldElsewhere(held); }
bool HeadlessHost::Capturing() const { return m_state->desktop.Capturing(); }
bool HeadlessHost::HookKey(const CapturedKey& key) { return m_state->desktop.HookKey(key); }
void HeadlessHost::AnswerFileDialog(std::optional<std::wstring> path) { m_state->desktop.AnswerFileDialog(std::move(path)); }
std::vector<FileDialogRequest> HeadlessHost::FileDialogsShown() const { return m_state->desktop.FileDialogsShown(); }

} // namespace tarn
