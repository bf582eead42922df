#pragma once

#include "tarnui/platform/Backend.h"
#include "tarnui/platform/PresentFilter.h"
#include "tarnui/platform/WindowRole.h"
#include "tarnui/platform/x11/X11Connection.h"
#include "tarnui/platform/x11/X11InputMethod.h"
#include "tarnui/platform/x11/X11Surface.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tarn {

// Top-level windows as X windows on the 32-bit visual, X events as the core's input. A window's
// role is settled when it is first mapped: pop-ups (menus, drop-downs, tips, balloons) are
// override-redirect, placed exactly and never decorated or moved by the WM. An activated pop-up
// that is not modal (its owner still takes input) closes when deactivated: it holds a
// synchronous pointer grab, and a press outside all our windows deactivates it and is then
// replayed to whatever lies under the pointer.
class X11Backend final : public Backend {
public:
    explicit X11Backend(X11Connection& conn);
    ~X11Backend() override;

    std::vector<MonitorDesc> Monitors() const override;
    void WindowCreated(HWND hwnd, DWORD style, DWORD exStyle) override;
    void WindowDestroyed(HWND hwnd) override;
    void GeometryChanged(HWND hwnd, const RECT& screen) override;
    void VisibilityChanged(HWND hwnd, bool visible) override;
    void TitleChanged(HWND hwnd, std::wstring_view title) override;
    void CursorChanged(HCURSOR cursor) override;
    void StyleChanged(HWND hwnd, DWORD style, DWORD exStyle) override;
    void IconChanged(HWND hwnd, HICON small, HICON big) override;
    void RegionChanged(HWND hwnd, const RectRegion* region) override;
    void Raised(HWND hwnd, bool activate) override;
    std::optional<POINT> PointerPosition() override;
    void LayeredChanged(HWND hwnd, DWORD flags, COLORREF key, BYTE alpha) override;
    bool BeginSystemMove(HWND hwnd) override;
    PixelBuffer Backing(HWND hwnd) override;
    void Present(HWND hwnd, const RECT& area) override;
    int EventFd() const override;
    void ReadEvents() override;
    bool HasQueuedEvents() const override;
    bool Idle(std::optional<uint64_t> dueMs) override;

    X11Connection& Connection() const { return m_conn; }
    XWindow NativeOf(HWND hwnd) const;
    HWND HandleOf(XWindow window) const;
    // Client messages our windows accept from other processes. The handler runs on the UI
    // thread with no lock held; true when it took the message.
    using ClientHandler = std::function<bool(const XClientMessageEvent&)>;
    void AddClientHandler(ClientHandler handler);
    // Events for windows the backend does not own (tray icons, selection windows).
    using ForeignHandler = std::function<bool(XEvent&)>;
    int AddForeignHandler(ForeignHandler handler);
    void RemoveForeignHandler(int id);

private:
    struct Entry {
        XWindow window = 0;
        std::unique_ptr<X11Surface> surface;
        RECT rect;             // where X has the window, to tell our moves from the WM's
        DWORD exStyle = 0;
        PresentStyle present;
        WindowRole role;
        bool roleDecided = false;
        bool popup = false;
        bool mapped = false;
        bool grabbing = false;
        bool minimized = false;
        // The request that last asked the WM to iconify or restore: a WM_STATE change the server
        // made before it is stale and must not undo the request.
        unsigned long stateSerial = 0;
        bool topmost = false;
    };

    void Dispatch(XEvent& e);
    void OnConfigure(const XConfigureEvent& e);
    void OnClient(const XClientMessageEvent& e);
    void OnExpose(const XExposeEvent& e);
    void OnMapped(XWindow w);
    void OnFocusLost();
    void FocusTo(XWindow w);
    void ApplyHints(HWND hwnd, Entry& entry);
    void WriteIcons(HWND hwnd, const Entry& entry, HICON small, HICON big);
    void DecideRole(HWND hwnd, Entry& entry);
    void GrabIfClosingOnDeactivation(HWND hwnd, Entry& entry);
    void ReleaseFrozenPointer(const XButtonEvent& e);
    void Ungrab(Entry& entry);
    void ApplyRegionShape(Entry& entry);
    Entry* Find(HWND hwnd);
    const Entry* Find(HWND hwnd) const;
    bool WmRunning() const;

    X11Connection& m_conn;
    X11InputMethod m_im;
    std::map<HWND, Entry> m_entries;
    std::map<XWindow, HWND> m_byWindow;
    mutable std::optional<std::vector<MonitorDesc>> m_monitors;
    std::map<uintptr_t, Cursor> m_cursors;
    Cursor m_current = 0;
    std::vector<ClientHandler> m_clientHandlers;
    std::map<int, ForeignHandler> m_foreignHandlers;
    int m_lastHandler = 0;
    unsigned long m_focusSerial = 0;
    int m_randrEvent = -1;
};

} // namespace tarn
