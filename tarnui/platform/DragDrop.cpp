/*
 * Runs a modal drag-and-drop loop and keeps the table of windows that accept drops.
 * RegisterDragDrop and RevokeDragDrop edit a map from window to DropTarget under a mutex.
 * DoDragDrop shows the data's picture in a translucent window that holds the mouse capture. On
 * each pointer move it finds the window under the pointer and walks up its parents to the first
 * registered target, sending DragOver, DragLeave and finally Drop. The loop ends on button
 * release, Escape, WM_QUIT or a message error; a target left without a drop gets DragLeave.
 */
#include "tarnui/platform/DragDrop.h"

#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace tarn {

namespace {

constexpr const wchar_t* kImageClass = L"TarnDragImage";
// The constant alpha for the whole picture, out of 255.
constexpr BYTE kImageAlpha = 180;

std::mutex g_lock;
// A function-local static, so the map exists whatever the order of static initialisation. Every
// access holds g_lock.
std::map<HWND, DropTarget*>& Targets()
{
    static std::map<HWND, DropTarget*> targets;
    return targets;
}

DropTarget* TargetOf(HWND hwnd)
{
    std::lock_guard lock(g_lock);
    // A drop on a child window goes to the nearest window up its chain that takes drops.
    for (HWND h = hwnd; h; h = GetParent(h)) {
        auto found = Targets().find(h);
        if (found != Targets().end())
            return found->second;
    }
    return nullptr;
}

LRESULT ImageProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    // HTTRANSPARENT and MA_NOACTIVATE keep the picture window out of hit tests and activation
    // while it sits under the pointer.
    if (msg == WM_NCHITTEST)
        return HTTRANSPARENT;
    if (msg == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

// The translucent window that carries the picture; it also holds the mouse capture.
class DragImage {
public:
    explicit DragImage(HBITMAP picture)
    {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = &ImageProc;
        wc.lpszClassName = kImageClass;
        RegisterClassExW(&wc);
        BITMAP info;
        if (picture && GetObjectW(picture, sizeof(info), &info))
            m_size = SIZE(info.bmWidth, info.bmHeight);
        // The window is at least 1x1 even without a picture, so a successful creation always gives
        // a handle that can hold the capture.
        m_hwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST,
                                 kImageClass, L"", WS_POPUP, 0, 0, std::max<int>(m_size.cx, 1),
                                 std::max<int>(m_size.cy, 1), nullptr, nullptr, nullptr, nullptr);
        // The picture is drawn once into the layered window. With no picture or an empty one,
        // m_shown stays false and MoveTo never shows the window.
        if (m_hwnd && picture && m_size.cx > 0 && m_size.cy > 0) {
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, picture);
            BLENDFUNCTION blend{AC_SRC_OVER, 0, kImageAlpha, 0};
            const POINT zero;
            UpdateLayeredWindow(m_hwnd, nullptr, nullptr, &m_size, dc, &zero, 0, &blend, ULW_ALPHA);
            SelectObject(dc, old);
            DeleteDC(dc);
            m_shown = true;
        }
    }
    ~DragImage()
    {
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    HWND Handle() const { return m_hwnd; }
    // The picture's centre is the hot spot.
    void MoveTo(POINT at)
    {
        if (!m_shown)
            return;
        // Example: a 64x32 picture with the pointer at (200,100) puts the window at (168,84).
        // HWND_TOPMOST on each move keeps it above other windows.
        SetWindowPos(m_hwnd, HWND_TOPMOST, at.x - m_size.cx / 2, at.y - m_size.cy / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }

private:
    HWND m_hwnd = nullptr;
    SIZE m_size;
    bool m_shown = false;
};

// The window under the pointer, looking through the picture's own window.
HWND WindowUnder(POINT at, HWND image)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    return core.WindowAtLocked(at, image);
}

bool IsMouseInput(UINT msg)
{
    return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_MOUSELEAVE || msg == WM_MOUSEHOVER;
}

} // namespace

BOOL RegisterDragDrop(HWND hwnd, DropTarget* target)
{
    // A window holds at most one target, so a second registration fails until RevokeDragDrop. The
    // table does not own the target.
    if (!target || !IsWindow(hwnd))
        return FALSE;
    std::lock_guard lock(g_lock);
    return Targets().emplace(hwnd, target).second ? TRUE : FALSE;
}

BOOL RevokeDragDrop(HWND hwnd)
{
    std::lock_guard lock(g_lock);
    // Returns FALSE when the window had no target.
    return Targets().erase(hwnd) ? TRUE : FALSE;
}

long DoDragDrop(const DragData& data, DWORD allowed, DWORD* effect)
{
    DWORD taken = DROPEFFECT_NONE;
    // The result stays a cancel unless a target accepts at least one effect that the caller
    // allowed.
    long result = DRAGDROP_S_CANCEL;
    DragImage image(data.picture);
    POINT at;
    GetCursorPos(&at);
    image.MoveTo(at);
    if (image.Handle())
        SetCapture(image.Handle());
    DropTarget* over = nullptr;
    // DragLeave goes to the previous target only when the target changes. DragOver goes to the
    // current target on every call, even when it is unchanged.
    const auto track = [&](POINT p) {
        DropTarget* now = TargetOf(WindowUnder(p, image.Handle()));
        if (over && over != now)
            over->DragLeave();
        over = now;
        if (over)
            over->DragOver(data, p, allowed);
    };
    track(at);
    MSG msg;
    bool quit = false;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            quit = got == 0;
            break;
        }
        // A move without MK_LBUTTON also counts as the release, so the drop happens even if no
        // WM_LBUTTONUP reaches this loop.
        const bool released = msg.message == WM_LBUTTONUP ||
                              (msg.message == WM_MOUSEMOVE && !(msg.wParam & MK_LBUTTON));
        if (released) {
            GetCursorPos(&at);
            track(at);
            if (over) {
                // Effects the caller did not allow are masked off. Example: allowed COPY and an
                // answer of COPY|MOVE keep COPY; an answer with only disallowed effects leaves a
                // cancel.
                taken = over->Drop(data, at, allowed) & allowed;
                // Cleared so the target that received Drop does not also get DragLeave below.
                over = nullptr;
                if (taken != DROPEFFECT_NONE)
                    result = DRAGDROP_S_DROP;
            }
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        if (msg.message == WM_MOUSEMOVE) {
            GetCursorPos(&at);
            image.MoveTo(at);
            track(at);
            continue;
        }
        // The drag owns the mouse and the keyboard; everything else (timers, paints) goes on.
        if (IsMouseInput(msg.message) || (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Reached after Escape, WM_QUIT or an error: the target still under the pointer is told that
    // the drag left.
    if (over)
        over->DragLeave();
    if (image.Handle() && GetCapture() == image.Handle())
        ReleaseCapture();
    // The WM_QUIT was taken from the queue here; posting it again lets the caller's loop end as
    // well.
    if (quit)
        PostQuitMessage(static_cast<int>(msg.wParam));
    // The effect is DROPEFFECT_NONE on cancel, otherwise the accepted and allowed effects.
    if (effect)
        *effect = taken;
    return result;
}

} // namespace tarn
