// The screen sync on a real X server: a window of colour blocks over the whole screen, read back
// through each of the sampler's paths.
#include "lighting/ScreenLight.h"
#include "platform/screen/X11ScreenSampler.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace corvane {
namespace {

// The block colour of cell (x, y), as 0xRRGGBB.
uint32_t BlockColour(int x, int y)
{
    const uint32_t red = static_cast<uint32_t>(x * 15);
    const uint32_t green = static_cast<uint32_t>(255 - y * 50);
    const uint32_t blue = (x + y) % 2 ? 0xF0u : 0x10u;
    return red << 16 | green << 8 | blue;
}

// An override-redirect window over the whole screen with 18 × 6 blocks of known colours.
class BlockScreen {
public:
    BlockScreen()
    {
        // A loaded server refuses a connection now and then.
        for (int k = 0; k < 20 && !display_; ++k)
            display_ = XOpenDisplay(nullptr);
        if (!display_)
            return;
        const int screen = DefaultScreen(display_);
        width_ = DisplayWidth(display_, screen);
        height_ = DisplayHeight(display_, screen);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.event_mask = ExposureMask;
        window_ = XCreateWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(width_),
                                static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput, CopyFromParent,
                                CWOverrideRedirect | CWEventMask, &attributes);
        XMapRaised(display_, window_);
        XEvent event;
        XWindowEvent(display_, window_, ExposureMask, &event); // waits until the server shows it
        GC gc = XCreateGC(display_, window_, 0, nullptr);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 18; ++x) {
                XSetForeground(display_, gc, BlockColour(x, y));
                const int x0 = x * width_ / 18;
                const int y0 = y * height_ / 6;
                XFillRectangle(display_, window_, gc, x0, y0, static_cast<unsigned>((x + 1) * width_ / 18 - x0),
                               static_cast<unsigned>((y + 1) * height_ / 6 - y0));
            }
        }
        XFreeGC(display_, gc);
        XSync(display_, False);
    }
    ~BlockScreen()
    {
        if (display_) {
            XDestroyWindow(display_, window_);
            XCloseDisplay(display_);
        }
    }
    bool Open() const { return display_ != nullptr; }
    // Paints the top left block in another colour.
    void PaintCorner(uint32_t colour)
    {
        GC gc = XCreateGC(display_, window_, 0, nullptr);
        XSetForeground(display_, gc, colour);
        XFillRectangle(display_, window_, gc, 0, 0, static_cast<unsigned>(width_ / 18), static_cast<unsigned>(height_ / 6));
        XFreeGC(display_, gc);
        XSync(display_, False);
    }
    bool Is24Bit() const { return DefaultDepth(display_, DefaultScreen(display_)) == 24; }

private:
    Display* display_ = nullptr;
    Window window_ = 0;
    int width_ = 0;
    int height_ = 0;
};

int Channel(uint32_t colour, int shift)
{
    return static_cast<int>((colour >> shift) & 0xFF);
}

TEST(ScreenSamplerX11Test, EachPathReadsTheBlocksBack)
{
    BlockScreen screen;
    if (!screen.Open())
        GTEST_SKIP() << "no X display (set DISPLAY, e.g. to an Xvfb)";
    if (!screen.Is24Bit())
        GTEST_SKIP() << "the display is not 24-bit true colour";
    using Path = X11ScreenSampler::Path;
    for (const Path path : {Path::Render, Path::SharedFull, Path::PlainFull}) {
        auto owned = std::make_unique<X11ScreenSampler>(X11ScreenSampler::Options{"", path});
        X11ScreenSampler& sampler = *owned;
        ScreenLight light(std::move(owned));
        light.SetUp(18, 6);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool sampled = false;
        while (!(sampled = light.SampleOnce()) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(sampled) << "path " << static_cast<int>(path);
        EXPECT_EQ(sampler.InUse(), path);
        const ScreenGrid::Grid grid = light.Grid();
        for (int x = 0; x < 18; ++x) {
            for (int y = 0; y < 6; ++y) {
                const uint32_t want = BlockColour(x, y); // 0xRRGGBB
                const uint32_t got = grid[static_cast<size_t>(x * 8 + y)]; // red in the low byte
                // Cell borders of the screen and of the sample differ by a pixel or two.
                EXPECT_NEAR(Channel(got, 0), Channel(want, 16), 24) << "path " << static_cast<int>(path) << " cell " << x << "," << y;
                EXPECT_NEAR(Channel(got, 8), Channel(want, 8), 24) << "path " << static_cast<int>(path) << " cell " << x << "," << y;
                EXPECT_NEAR(Channel(got, 16), Channel(want, 0), 24) << "path " << static_cast<int>(path) << " cell " << x << "," << y;
            }
        }
    }
}

// Reads until one succeeds (a loaded server refuses a connection now and then).
bool GrabWithin(X11ScreenSampler& sampler, ScreenSampler::Picture& picture, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!sampler.Grab(ScreenGrid::SampleWidth, ScreenGrid::SampleHeight, picture)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

TEST(ScreenSamplerX11Test, AStillScreenIsReadAgainOnlyOnceSomethingIsDrawn)
{
    BlockScreen screen;
    if (!screen.Open())
        GTEST_SKIP() << "no X display (set DISPLAY, e.g. to an Xvfb)";
    if (!screen.Is24Bit())
        GTEST_SKIP() << "the display is not 24-bit true colour";
    X11ScreenSampler sampler;
    ScreenSampler::Picture picture;
    ASSERT_TRUE(GrabWithin(sampler, picture, std::chrono::seconds(10)));
    EXPECT_FALSE(picture.unchanged);
    ASSERT_TRUE(GrabWithin(sampler, picture, std::chrono::seconds(10)));
    EXPECT_TRUE(picture.unchanged) << "nothing was drawn since the first read";
    EXPECT_EQ(picture.width, ScreenGrid::SampleWidth);
    EXPECT_EQ(picture.pixels[0] & 0xFFFFFF, BlockColour(0, 0));

    const auto last = [&] {
        return picture.pixels[static_cast<size_t>((picture.height - 1) * picture.stride + picture.width - 1)] & 0xFFFFFF;
    };
    EXPECT_EQ(last(), BlockColour(17, 5));
    // Drawn twice: each read takes the part drawn, the rest of the picture stays.
    for (const uint32_t colour : {0x4080C0u, 0x10F020u}) {
        screen.PaintCorner(colour);
        // The server's report may come a moment after the drawing.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            ASSERT_TRUE(GrabWithin(sampler, picture, std::chrono::seconds(10)));
        } while (picture.unchanged && std::chrono::steady_clock::now() < end);
        EXPECT_FALSE(picture.unchanged);
        EXPECT_EQ(picture.pixels[0] & 0xFFFFFF, colour);
        EXPECT_EQ(last(), BlockColour(17, 5));
    }
}

} // namespace
} // namespace corvane
