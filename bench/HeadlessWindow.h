#pragma once

#include "tarnui/core/MObject.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"

namespace corvane::bench {

// The dialog side that owns a window's top-level controls and passes their repaints on.
struct PaintOwner : TarnUI::MObject {
    int OnControlUpdate(tarn::CRect rect, int rebuild, TarnUI::MControl* control) override
    {
        return manager->OnControlUpdate(rect, rebuild, control);
    }
    TarnUI::PaintManager* manager = nullptr;
};

// A headless window at (0, 0) whose messages go to one PaintManager.
struct HeadlessWindow {
    static tarn::LRESULT Proc(tarn::HWND h, tarn::UINT msg, tarn::WPARAM w, tarn::LPARAM l)
    {
        if (s_manager && s_manager->GetPaintWnd() == h && s_manager->OnWindowMessage(msg, w, l))
            return 0;
        return tarn::DefWindowProcW(h, msg, w, l);
    }

    HeadlessWindow(int width, int height)
    {
        s_manager = &manager;
        owner.manager = &manager;
        tarn::WNDCLASSEXW wc;
        wc.lpfnWndProc = &HeadlessWindow::Proc;
        wc.lpszClassName = L"BenchHost";
        tarn::RegisterClassExW(&wc);
        hwnd = tarn::CreateWindowExW(0, L"BenchHost", L"Bench", tarn::WS_POPUP | tarn::WS_VISIBLE, 0, 0, width, height,
                                     nullptr, nullptr, nullptr, nullptr);
        manager.Init(hwnd, nullptr);
    }
    ~HeadlessWindow()
    {
        tarn::DestroyWindow(hwnd);
        s_manager = nullptr;
    }
    HeadlessWindow(const HeadlessWindow&) = delete;
    HeadlessWindow& operator=(const HeadlessWindow&) = delete;

    // Paints are at least the frame interval apart; virtual time moves on by exactly that.
    void Repaint() { host.Advance(TarnUI::PaintManager::kPaintIntervalMs); }

    tarn::HeadlessHost host;
    TarnUI::PaintManager manager;
    PaintOwner owner;
    tarn::HWND hwnd = nullptr;
    static inline TarnUI::PaintManager* s_manager = nullptr;
};

} // namespace corvane::bench
