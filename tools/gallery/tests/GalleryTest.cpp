// The gallery's picture in the in-memory window layer.
//
// Regenerate the golden picture after an intended change of the controls' looks with
//   CORVANE_UPDATE_GOLDEN=1 ctest --test-dir build/dev -R Gallery
// (under Xvfb, as scripts/run-tests.sh runs the x11 tests, the X11 test rewrites it too). On a
// mismatch the picture and a diff image land in ./golden-out (or $CORVANE_GOLDEN_OUT).
#include "tools/gallery/GalleryDialog.h"

#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"
#include "testsupport/GoldenImage.h"

#include <gtest/gtest.h>

namespace corvane::gallery {
namespace {

using namespace TarnUI;

TEST(GalleryTest, EveryControlInEveryStateMatchesTheGoldenPicture)
{
    tarn::HeadlessHost host;
    Manager::SetProgramFolder(tarn::CString::FromUtf8(CORVANE_PROGRAM_DIR "/"));
    GalleryDialog gallery;
    const tarn::HWND hwnd = gallery.Create(nullptr, L"TarnUI gallery", tarn::WS_POPUP | tarn::WS_VISIBLE, 0,
                                           CRect(100, 100, 100 + GalleryDialog::kWidth, 100 + GalleryDialog::kHeight));
    ASSERT_NE(hwnd, nullptr);
    EXPECT_GE(gallery.ControlCount(), 60);
    host.Activate(hwnd);
    host.PumpUntilIdle();
    gallery.InvalidateRect(gallery.GetClientRect(), 0);
    host.Advance(PaintManager::kPaintIntervalMs);
    host.PumpUntilIdle();
    const test::Picture shot{GalleryDialog::kWidth, GalleryDialog::kHeight, host.Presented(hwnd)};
    EXPECT_TRUE(test::MatchesGolden(CORVANE_TEST_DATA "/gallery.png", shot, 2, 60));
    gallery.DestroyWindow();
    Manager::SetProgramFolder(L"");
}

} // namespace
} // namespace corvane::gallery
