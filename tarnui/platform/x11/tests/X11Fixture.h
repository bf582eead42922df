#pragma once

#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/X11Session.h"
#include "testsupport/RecordingWindow.h"

// gtest first: Xlib's macros (None, Bool) break its templates.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace tarn::test {

// An X11 session on the test run's display, a recording window class and a second connection
// that looks at the server the way another client would. Skips when no display opens.
class X11Fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_session = X11Session::Open();
        if (!m_session)
            GTEST_SKIP() << "no X display could be opened (DISPLAY is '" << (getenv("DISPLAY") ? getenv("DISPLAY") : "")
                         << "'); run under Xvfb, as scripts/run-tests.sh does";
        m_probe = XOpenDisplay(nullptr);
        ASSERT_NE(m_probe, nullptr);
        m_recorder.Register(L"X11Test", CS_DBLCLKS);
    }

    void TearDown() override
    {
        if (m_savedKeys) {
            XChangeKeyboardMapping(m_probe, m_firstKey, m_keySyms, m_savedKeys, m_keyCount);
            XFree(m_savedKeys);
            XSync(m_probe, False);
        }
        for (HWND h : m_windows)
            DestroyWindow(h);
        Pump(50);
        m_session.reset();
        if (m_probe)
            XCloseDisplay(m_probe);
    }

    HWND Create(RECT r, DWORD exStyle = 0, HWND owner = nullptr, const wchar_t* title = L"X11 test")
    {
        HWND h = CreateWindowExW(exStyle, L"X11Test", title, WS_POPUP | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(),
                                 owner, nullptr, nullptr, nullptr);
        if (h)
            m_windows.push_back(h);
        return h;
    }

    ::Window Native(HWND h) const { return static_cast<::Window>(m_session->NativeWindow(h)); }

    // Pumps the loop on real time until pred holds or ms passed; answers pred.
    bool PumpUntil(const std::function<bool()>& pred, int ms = 3000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            if (pred())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void Pump(int ms) { PumpUntil([] { return false; }, ms); }

    bool Viewable(HWND h)
    {
        XWindowAttributes a;
        return XGetWindowAttributes(m_probe, Native(h), &a) && a.map_state == IsViewable;
    }

    void Fill(HWND h, RECT r, uint32_t argb)
    {
        int w = 0;
        int ht = 0;
        int stride = 0;
        uint32_t* px = m_session->Pixels(h, &w, &ht, &stride);
        ASSERT_NE(px, nullptr);
        for (int y = std::max(0, r.top); y < std::min(ht, r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(w, r.right); ++x)
                px[y * stride + x] = argb;
    }

    uint32_t ReadPixel(HWND h, int x, int y)
    {
        XImage* img = XGetImage(m_probe, Native(h), x, y, 1, 1, ~0ul, ZPixmap);
        if (!img)
            return 0xDEADBEEF;
        const auto v = static_cast<uint32_t>(XGetPixel(img, 0, 0));
        XDestroyImage(img);
        return v;
    }

    // Puts the keysyms on the highest keycodes, as a layout with those keys would; the keycodes,
    // in order. The display's mapping comes back after the test.
    std::vector<KeyCode> MapKeys(const std::vector<KeySym>& syms)
    {
        int minCode = 0;
        int maxCode = 0;
        XDisplayKeycodes(m_probe, &minCode, &maxCode);
        m_keyCount = static_cast<int>(syms.size());
        m_firstKey = maxCode - m_keyCount + 1;
        m_savedKeys = XGetKeyboardMapping(m_probe, static_cast<KeyCode>(m_firstKey), m_keyCount, &m_keySyms);
        std::vector<KeySym> map(static_cast<size_t>(m_keyCount * m_keySyms), NoSymbol);
        std::vector<KeyCode> codes;
        for (int i = 0; i < m_keyCount; ++i) {
            map[static_cast<size_t>(i * m_keySyms)] = map[static_cast<size_t>(i * m_keySyms + 1)] =
                syms[static_cast<size_t>(i)];
            codes.push_back(static_cast<KeyCode>(m_firstKey + i));
        }
        XChangeKeyboardMapping(m_probe, m_firstKey, m_keySyms, map.data(), m_keyCount);
        XSync(m_probe, False);
        Pump(200);
        return codes;
    }

    std::vector<Seen> SeenOf(HWND h, UINT msg) const { return m_recorder.Of(msg, h); }

    std::unique_ptr<X11Session> m_session;
    Display* m_probe = nullptr;
    std::vector<HWND> m_windows;
    RecordingWindowClass m_recorder;
    std::vector<Seen>& m_seen = m_recorder.log;
    KeySym* m_savedKeys = nullptr;
    int m_firstKey = 0;
    int m_keyCount = 0;
    int m_keySyms = 0;
};

} // namespace tarn::test
