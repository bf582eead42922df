// A list of 10,000 rows (scrolled to its end, as after filling) selecting a row and repainting:
// the last rows against the first ones. Only the visible rows are drawn, so where the selection
// lies must not matter: last / first within 3.
#include "bench/RatioMain.h"
#include "tarnui/controls/DListBox.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tarn;
using TarnUI::DListBox;
using TarnUI::MControl;
using TarnUI::MObject;
using TarnUI::MPanel;
using TarnUI::PaintManager;

constexpr int kRows = 10'000;

// Passes each repaint request from its controls to the window's PaintManager. The Window
// constructor sets manager before any control exists.
struct Owner : MObject {
    int OnControlUpdate(CRect rect, int rebuild, MControl* control) override
    {
        return manager->OnControlUpdate(rect, rebuild, control);
    }
    PaintManager* manager = nullptr;
};

struct Window {
    // A window procedure is a plain function, so it reaches the manager through s_manager.
    // Messages for other windows, or those the manager does not take, go to DefWindowProcW.
    static LRESULT Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        if (s_manager && s_manager->GetPaintWnd() == h && s_manager->OnWindowMessage(msg, w, l))
            return 0;
        return DefWindowProcW(h, msg, w, l);
    }

    Window()
    {
        // s_manager is set before the window is created, so Proc can reach the manager from the
        // first message.
        s_manager = &manager;
        owner.manager = &manager;
        WNDCLASSEXW wc;
        wc.lpfnWndProc = &Window::Proc;
        wc.lpszClassName = L"ListBenchHost";
        RegisterClassExW(&wc);
        hwnd = CreateWindowExW(0, L"ListBenchHost", L"Bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr,
                               nullptr, nullptr);
        manager.Init(hwnd, nullptr);
        auto* panel = new MPanel(&owner, 1, CRect(0, 0, 400, 400));
        panel->SetManager(&manager);
        manager.AddControl(1, panel);
        list = static_cast<DListBox*>(panel->CreateControl(L"DListBox", 2, CRect(10, 10, 310, 390)));
        // Rows read "Profile 0" to "Profile 9999", and each row's data is its index.
        for (int i = 0; i < kRows; ++i)
            list->AddString(CString(L"Profile ") + std::to_wstring(i).c_str(), static_cast<long>(i), 0);
        Repaint();
    }
    ~Window()
    {
        DestroyWindow(hwnd);
        // Clearing s_manager stops Proc from reaching a destroyed manager.
        s_manager = nullptr;
    }
    // Advancing virtual time by exactly the paint interval lets the pending paint run.
    void Repaint() { host.Advance(PaintManager::kPaintIntervalMs); }
    // Selects a and b in turn, so every step changes the selection and repaints.
    void Toggle(benchmark::State& state, int a, int b)
    {
        // The first iteration selects b, because flip starts false. Toggle(kRows - 1, kRows - 2)
        // selects 9998, 9999, 9998, and so on.
        bool flip = false;
        for (auto _ : state) {
            list->SetCurSel(flip ? a : b);
            flip = !flip;
            Repaint();
        }
    }

    HeadlessHost host;
    PaintManager manager;
    Owner owner;
    HWND hwnd = nullptr;
    DListBox* list = nullptr;
    static inline PaintManager* s_manager = nullptr;
};

void BM_SelectLastRows(benchmark::State& state)
{
    Window w;
    // Both benchmarks toggle two adjacent rows, so they differ only in where the selection lies.
    w.Toggle(state, kRows - 1, kRows - 2);
}
BENCHMARK(BM_SelectLastRows)->Unit(benchmark::kMicrosecond);

void BM_SelectFirstRows(benchmark::State& state)
{
    Window w;
    w.Toggle(state, 0, 1);
}
BENCHMARK(BM_SelectFirstRows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return corvane::bench::RunWithRatios(
        argc, argv, {{"select and repaint among 10,000 rows: last / first", "BM_SelectLastRows", "BM_SelectFirstRows", 3.0}});
}
