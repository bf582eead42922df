#pragma once

#include "tarnui/platform/Export.h"
#include "tarnui/platform/FileDialog.h"
#include "tarnui/platform/KeyboardCapture.h"
#include "tarnui/platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

class VirtualClock;

// The test driver of the in-memory backend. While one exists, every window of the process lives
// in memory, time is virtual and input comes only from these calls. Input is delivered on the
// calling thread, which must be the thread of the windows it reaches. Destroying the host
// destroys the windows left over and forgets classes, timers and queued messages, so each test
// starts clean.
class TARN_API HeadlessHost {
public:
    struct Monitor {
        RECT rect;
        RECT work;
    };

    // One 1920 x 1080 monitor with a 40-pixel panel at the bottom; virtual time starts at 10 s.
    HeadlessHost();
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // The first monitor is the primary one. An empty list keeps the current monitors.
    void SetMonitors(std::vector<Monitor> monitors);

    // Pointer, buttons (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON) and wheel, in screen coordinates.
    void MoveMouse(POINT screen);
    void Press(UINT button = 0x01);
    void Release(UINT button = 0x01);
    void Click(POINT screen, UINT button = 0x01);
    void Wheel(int delta);
    // Keys by virtual-key code; ch is the character the press types (0 for none). Raw key
    // watches see every key; while a keyboard capture runs it takes them, hook-shaped, and no
    // window of ours gets them.
    void KeyDown(UINT vk, wchar_t ch = 0, UINT scanCode = 0, bool extended = false);
    void KeyUp(UINT vk, UINT scanCode = 0, bool extended = false);
    // Presses and releases one key per character.
    void Type(std::wstring_view text);

    // What a window manager would report: focus given to one of our windows, focus moved to
    // some other program, and the close button of a window.
    void Activate(HWND hwnd);
    void ClickOutside();
    void CloseRequest(HWND hwnd);

    // Moves virtual time on by ms, stopping at every timer due on the way and pumping there.
    void Advance(uint32_t ms);
    // Dispatches everything that is ready now. False when a WM_QUIT was taken (its code is in
    // QuitCode()) or the pump made no progress after many rounds.
    bool PumpUntilIdle();
    // Runs fn when a blocking message loop of this thread would otherwise wait and virtual
    // time reaches now + delayMs; this is how tests act inside modal loops.
    void Schedule(uint32_t delayMs, std::function<void()> fn);

    uint64_t Now() const;
    // The host's virtual time, installed as the process clock while the host lives: give it to
    // the program's worker and device too, so their pauses and the windows' timers share one time.
    VirtualClock& GetClock();
    int QuitCode() const;
    // True when a blocking wait found nothing to do for a long while and ended the loop with
    // WM_QUIT instead of hanging the test.
    bool Stalled() const;
    HCURSOR Cursor() const;

    // The desktop services (tray, clipboard, keyboard capture, raw key watch, instance window,
    // file dialogs) run in memory while the host lives.
    struct TrayIcon {
        HWND owner;
        UINT id;
        UINT callbackMessage;
        HICON icon;
        std::wstring tip;
    };
    std::vector<TrayIcon> TrayIcons() const;
    // A tray runs unless told otherwise. Stopping it hides the icons (undocked, not clickable)
    // and NIM_ADD fails; starting it again docks the icons it had.
    void SetTrayRunning(bool running);
    // The pointer moves onto the icon, outside our windows, and its owner gets the callback
    // message with lParam mouseMessage (WM_LBUTTONDOWN, WM_LBUTTONDBLCLK or WM_RBUTTONUP).
    // False for no such icon.
    bool ClickTray(HWND owner, UINT id, UINT mouseMessage);
    // The next popup menu, once shown, gets a click on the item with this command; 0 dismisses
    // it by a click outside.
    void ChooseFromNextMenu(UINT_PTR command);

    // Another program put text on the clipboard.
    void SetClipboardText(std::wstring text);
    // What a paste in another program gets now; it counts as served.
    std::optional<std::wstring> PasteClipboard();

    // Another program holds the keyboard grab, so KeyboardCapture::Start fails.
    void HoldKeyboardGrab(bool held);
    bool Capturing() const;
    // A key exactly as the hook reports it (scan code, flags, time), to the running capture.
    // False when none runs.
    bool HookKey(const CapturedKey& key);

    // Answers of the next file dialogs in turn: a path, or nothing to cancel. With no answer
    // left a file dialog reports NotAvailable, as on a desktop without one.
    void AnswerFileDialog(std::optional<std::wstring> path);
    std::vector<FileDialogRequest> FileDialogsShown() const;
    // The pixels last presented for a top-level window (premultiplied ARGB, row by row).
    std::vector<uint32_t> Presented(HWND hwnd) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace tarn
