/*
 * Picks the DesktopServices side that answers, and forwards the public tray, clipboard, keyboard,
 * raw-key and instance-window calls to it. Current returns the side set by Install while there is
 * one, else the side given to RegisterReal, else null. Each wrapper checks its arguments and that
 * side, and fails with FALSE, 0 or a null pointer when either is missing. Clipboard,
 * KeyboardCapture and RawKeyWatch each own a State made by the side; Clipboard passes every call
 * through to it.
 */
#include "tarnui/platform/DesktopServices.h"

#include "tarnui/platform/InstanceWindow.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinUser.h"

#include <atomic>

namespace tarn {

namespace {

// Atomics let Current be read on any thread while Install or RegisterReal swaps the pointers.
// Neither side is deleted here.
std::atomic<DesktopServices*> g_installed{nullptr};
std::atomic<DesktopServices*> g_real{nullptr};
std::atomic<uint64_t> g_generation{0};

} // namespace

DesktopServices* DesktopServices::Current()
{
    DesktopServices* side = g_installed.load();
    return side ? side : g_real.load();
}

DesktopServices* DesktopServices::Install(DesktopServices* side)
{
    // The counter rises on every call, including one that installs the same side or null.
    ++g_generation;
    return g_installed.exchange(side);
}

uint64_t DesktopServices::Generation() { return g_generation.load(); }
DesktopServices* DesktopServices::Installed() { return g_installed.load(); }
void DesktopServices::RegisterReal(DesktopServices* side) { g_real.store(side); }

UINT GenericModifier(UINT vk)
{
    switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}

void ComeForward(HWND hwnd)
{
    // Only a hidden or minimised window is shown with SW_SHOWNORMAL. A visible maximised window
    // keeps its state.
    if (!IsWindowVisible(hwnd) || IsIconic(hwnd))
        ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    // The window is asked to become foreground and to go to the top of the z-order.
    // BringWindowToTop also tells the backend that a top-level window was raised.
    SetForegroundWindow(hwnd);
    BringWindowToTop(hwnd);
}

bool PostFromInstance(HWND hwnd, UINT msg, uint32_t wParam, uint32_t lParam)
{
    // Anyone on the display can send this: system messages would reach the window procedures
    // with pointers and states they never got from us. The values travel as a 32-bit process
    // sends them: wParam unsigned, lParam signed.
    if (msg < WM_USER || msg > 0x7FFF)
        return false;
    // lParam passes through int32_t so a value with the high bit set widens to a negative LPARAM:
    // 0xFFFFFFFF becomes -1. wParam 0xFFFFFFFF stays 4294967295.
    return PostMessageW(hwnd, msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(static_cast<int32_t>(lParam)));
}

BOOL Shell_NotifyIconW(DWORD message, const NOTIFYICONDATAW* data)
{
    DesktopServices* side = DesktopServices::Current();
    // The tray window must still exist; the data reaches the side by reference.
    if (!data || !side || !IsWindow(data->hWnd))
        return FALSE;
    return side->NotifyIcon(message, *data);
}

BOOL Shell_NotifyIconDocked(HWND hWnd, UINT uID)
{
    DesktopServices* side = DesktopServices::Current();
    return side && IsWindow(hWnd) ? side->IconDocked(hWnd, uID) : FALSE;
}

std::unique_ptr<Clipboard> Clipboard::Open(const char* displayName)
{
    DesktopServices* side = DesktopServices::Current();
    auto state = side ? side->OpenClipboard(displayName) : nullptr;
    // Both a missing side and a side that cannot open the clipboard give null, so callers must
    // check.
    return state ? std::unique_ptr<Clipboard>(new Clipboard(std::move(state))) : nullptr;
}

Clipboard::Clipboard(std::unique_ptr<State> state) : m_state(std::move(state)) {}
Clipboard::~Clipboard() = default;
// Open only ever constructs a Clipboard with a non-null state, and these calls rely on that.
bool Clipboard::SetText(std::wstring_view text) { return m_state->SetText(text); }
bool Clipboard::WaitServed(uint32_t timeoutMs) { return m_state->WaitServed(timeoutMs); }
void Clipboard::Release() { m_state->Release(); }
bool Clipboard::Owned() const { return m_state->Owned(); }
std::optional<std::wstring> Clipboard::ReadText(uint32_t timeoutMs) const { return m_state->ReadText(timeoutMs); }

std::unique_ptr<KeyboardCapture> KeyboardCapture::Start(Callback callback)
{
    DesktopServices* side = DesktopServices::Current();
    // An empty callback is refused before the side sees it.
    auto state = side && callback ? side->StartCapture(std::move(callback)) : nullptr;
    return state ? std::unique_ptr<KeyboardCapture>(new KeyboardCapture(std::move(state))) : nullptr;
}

KeyboardCapture::KeyboardCapture(std::unique_ptr<State> state) : m_state(std::move(state)) {}
// The wrapper owns the side's state, and destroying the wrapper destroys the state with it.
KeyboardCapture::~KeyboardCapture() = default;

std::unique_ptr<RawKeyWatch> RawKeyWatch::Start(Callback callback)
{
    DesktopServices* side = DesktopServices::Current();
    auto state = side && callback ? side->StartRawWatch(std::move(callback)) : nullptr;
    return state ? std::unique_ptr<RawKeyWatch>(new RawKeyWatch(std::move(state))) : nullptr;
}

RawKeyWatch::RawKeyWatch(std::unique_ptr<State> state) : m_state(std::move(state)) {}
RawKeyWatch::~RawKeyWatch() = default;

BOOL PublishInstanceWindow(HWND hwnd, const wchar_t* name)
{
    // Only a live top-level window, which is its own root, can be published, and only under a
    // non-empty name. Any other input sets ERROR_INVALID_PARAMETER.
    if (!name || !*name || !IsWindow(hwnd) || GetAncestor(hwnd, GA_ROOT) != hwnd) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The local property comes first, and only its failure fails the call. Without a side, the
    // window is still marked locally and TRUE is returned.
    if (!SetPropW(hwnd, name, reinterpret_cast<HANDLE>(1)))
        return FALSE;
    if (DesktopServices* side = DesktopServices::Current())
        side->PublishInstance(hwnd, name);
    return TRUE;
}

uint64_t FindInstanceWindow(const wchar_t* name, const char* display)
{
    DesktopServices* side = DesktopServices::Current();
    // An empty name or a missing side gives 0; otherwise the result is whatever the side answers.
    return name && *name && side ? side->FindInstance(name, display) : 0;
}

BOOL BringInstanceForward(const wchar_t* name, const char* display)
{
    DesktopServices* side = DesktopServices::Current();
    return name && *name && side && side->BringInstanceForward(name, display) ? TRUE : FALSE;
}

BOOL PostInstanceMessage(const wchar_t* name, UINT msg, WPARAM wParam, LPARAM lParam, const char* display)
{
    DesktopServices* side = DesktopServices::Current();
    // wParam and lParam are cut to 32 bits here. PostFromInstance widens them back on the
    // receiving side, lParam with its sign.
    return name && *name && side
                   && side->PostInstance(name, msg, static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam), display)
               ? TRUE
               : FALSE;
}

} // namespace tarn
