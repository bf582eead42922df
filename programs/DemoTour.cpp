/*
 * Walks the main window through its five pages on a timer and saves a PNG of each one. Start
 * resets a single static Tour and starts the timer. Each Step tick advances one counter: it first
 * waits for the keyboard and an empty task queue, and adds the demo examples once. It then
 * alternates between showing page i on step 2i and writing its picture on step 2i+1, so each page
 * gets a tick to paint. After the last page the timer stops and the program is asked to exit;
 * Written keeps the files that were saved.
 */
#include "programs/DemoTour.h"

#include "app/KeyboardDlg.h"
#include "app/MainWindowIds.h"
#include "programs/DemoExamples.h"
#include "tarnui/platform/X11Session.h"

#include <cairo.h>

#include <cstdio>

namespace corvane {

namespace {

constexpr tarn::UINT_PTR TourTimer = 0x70A5;
constexpr int Pages = 5;
constexpr unsigned DeviceListPress = 1;
const char* const PageNames[Pages] = {"home", "custom-keys", "macros", "lighting", "settings"};

struct Tour {
    KeyboardDlg* dialog = nullptr;
    tarn::X11Session* session = nullptr;
    std::filesystem::path folder;
    int step = -1; // -1 waits for the connection; then page i shown at 2i, written at 2i + 1
    int waited = 0;
    std::vector<std::string> written;
};

Tour& TheTour()
{
    // There is one tour per process. Start overwrites it, so a second Start restarts the walk and
    // empties Written.
    static Tour tour;
    return tour;
}

bool WritePicture(tarn::X11Session& session, tarn::HWND hwnd, const std::filesystem::path& file)
{
    int width = 0, height = 0, stride = 0;
    uint32_t* pixels = session.Pixels(hwnd, &width, &height, &stride);
    if (!pixels || width <= 0 || height <= 0)
        return false;
    // Cairo wraps the session's pixels in place. Stride is multiplied by 4 to give Cairo a byte
    // stride, so a stride of 800 becomes 3200 bytes per row.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                                   CAIRO_FORMAT_ARGB32, width, height, stride * 4);
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    // A Cairo surface made over external data leaves that data alone when destroyed, so the pixels
    // stay with the session.
    cairo_surface_destroy(surface);
    return ok;
}

void Step(tarn::HWND, tarn::UINT, tarn::UINT_PTR, tarn::DWORD)
{
    Tour& tour = TheTour();
    KeyboardDlg& dialog = *tour.dialog;
    if (tour.step < 0) {
        // The first connection has set up the pages, or the keyboard never came (10 s).
        const bool ready = dialog.KeyboardConnected() && dialog.Core().Tasks().IsEmpty();
        // This counts ticks, not milliseconds. With 400 ms steps the 25th waiting tick falls
        // through, and the tour goes on with whatever has loaded.
        if (!ready && ++tour.waited < 10000 / DemoTour::StepMs)
            return;
        AddDemoExamples(dialog);
        tour.step = 0;
    }
    // Steps 0 and 1 are page 0 and steps 8 and 9 are page 4. Step 10 gives page 5, which ends the
    // walk.
    const int page = tour.step / 2;
    if (page >= Pages) {
        dialog.KillTimer(TourTimer);
        dialog.ExitNow();
        return;
    }
    if (tour.step % 2 == 0) {
        // The home page hides the tab bar; the way back is choosing the keyboard in its list.
        if (page == 1)
            dialog.OnMessage(MainId::DeviceList, DeviceListPress, 0, 0);
        // The page number doubles as the tab position, in PageNames order.
        dialog.SelectTab(page);
    } else {
        // For example, step 3 writes folder/2-custom-keys.png.
        const std::filesystem::path file = tour.folder / (std::to_string(page + 1) + "-" + PageNames[page] + ".png");
        if (WritePicture(*tour.session, dialog.GetSafeHwnd(), file))
            tour.written.push_back(file.string());
        else
            std::fprintf(stderr, "corvane-demo: could not write %s\n", file.c_str());
    }
    // The step advances even when writing failed, so a failed picture is skipped, not retried.
    ++tour.step;
}

} // namespace

void DemoTour::Start(KeyboardDlg& dialog, tarn::X11Session& session, std::filesystem::path folder)
{
    Tour& tour = TheTour();
    // Resets every field, including step -1 and an empty written list.
    tour = Tour{&dialog, &session, std::move(folder), -1, 0, {}};
    std::error_code ec;
    // Errors are ignored here. A folder that could not be made shows up later as failed writes on
    // stderr.
    std::filesystem::create_directories(tour.folder, ec);
    dialog.SetTimer(TourTimer, StepMs, &Step);
}

const std::vector<std::string>& DemoTour::Written()
{
    return TheTour().written;
}

} // namespace corvane
