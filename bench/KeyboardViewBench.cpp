// The live path of the keyboard view: one frame is a new colour for every key of the K201
// layout, written through the view's adapter as the worker does, a pointer move over the keys
// and the repaint of the view through the paint pipeline, presented on the headless backend.
// The reference draws the same pixels with bare Cairo: the picture, every key's rounded
// outline stroked in its colour, and the copy of the view's rectangle to the screen, as a
// full redraw would. Compare medians: frame / reference within 2. The counter core%@60fps is
// the frame's CPU time x 60: the share of one core at 60 frames a second (goal: under 2).
// BM_LiveFrameWholeWindow also repaints and presents the whole window every frame, for scale.
#include "app/KeyboardViewAdapter.h"
#include "bench/HeadlessWindow.h"
#include "bench/ProcessCpu.h"
#include "bench/RatioMain.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Layout.h"
#include "catalogue/QuietSinks.h"
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/keyboard/KeyboardCtrl.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using namespace tarn;
using TarnUI::KeyboardCtrl;

constexpr int kWidth = 1280;
constexpr int kHeight = 700;
constexpr uint32_t kPictureColour = 0xFF202020;

// The share of one core the measured loop would take at 60 frames a second, in per cent.
void CountCoreShare(benchmark::State& state, double cpuStart)
{
    if (state.iterations() > 0)
        state.counters["core%@60fps"] =
            (corvane::bench::OwnCpuSeconds() - cpuStart) / static_cast<double>(state.iterations()) * 60 * 100;
}

uint32_t KeyColour(int frame, size_t key)
{
    const auto v = static_cast<uint32_t>((static_cast<size_t>(frame) * 4 + key * 2) & 0xFF);
    return v | ((255 - v) << 8) | 0x800000;
}

// The shipped K201 layout and a flat keyboard picture in a skin folder of its own.
struct K201 {
    K201()
    {
        folder = std::filesystem::temp_directory_path() / ("keyboard-view-bench-" + std::to_string(getpid()));
        const auto keyboard = folder / "skins" / "theme1" / "keyboard";
        std::filesystem::create_directories(keyboard);
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1080, 312);
        cairo_t* cr = cairo_create(picture);
        cairo_set_source_rgb(cr, 0x20 / 255.0, 0x20 / 255.0, 0x20 / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(picture, (keyboard / "k201.png").c_str());
        cairo_surface_destroy(picture);
        TarnUI::Manager::SetProgramFolder(CString::FromUtf8(folder.string() + "/"));

        corvane::QuietLayoutSinks sinks;
        catalogue.Read(CORVANE_DATA_DIR, sinks);
    }
    ~K201()
    {
        TarnUI::Manager::SetProgramFolder(L"");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    corvane::Catalogue catalogue;
};

// A window with the lighting page's view in the live-colour mode, filled by the layout loader.
struct LiveView : corvane::bench::HeadlessWindow {
    LiveView() : HeadlessWindow(kWidth, kHeight)
    {
        view = static_cast<KeyboardCtrl*>(manager.CreateControl(&owner, L"KeyboardCtrl", 72, CRect()));
        adapter = std::make_unique<corvane::KeyboardViewAdapter>(*view);
        corvane::QuietLayoutSinks sinks;
        corvane::Layout layout(k201.catalogue, CORVANE_DATA_DIR, sinks, sinks, {nullptr, adapter.get(), nullptr});
        layout.LoadLayout(201);
        keys = layout.Snapshot().keys;
        view->SetKeyboardCtrlMode(KeyboardCtrl::Music);
        Repaint();
    }

