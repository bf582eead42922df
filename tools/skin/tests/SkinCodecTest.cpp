// The skin's GIF and ICO writers, read back through TarnUI's own loaders.
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/gdiplus/Bitmap.h"
#include "tarnui/platform/gdiplus/Graphics.h"
#include "tools/skin/Canvas.h"
#include "tools/skin/GifWriter.h"
#include "tools/skin/IcoWriter.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace corvane::skin {
namespace {

uint32_t PixelOf(tarn::gp::Image& image, int x, int y)
{
    tarn::gp::Bitmap bitmap(static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight()));
    tarn::gp::Graphics(&bitmap).DrawImage(&image, 0, 0);
    tarn::gp::Color c;
    bitmap.GetPixel(x, y, &c);
    return c.GetValue();
}

TEST(SkinCodec, SmallestGifHasTheExpectedBytes)
{
    // Two colours, one 2 x 1 frame of indices 0, 1 shown for 0.1 s.
    const std::vector<uint8_t> gif = EncodeGif(2, 1, {0xFF0000, 0x0000FF}, {{{0, 1}, 10}});
    const std::vector<uint8_t> expected = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0xF0, 0, 0, // screen 2 x 1, 2-colour global table
        0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,                      // red, blue
        0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0, // loop forever
        0x21, 0xF9, 0x04, 0x04, 10, 0, 0, 0,                    // no disposal, 10 hundredths
        0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0,                          // the whole screen
        2, 2, 0x44, 0x0A, 0,                                       // codes clear 4, 0, 1, end 5 at 3 bits
        0x3B};
    EXPECT_EQ(gif, expected);
}

TEST(SkinCodec, GifRoundTripsThroughTheLibrarysLoaderPastAFullCodeTable)
{
    // A pseudo-random picture over 256 colours fills the 4096-code table several times, so the
    // writer must widen its codes and start over exactly where the reader does.
    constexpr int w = 160, h = 120;
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < 256; ++i)
        palette.push_back(i << 16 | (255 - i) << 8 | (i * 7 & 0xFF));
    std::vector<GifFrame> frames(2);
    uint32_t seed = 12345;
    for (GifFrame& frame : frames) {
        for (int i = 0; i < w * h; ++i) {
            seed = seed * 1103515245 + 12345;
            // Runs of repeated values mixed with noise exercise long and short codes.
            frame.indices.push_back(static_cast<uint8_t>((i / 7) % 3 == 0 ? (i / 50) & 0xFF : seed >> 16));
        }
    }
    frames[0].delay = 3;
    frames[1].delay = 7;
    const std::vector<uint8_t> gif = EncodeGif(w, h, palette, frames);
    auto image = tarn::gp::Image::FromStream(gif.data(), gif.size());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetFrameCount(), 2u);
    EXPECT_EQ(image->GetFrameDelay(0), 30u);
    EXPECT_EQ(image->GetFrameDelay(1), 70u);
    for (unsigned f = 0; f < 2; ++f) {
        ASSERT_EQ(image->SelectActiveFrame(f), tarn::gp::Ok);
        tarn::gp::Bitmap bitmap(w, h);
        tarn::gp::Graphics(&bitmap).DrawImage(image.get(), 0, 0);
        int wrong = 0;
        for (int i = 0; i < w * h; ++i) {
            tarn::gp::Color c;
            bitmap.GetPixel(i % w, i / w, &c);
            wrong += c.GetValue() != (0xFF000000u | palette[frames[f].indices[static_cast<size_t>(i)]]);
        }
        EXPECT_EQ(wrong, 0) << "frame " << f;
    }
}

TEST(SkinCodec, IcoEntriesAreFoundBySizeWith256WrittenAsZero)
{
    Surface small(16, 16), large(256, 256);
    SetColour(small.cr(), Rgba::Hex(0xFF0000));
    cairo_paint(small.cr());
    SetColour(large.cr(), Rgba::Hex(0x00FF00));
    cairo_paint(large.cr());
    const std::vector<uint8_t> ico = EncodeIco({{16, small.Png()}, {256, large.Png()}});
    ASSERT_GE(ico.size(), 38u);
    const std::vector<uint8_t> directory(ico.begin(), ico.begin() + 14);
    EXPECT_EQ(directory, (std::vector<uint8_t>{0, 0, 1, 0, 2, 0, 16, 16, 0, 0, 1, 0, 32, 0}));
    EXPECT_EQ(ico[22], 0);  // the second entry's width: 256
    EXPECT_EQ(ico[18], 38); // the first picture starts after the directory

    const test::TempFolder folder("skin-ico");
    const std::filesystem::path path = folder / "two.ico";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    struct Case {
        int size;
        uint32_t colour;
    };
    for (const Case& c : {Case{16, 0xFFFF0000}, Case{256, 0xFF00FF00}}) {
        auto icon = static_cast<tarn::HICON>(
            tarn::LoadImageW(nullptr, path.wstring().c_str(), tarn::IMAGE_ICON, c.size, c.size, tarn::LR_LOADFROMFILE));
        ASSERT_NE(icon, nullptr) << c.size;
        tarn::ICONINFO info;
        ASSERT_TRUE(tarn::GetIconInfo(icon, &info));
        tarn::BITMAP bm;
        ASSERT_EQ(tarn::GetObjectW(info.hbmColor, sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmWidth, c.size);
        EXPECT_EQ(static_cast<const uint32_t*>(bm.bmBits)[0], c.colour) << c.size;
        tarn::DeleteObject(info.hbmColor);
        tarn::DeleteObject(info.hbmMask);
        tarn::DestroyIcon(icon);
    }
    // Without a size the largest picture is the image.
    auto image = tarn::gp::Image::FromStream(ico.data(), ico.size());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 256u);
    EXPECT_EQ(PixelOf(*image, 100, 100), 0xFF00FF00u);
}

} // namespace
} // namespace corvane::skin
