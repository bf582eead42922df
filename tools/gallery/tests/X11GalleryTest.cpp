// The gallery on a real display (Xvfb): the picture the server shows matches the golden one.
// Regenerate with: CORVANE_UPDATE_GOLDEN=1 DISPLAY=:N ctest --test-dir build/dev -R X11Gallery
#include "tools/gallery/GalleryDialog.h"

#include "tarnui/core/Manager.h"
#include "testsupport/GoldenImage.h"
// After the library's headers: Xlib's macros clash with them.
#include "tarnui/platform/x11/tests/X11Fixture.h"

namespace corvane::gallery {
namespace {

using namespace TarnUI;

class X11Gallery : public tarn::test::X11Fixture {};

TEST_F(X11Gallery, TheScreenShowsTheGoldenPicture)
{
    Manager::SetProgramFolder(tarn::CString::FromUtf8(CORVANE_PROGRAM_DIR "/"));
    GalleryDialog gallery;
    const tarn::HWND hwnd = gallery.Create(nullptr, L"TarnUI gallery", tarn::WS_POPUP | tarn::WS_VISIBLE, 0,
                                           CRect(40, 40, 40 + GalleryDialog::kWidth, 40 + GalleryDialog::kHeight));
    ASSERT_NE(hwnd, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(hwnd); }, 10000));
    gallery.InvalidateRect(gallery.GetClientRect(), 0);
    // The window is on screen once a pixel of its background shows; then the paint settles.
    ASSERT_TRUE(PumpUntil([&] { return (ReadPixel(hwnd, 799, 599) & 0xFFFFFF) == 0x202228; }, 10000));
    Pump(300);
    m_session->Sync();
    XImage* image = XGetImage(m_probe, Native(hwnd), 0, 0, GalleryDialog::kWidth, GalleryDialog::kHeight, ~0ul,
                              ZPixmap);
    ASSERT_NE(image, nullptr);
    test::Picture shot{GalleryDialog::kWidth, GalleryDialog::kHeight, {}};
    shot.pixels.reserve(static_cast<size_t>(shot.width * shot.height));
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            shot.pixels.push_back(0xFF000000 | (static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF));
    XDestroyImage(image);
    EXPECT_TRUE(test::MatchesGolden(CORVANE_TEST_DATA "/gallery.png", shot, 2, 60));
    gallery.DestroyWindow();
    Manager::SetProgramFolder(L"");
}

} // namespace
} // namespace corvane::gallery
