// A 1280 x 720 window of 300 cached controls repainted through the control tree's paint
// pipeline (whole window, and one control), beside a bare Cairo loop drawing the same pixels:
// the background, 300 cached pictures and the copy to the screen. Compare medians: full /
// reference within 2, one control / full within 0.05.
#include "bench/HeadlessWindow.h"
#include "bench/RatioMain.h"
#include "tarnui/core/MControl.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

namespace {

using namespace tarn;
using TarnUI::MControl;
using TarnUI::MObject;
using TarnUI::PaintManager;

// The window and grid are sized together. For i = 299, ControlRect gives x = 19 * 64 + 8 = 1224
// and y = 14 * 48 + 8 = 680, so the last box ends at (1272, 716), inside the 1280 x 720 window.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kControls = 300;
// kBack and kBorder are read only by the Cairo reference. It paints kBorder over the whole frame
// and then kBack over a rectangle inset by one pixel, which leaves a one-pixel frame.
constexpr tarn::COLORREF kBack = 0x130D09;
constexpr tarn::COLORREF kBorder = 0xFDA810;

// Places control i in a grid of 20 columns, in 64 x 48 cells with an 8-pixel margin, each box 48 x
// 36. The 300 controls fill 15 rows.
CRect ControlRect(int i)
{
    const int x = (i % 20) * 64 + 8;
    const int y = (i / 20) * 48 + 8;
    return CRect(x, y, x + 48, y + 36);
}

// Red rises with i while blue falls and green stays fixed. Because of i % 256, control 260 gets
// the same colour as control 4.
COLORREF ControlColour(int i)
{
    return RGB(static_cast<BYTE>(i % 256), 120, static_cast<BYTE>(255 - i % 256));
}

// A control that keeps its picture in its cache, as the skinned controls do.
class CachedBox : public MControl {
public:
    // The brush is created once per box and deleted in the destructor.
    CachedBox(MObject* parent, unsigned id, CRect rect, COLORREF colour)
        : MControl(parent, id, rect), m_brush(CreateSolidBrush(colour)) {}
    ~CachedBox() override { DeleteObject(m_brush); }
    // The cache is filled only when PrepareCache answers true, but the cache is blitted onto dc on
    // every call.
    void DrawControl(HDC& dc, CRect) override
    {
        if (PrepareCache(dc)) {
            // The fill uses cache coordinates from (0, 0), not the control's place in the window.
            const RECT all(0, 0, m_rect.Width(), m_rect.Height());
            FillRect(GetCacheDC(), &all, m_brush);
        }
        BlitCache(dc);
    }

private:
    HBRUSH m_brush;
};

// Ids run from 10 to 309. The controls vector keeps the raw pointers so a benchmark can pick out
// one box.
struct Window : corvane::bench::HeadlessWindow {
    Window() : HeadlessWindow(kWidth, kHeight)
    {
        for (int i = 0; i < kControls; ++i) {
            auto* c = new CachedBox(&owner, static_cast<unsigned>(i + 10), ControlRect(i), ControlColour(i));
            c->SetManager(&manager);
            manager.AddControl(1, c);
            controls.push_back(c);
        }
        // This first paint runs before any timing, so its cost stays out of the measured loops.
        Repaint();
    }

    std::vector<MControl*> controls;
};

void BM_FullRepaint(benchmark::State& state)
{
    Window w;
    for (auto _ : state) {
        // Invalidating the whole manager makes each iteration repaint every control. Repaint then
        // moves virtual time on so the pending paint happens.
        w.manager.Invalidate();
        w.Repaint();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

void BM_OneControlRepaint(benchmark::State& state)
{
    Window w;
    // Control 150 sits mid-grid, at (10 * 64 + 8, 7 * 48 + 8) = (648, 344).
    MControl* one = w.controls[150];
    for (auto _ : state) {
        one->UpdateControl(1);
        w.Repaint();
    }
}
BENCHMARK(BM_OneControlRepaint)->Unit(benchmark::kMicrosecond);

// The reference: the background, the 300 cached pictures and the copy, straight on Cairo.
void BM_CairoReference(benchmark::State& state)
{
    std::vector<cairo_surface_t*> pictures;
    for (int i = 0; i < kControls; ++i) {
        const CRect r = ControlRect(i);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.Width(), r.Height());
        cairo_t* cr = cairo_create(s);
        const COLORREF c = ControlColour(i);
        cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
        cairo_paint(cr);
        cairo_destroy(cr);
        pictures.push_back(s);
    }
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    const double a = 254 / 255.0;
    for (auto _ : state) {
        cairo_t* cr = cairo_create(frame);
        // SOURCE replaces pixels instead of blending them, so the alpha is stored as given and
        // nothing of the previous frame shows through.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, GetRValue(kBorder) / 255.0, GetGValue(kBorder) / 255.0, GetBValue(kBorder) / 255.0, a);
        cairo_paint(cr);
        cairo_set_source_rgba(cr, GetRValue(kBack) / 255.0, GetGValue(kBack) / 255.0, GetBValue(kBack) / 255.0, a);
        cairo_rectangle(cr, 1, 1, kWidth - 2, kHeight - 2);
        cairo_fill(cr);
        for (int i = 0; i < kControls; ++i) {
            const CRect r = ControlRect(i);
            // The picture's origin is set at the box's corner, and the fill is clipped to the box,
            // as a cache blit would be.
            cairo_set_source_surface(cr, pictures[static_cast<size_t>(i)], r.left, r.top);
            cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        // The whole frame is copied to screen each iteration, standing in for presenting the
        // window.
        cairo_t* copy = cairo_create(screen);
        cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(copy, frame, 0, 0);
        cairo_paint(copy);
        cairo_destroy(copy);
        // This keeps the copy from being optimised away.
        benchmark::DoNotOptimize(cairo_image_surface_get_data(screen));
    }
    for (auto* s : pictures)
        cairo_surface_destroy(s);
    cairo_surface_destroy(frame);
    cairo_surface_destroy(screen);
}
BENCHMARK(BM_CairoReference)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return corvane::bench::RunWithRatios(argc, argv,
                                         {{"full repaint of 300 controls", "BM_FullRepaint", "BM_CairoReference", 2.0},
                                          {"one-control repaint", "BM_OneControlRepaint", "BM_FullRepaint", 0.05}});
}