    K201 k201;
    KeyboardCtrl* view = nullptr;
    std::unique_ptr<corvane::KeyboardViewAdapter> adapter;
    std::vector<corvane::LayoutKey> keys;
};

void LiveFrames(benchmark::State& state, bool wholeWindow)
{
    LiveView w;
    if (!w.view->HasPicture() || w.keys.empty()) {
        state.SkipWithError("the K201 layout or its picture did not load");
        return;
    }
    const CRect at = w.view->GetRect();
    int frame = 0;
    const double cpu = corvane::bench::OwnCpuSeconds();
    for (auto _ : state) {
        for (size_t i = 0; i < w.keys.size(); ++i)
            w.adapter->SetKeyColor(w.keys[i].code, KeyColour(frame, i));
        w.adapter->Repaint();
        const CRect key = w.view->GetRealRect(w.keys[static_cast<size_t>(frame) % w.keys.size()].rect);
        w.host.MoveMouse(POINT(at.left + key.CenterPoint().x, at.top + key.CenterPoint().y));
        if (wholeWindow)
            w.manager.Invalidate();
        w.Repaint();
        ++frame;
    }
    CountCoreShare(state, cpu);
}

void BM_LiveFrame(benchmark::State& state)
{
    LiveFrames(state, false);
}
BENCHMARK(BM_LiveFrame)->Unit(benchmark::kMicrosecond);

void BM_LiveFrameWholeWindow(benchmark::State& state)
{
    LiveFrames(state, true);
}
BENCHMARK(BM_LiveFrameWholeWindow)->Unit(benchmark::kMicrosecond);

// The same pixels straight on Cairo, as a full redraw: the picture, every key's rounded 2-pixel
// outline in its colour, and the copy of the view's rectangle to the screen.
void BM_CairoReference(benchmark::State& state)
{
    K201 k201;
    corvane::QuietLayoutSinks sinks;
    corvane::Layout layout(k201.catalogue, CORVANE_DATA_DIR, sinks, sinks, {});
    layout.LoadLayout(201);
    const std::vector<corvane::LayoutKey> keys = layout.Snapshot().keys;
    const int w = 1080;
    const int h = 312;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    {
        cairo_t* cr = cairo_create(picture);
        cairo_set_source_rgb(cr, (kPictureColour >> 16 & 0xFF) / 255.0, (kPictureColour >> 8 & 0xFF) / 255.0,
                             (kPictureColour & 0xFF) / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_t* cache = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    int frame = 0;
    const double cpu = corvane::bench::OwnCpuSeconds();
    for (auto _ : state) {
        cairo_t* cr = cairo_create(cache);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_set_line_width(cr, 2);
        for (size_t i = 0; i < keys.size(); ++i) {
            const CRect& r = keys[i].rect;
            // The view's corners: w/24 by h/24, both the smaller when they differ by more than 10.
            double rx = r.Width() / 24.0;
            double ry = r.Height() / 24.0;
            if (std::fabs(rx - ry) > 10)
                rx = ry = std::min(rx, ry);
            const double x = r.left;
            const double y = r.top;
            const double width = r.Width();
            const double height = r.Height();
            const auto corner = [cr, rx, ry](double cx, double cy, double from) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_scale(cr, rx, ry);
                cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
                cairo_restore(cr);
            };
            cairo_new_sub_path(cr);
            corner(x + width - rx, y + ry, -M_PI / 2);
            corner(x + width - rx, y + height - ry, 0);
            corner(x + rx, y + height - ry, M_PI / 2);
            corner(x + rx, y + ry, M_PI);
            cairo_close_path(cr);
            const uint32_t c = KeyColour(frame, i);
            cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0, (c >> 16 & 0xFF) / 255.0);
            cairo_stroke(cr);
        }
        cairo_destroy(cr);
        cairo_t* copy = cairo_create(screen);
        cairo_set_source_surface(copy, cache, 90, 250);
        cairo_rectangle(copy, 90, 250, w, h);
        cairo_fill(copy);
        cairo_destroy(copy);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(screen));
        ++frame;
    }
    CountCoreShare(state, cpu);
    cairo_surface_destroy(picture);
    cairo_surface_destroy(cache);
    cairo_surface_destroy(screen);
}
BENCHMARK(BM_CairoReference)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return corvane::bench::RunWithRatios(argc, argv, {{"live frame of the K201 view", "BM_LiveFrame", "BM_CairoReference", 2.0}});
}
