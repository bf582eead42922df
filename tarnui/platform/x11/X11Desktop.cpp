/*
 * Routes the platform-neutral desktop services to their X11 implementations: tray icons, the
 * clipboard, keyboard capture, the raw key watch, and finding and messaging another instance of
 * the program. A single static object registers itself through RegisterReal when it is constructed
 * and withdraws that registration when it is destroyed. Each method only forwards to the matching
 * X11 function, passing its arguments through.
 */
#include "tarnui/platform/x11/X11Desktop.h"

#include "tarnui/platform/x11/X11Instance.h"

namespace tarn {

namespace {

class X11Desktop final : public DesktopServices {
public:
    X11Desktop() { RegisterReal(this); }
    ~X11Desktop() override { RegisterReal(nullptr); }

    BOOL NotifyIcon(DWORD message, const NOTIFYICONDATAW& data) override { return X11NotifyIcon(message, data); }
    BOOL IconDocked(HWND hwnd, UINT id) override { return X11IconDocked(hwnd, id); }
    std::unique_ptr<Clipboard::State> OpenClipboard(const char* displayName) override
    {
        return OpenX11Clipboard(displayName);
    }
    std::unique_ptr<KeyboardCapture::State> StartCapture(KeyboardCapture::Callback callback) override
    {
        return StartX11Capture(std::move(callback));
    }
    std::unique_ptr<RawKeyWatch::State> StartRawWatch(RawKeyWatch::Callback callback) override
    {
        return StartX11RawWatch(std::move(callback));
    }
    void PublishInstance(HWND hwnd, const std::wstring& name) override { X11Instance::Publish(hwnd, name); }
    uint64_t FindInstance(const std::wstring& name, const char* displayName) override
    {
        return X11Instance::FindOnDisplay(name, displayName);
    }
    bool BringInstanceForward(const std::wstring& name, const char* displayName) override
    {
        // A bring-forward request carries no arguments, so all three data values are zero.
        return X11Instance::Send(name, displayName, X11Instance::ForwardAtom, 0, 0, 0);
    }
    bool PostInstance(const std::wstring& name, UINT msg, uint32_t wParam, uint32_t lParam,
                      const char* displayName) override
    {
        // The message and its parameters are widened to long to fit the client message data
        // fields.
        return X11Instance::Send(name, displayName, X11Instance::PostAtom, static_cast<long>(msg),
                                 static_cast<long>(wParam), static_cast<long>(lParam));
    }
};

// Registered when the library loads, so the services reach the display whenever the X11
// backend is built in.
X11Desktop g_desktop;

} // namespace

} // namespace tarn
