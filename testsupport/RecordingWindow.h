#pragma once

#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace tarn::test {

// One message a recording window received.
struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Window classes whose procedure records every message in `log`. A test changes behaviour
// through `handler`: a value it returns is the procedure's answer, nullopt falls through to
// DefWindowProc. One recorder lives at a time (its procedure finds it through a static), as one
// fixture does per test.
class RecordingWindowClass {
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    RecordingWindowClass() { s_current = this; }
    ~RecordingWindowClass() { s_current = nullptr; }
    RecordingWindowClass(const RecordingWindowClass&) = delete;
    RecordingWindowClass& operator=(const RecordingWindowClass&) = delete;

    // Registers a class of this procedure; call it once the window layer is up.
    void Register(const wchar_t* name, UINT style = CS_DBLCLKS)
    {
        WNDCLASSEXW wc;
        wc.style = style;
        wc.lpfnWndProc = &RecordingWindowClass::Proc;
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
    }

    // The messages hwnd received (every window's when null), in order, keeping only those listed
    // (all when empty).
    std::vector<UINT> Messages(HWND hwnd, const std::vector<UINT>& only = {}) const
    {
        std::vector<UINT> out;
        for (const Seen& s : log) {
            if ((hwnd == nullptr || s.hwnd == hwnd) && (only.empty() || std::find(only.begin(), only.end(), s.msg) != only.end()))
                out.push_back(s.msg);
        }
        return out;
    }
    // Every `msg` received, by hwnd only when one is given.
    std::vector<Seen> Of(UINT msg, HWND hwnd = nullptr) const
    {
        std::vector<Seen> out;
        for (const Seen& s : log) {
            if (s.msg == msg && (hwnd == nullptr || s.hwnd == hwnd))
                out.push_back(s);
        }
        return out;
    }

    std::vector<Seen> log;
    Handler handler;

private:
    static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (s_current) {
            s_current->log.push_back({hwnd, msg, wParam, lParam});
            if (s_current->handler) {
                if (auto r = s_current->handler(hwnd, msg, wParam, lParam))
                    return *r;
            }
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }

    static inline RecordingWindowClass* s_current = nullptr;
};

} // namespace tarn::test
