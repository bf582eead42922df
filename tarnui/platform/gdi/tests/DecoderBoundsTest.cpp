// Hostile headers against the GIF and ICO decoders. This program replaces operator new to see
// the largest single allocation a decode makes; one past kRefused fails at once instead of
// taking the machine's memory.
#include "tarnui/platform/gdiplus/Bitmap.h"
#include "tarnui/platform/gdiplus/Image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>

namespace {

std::atomic<size_t> g_largest{0};
constexpr size_t kRefused = size_t{1} << 30;

} // namespace

void* operator new(size_t n)
{
    size_t seen = g_largest.load();
    while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
    }
    if (n > kRefused)
        throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace tarn {
namespace {

std::unique_ptr<gp::Image> Load(const std::vector<uint8_t>& bytes) { return gp::Image::FromStream(bytes.data(), bytes.size()); }

// The active frame, one pixel as 0xAARRGGBB, row by row.
std::vector<uint32_t> Pixels(gp::Image& image)
{
    std::vector<uint32_t> out;
    auto* bitmap = dynamic_cast<gp::Bitmap*>(&image);
    for (UINT y = 0; bitmap && y < image.GetHeight(); ++y) {
        for (UINT x = 0; x < image.GetWidth(); ++x) {
            gp::Color c;
            bitmap->GetPixel(static_cast<int>(x), static_cast<int>(y), &c);
            out.push_back(c.GetValue());
        }
    }
    return out;
}

// A GIF with a `screenW` x `screenH` screen, a two-colour palette (black, red) and `frames`
// image blocks at (x, y) of w x h, each holding the LZW codes clear, 1, 1, 1, 1, end: four red
// indices, whatever size the block declares.
std::vector<uint8_t> Gif(int screenW, int screenH, int x, int y, int w, int h, int frames, bool interlaced = false)
{
    auto word = [](std::vector<uint8_t>& v, int n) {
        v.push_back(static_cast<uint8_t>(n & 0xFF));
        v.push_back(static_cast<uint8_t>(n >> 8));
    };
    std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a'};
    word(g, screenW);
    word(g, screenH);
    g.insert(g.end(), {0x80, 0, 0, 0, 0, 0, 0xFF, 0, 0});
    for (int i = 0; i < frames; ++i) {
        g.push_back(0x2C);
        word(g, x);
        word(g, y);
        word(g, w);
        word(g, h);
        g.push_back(interlaced ? 0x40 : 0x00);
        // Minimum code 2, 3-bit codes: 4 (clear), 1, 1, 1, 1, 5 (end), least significant first.
        g.insert(g.end(), {2, 3, 0x4C, 0x92, 0x0A, 0});
    }
    g.push_back(0x3B);
    return g;
}

TEST(DecoderBounds, GifFramesAreClippedToTheScreenBeforeDecoding)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> gif;
        int frames;
    };
    const Case cases[] = {
        {"OneHugeFrame", Gif(1, 1, 0, 0, 65535, 65535, 1), 1},
        {"HugeFrameFarOutside", Gif(1, 1, 65535, 65535, 65535, 65535, 1), 1},
        {"ManyHugeFrames", Gif(1, 1, 0, 0, 65535, 65535, 4095), 4095},
        {"InterlacedHugeFrame", Gif(1, 1, 0, 0, 65535, 65535, 1, true), 1},
    };
    for (const Case& c : cases) {
        g_largest = 0;
        const auto start = std::chrono::steady_clock::now();
        auto image = Load(c.gif);
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->GetFrameCount(), static_cast<UINT>(c.frames)) << c.name;
        EXPECT_LT(g_largest.load(), size_t{1} << 20) << c.name << ": nothing sized by the declared frame";
        EXPECT_LT(took, std::chrono::seconds(2)) << c.name;
    }
}

TEST(DecoderBounds, ClippedFramesStillLandWhereTheyBelong)
{
    // Four red pixels into a frame of 2 x 2 at (1, 1) on a 2 x 2 screen: only (1, 1) shows.
    auto image = Load(Gif(2, 2, 1, 1, 2, 2, 1));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixels(*image), (std::vector<uint32_t>{0, 0, 0, 0xFFFF0000}));
    // Interlaced 1 x 4 at the origin of a 1 x 3 screen: rows come as 0, 2, 1, 3.
    auto tall = Load(Gif(1, 3, 0, 0, 1, 4, 1, true));
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(Pixels(*tall), (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFFFF0000}));
}

TEST(DecoderBounds, GifDecodingWorkIsBudgetedForTheWholeFile)
{
    // A narrow screen under frames 65535 wide: every row of the screen needs a whole frame row
    // decoded first, 4096 x 65535 indices per frame, past the budget of the file.
    g_largest = 0;
    EXPECT_EQ(Load(Gif(1, 4096, 0, 0, 65535, 4096, 2)), nullptr);
    // Interlaced, the screen's second row comes in the last pass, after half the frame.
    EXPECT_EQ(Load(Gif(2, 2, 0, 0, 65535, 65535, 1, true)), nullptr);
    EXPECT_LT(g_largest.load(), size_t{64} << 20);
}

TEST(DecoderBounds, IconPictureLargerThanAnIconIsRefused)
{
    std::ifstream in(CORVANE_TEST_DATA "/icon_huge.ico", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 6u);
    EXPECT_EQ(Load(bytes), nullptr) << "a 2048 x 2048 picture is no icon";
    std::ifstream mixIn(CORVANE_TEST_DATA "/icon_mix.ico", std::ios::binary);
    const std::vector<uint8_t> mix((std::istreambuf_iterator<char>(mixIn)), std::istreambuf_iterator<char>());
    auto icon = Load(mix);
    ASSERT_NE(icon, nullptr) << "the PNG entry of a real icon still loads";
    EXPECT_EQ(icon->GetWidth(), 32u);
}

} // namespace
} // namespace tarn
