// The sampler against a real X server: a window over the whole screen that changes colour.
#include "platform/screen/X11ScreenSampler.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace corvane {
namespace {

constexpr int Width = 480;
constexpr int Height = 270; // read in strips of 68, 68, 68 and 66 rows while all of it changes

class ColourScreen {
public:
    ColourScreen()
    {
        // A loaded server refuses a connection now and then.
        for (int k = 0; k < 20 && !display_; ++k)
            display_ = XOpenDisplay(nullptr);
        if (!display_)
            return;
        const int screen = DefaultScreen(display_);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.event_mask = ExposureMask;
        window_ = XCreateWindow(display_, RootWindow(display_, screen), 0, 0,
                                static_cast<unsigned>(DisplayWidth(display_, screen)),
                                static_cast<unsigned>(DisplayHeight(display_, screen)), 0, CopyFromParent, InputOutput,
                                CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
        XMapRaised(display_, window_);
        XEvent event;
        XWindowEvent(display_, window_, ExposureMask, &event); // waits until the server shows it
    }
    ~ColourScreen()
    {
        if (display_) {
            XDestroyWindow(display_, window_);
            XCloseDisplay(display_);
        }
    }
    bool Usable() const { return display_ && DefaultDepth(display_, DefaultScreen(display_)) == 24; }
    void Paint(unsigned long colour)
    {
        XSetWindowBackground(display_, window_, colour);
        XClearWindow(display_, window_);
        XSync(display_, False);
    }

private:
    Display* display_ = nullptr;
    Window window_ = 0;
};

// Grabs until something was read (the server's report of the drawing may come a moment late).
bool GrabChanged(X11ScreenSampler& sampler, ScreenSampler::Picture& picture)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        if (sampler.Grab(Width, Height, picture) && !picture.unchanged)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

uint32_t Pixel(const ScreenSampler::Picture& picture, int x, int y)
{
    return picture.pixels[static_cast<size_t>(y * picture.stride + x)] & 0xFFFFFF;
}

TEST(X11ScreenSamplerTest, AScreenThatChangesAllOverIsReadAStripPerGrab)
{
    ColourScreen screen;
    if (!screen.Usable())
        GTEST_SKIP() << "no 24-bit X display (set DISPLAY, e.g. to an Xvfb)";
    screen.Paint(0x102030);
    X11ScreenSampler sampler;
    ScreenSampler::Picture picture;
    ASSERT_TRUE(GrabChanged(sampler, picture));
    ASSERT_EQ(sampler.InUse(), X11ScreenSampler::Path::Render);
    EXPECT_EQ(Pixel(picture, 0, Height - 1), 0x102030u);

    screen.Paint(0xC08040);
    const int strips[][2] = {{0, 68}, {68, 136}, {136, 204}, {204, 270}};
    for (const auto& [first, last] : strips) {
        ASSERT_TRUE(GrabChanged(sampler, picture)) << "rows " << first;
        // A refresh of the whole picture (more than a second after the last read) would read all.
        ASSERT_EQ(picture.first_changed, first);
        ASSERT_EQ(picture.last_changed, last);
        for (const int x : {0, Width / 2, Width - 1}) {
            EXPECT_EQ(Pixel(picture, x, last - 1), 0xC08040u) << "rows read now, " << x << "," << last - 1;
            if (last < Height) {
                EXPECT_EQ(Pixel(picture, x, last), 0x102030u) << "rows still to read, " << x << "," << last;
            }
        }
    }
    ASSERT_TRUE(sampler.Grab(Width, Height, picture));
    EXPECT_TRUE(picture.unchanged) << "every strip is read";
}

} // namespace
} // namespace corvane
