#pragma once

#include "tarnui/platform/Clipboard.h"
#include "tarnui/platform/KeyboardCapture.h"
#include "tarnui/platform/RawKeyWatch.h"
#include "tarnui/platform/ShellTray.h"
#include "tarnui/platform/WinTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarn {

struct FileDialogRequest;
enum class FileDialogOutcome;

// The sides of the public service classes: each side derives its own state from these.
struct Clipboard::State {
    virtual ~State() = default;
    virtual bool SetText(std::wstring_view text) = 0;
    virtual bool WaitServed(uint32_t timeoutMs) = 0;
    virtual void Release() = 0;
    virtual bool Owned() const = 0;
    virtual std::optional<std::wstring> ReadText(uint32_t timeoutMs) const = 0;
};

struct KeyboardCapture::State {
    virtual ~State() = default;
};

struct RawKeyWatch::State {
    virtual ~State() = default;
};

// The seam of the desktop services: tray, clipboard, keyboard capture, raw key watch, the
// instance window and scripted answers of the file dialog and popup menus. The X11 backend
// registers the real side when it is built in; HeadlessHost puts its in-memory side over it
// while it lives. Without either, every service reports that the desktop lacks it.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // The installed side, else the real one, else null.
    static DesktopServices* Current();
    // HeadlessHost's side (null to remove it); answers the previous one.
    static DesktopServices* Install(DesktopServices* side);
    static DesktopServices* Installed();
    // Changes with every Install, so what was opened on one side is never taken for another's.
    static uint64_t Generation();
    static void RegisterReal(DesktopServices* side);

    virtual BOOL NotifyIcon(DWORD message, const NOTIFYICONDATAW& data) = 0;
    virtual BOOL IconDocked(HWND hwnd, UINT id) = 0;
    virtual std::unique_ptr<Clipboard::State> OpenClipboard(const char* displayName) = 0;
    virtual std::unique_ptr<KeyboardCapture::State> StartCapture(KeyboardCapture::Callback callback) = 0;
    virtual std::unique_ptr<RawKeyWatch::State> StartRawWatch(RawKeyWatch::Callback callback) = 0;

    // The property is set already; the side marks the window where others can find it.
    virtual void PublishInstance(HWND hwnd, const std::wstring& name) = 0;
    virtual uint64_t FindInstance(const std::wstring& name, const char* displayName) = 0;
    virtual bool BringInstanceForward(const std::wstring& name, const char* displayName) = 0;
    virtual bool PostInstance(const std::wstring& name, UINT msg, uint32_t wParam, uint32_t lParam,
                              const char* displayName) = 0;

    // A scripted answer in place of the desktop's dialog; nothing lets the real one run.
    virtual std::optional<FileDialogOutcome> FileDialog(const FileDialogRequest&, std::wstring&) { return std::nullopt; }
    // A popup menu just showed; a scripted side may choose from it.
    virtual void MenuShown() {}
};

// Raw input names modifiers without their side: VK_SHIFT, VK_CONTROL, VK_MENU.
UINT GenericModifier(UINT vk);
// What a bring-forward request does on the receiving side.
void ComeForward(HWND hwnd);
// The private range a posted instance message must fall in, with its 32-bit values widened.
bool PostFromInstance(HWND hwnd, UINT msg, uint32_t wParam, uint32_t lParam);

} // namespace tarn
