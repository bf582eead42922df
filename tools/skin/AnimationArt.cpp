// The wait dialog's spinner and the program icon.
#include "tools/skin/AppIcon.h"
#include "tools/skin/ArtBook.h"
#include "tools/skin/GifWriter.h"
#include "tools/skin/IcoWriter.h"
#include "tools/skin/Theme.h"

#include <cmath>

namespace corvane::skin {

namespace {

using namespace theme;

// The spinner is a square this many pixels a side; the frames are spaced 360 / 24 = 15 degrees
// apart.
constexpr int kSpinnerSize = 100;
constexpr int kSpinnerFrames = 24;
constexpr int kSpinnerDelay = 5; // hundredths: the dialog's control timer shows each frame 50 ms
const Rgba kTrack = Rgba::Hex(0x3E4247);

// Packs a colour as 0xRRGGBB for the GIF palette: each channel is clamped to 0..1, scaled to
// 0..255 and rounded, and alpha is dropped.
uint32_t Packed(const Rgba& c)
{
    auto channel = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Every pixel of the spinner lies on one of three blends: background to track (the ring's
// edges), track to accent (the tail) and background to accent (the head's edge).
std::vector<Rgba> SpinnerPalette()
{
    // The palette has 64 + 127 + 63 = 254 entries, so every index fits the uint8_t that Nearest
    // returns. The later loops start at 1 to skip the colour the blend before them already ends
    // on.
    std::vector<Rgba> palette;
    for (int i = 0; i < 64; ++i)
        palette.push_back(WaitBackground.Mix(kTrack, i / 63.0));
    for (int i = 1; i < 128; ++i)
        palette.push_back(kTrack.Mix(Accent, i / 127.0));
    for (int i = 1; i < 64; ++i)
        palette.push_back(WaitBackground.Mix(Accent, i / 64.0));
    return palette;
}

// Searches every entry for the smallest squared RGB distance; ties keep the lower index, and alpha
// is ignored.
uint8_t Nearest(const std::vector<Rgba>& palette, const Rgba& c)
{
    size_t best = 0;
    double bestDistance = 1e9;
    for (size_t i = 0; i < palette.size(); ++i) {
        const double dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
        const double d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}

// One frame: a ring with a bright head at headDegrees (clockwise from the top) and a tail that
// fades over most of the turn behind it. Each pixel averages 4 x 4 samples.
std::vector<Rgba> SpinnerFrame(double headDegrees)
{
    // With c = 50 the ring is centred at (50, 50) and is 8 pixels wide around radius 28. The head
    // is a disc of radius 4 centred on the ring; at 0 degrees it sits at (50, 22).
    constexpr double c = kSpinnerSize / 2.0, radius = 28, half = 4, tail = 300;
    constexpr int samples = 4;
    const double head = headDegrees * M_PI / 180;
    const double hx = c + radius * std::sin(head), hy = c - radius * std::cos(head);
    std::vector<Rgba> pixels(kSpinnerSize * kSpinnerSize);
    for (int y = 0; y < kSpinnerSize; ++y) {
        for (int x = 0; x < kSpinnerSize; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double px = x + (sx + 0.5) / samples, py = y + (sy + 0.5) / samples;
                    const double d = std::hypot(px - c, py - c);
                    Rgba colour = WaitBackground;
                    // The head test comes first, so the head covers the ring wherever both hold.
                    if (std::hypot(px - hx, py - hy) <= half) {
                        colour = Accent;
                    } else if (std::fabs(d - radius) <= half) {
                        // angle is measured clockwise from the top, like headDegrees, in
                        // -180..180. Adding 720 keeps fmod's argument positive, so behind lands in
                        // 0..360. Example: head at 90 and a pixel at the top give behind 90 and
                        // strength (1 - 90/300)^1.6 ≈ 0.56; past 300 degrees behind, the ring
                        // shows plain track.
                        const double angle = std::atan2(px - c, c - py) * 180 / M_PI;
                        const double behind = std::fmod(headDegrees - angle + 720, 360);
                        const double strength = behind <= tail ? std::pow(1 - behind / tail, 1.6) : 0;
                        colour = kTrack.Mix(Accent, strength);
                    }
                    sum = {sum.r + colour.r, sum.g + colour.g, sum.b + colour.b, 1};
                }
            }
            constexpr double n = samples * samples;
            pixels[static_cast<size_t>(y * kSpinnerSize + x)] = {sum.r / n, sum.g / n, sum.b / n, 1};
        }
    }
    return pixels;
}

Artwork Spinner()
{
    const std::vector<Rgba> palette = SpinnerPalette();
    std::vector<uint32_t> packed;
    for (const Rgba& colour : palette)
        packed.push_back(Packed(colour));
    Artwork art;
    std::vector<GifFrame> frames;
    for (int f = 0; f < kSpinnerFrames; ++f) {
        const std::vector<Rgba> pixels = SpinnerFrame(360.0 * f / kSpinnerFrames);
        GifFrame frame;
        frame.delay = kSpinnerDelay;
        // The view is painted with the palette colour each pixel was mapped to, so the contact
        // sheet shows the quantised frame, not the smooth render.
        Surface view(kSpinnerSize, kSpinnerSize);
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint8_t index = Nearest(palette, pixels[i]);
            frame.indices.push_back(index);
            view.SetPixel(static_cast<int>(i % kSpinnerSize), static_cast<int>(i / kSpinnerSize), palette[index]);
        }
        frames.push_back(std::move(frame));
        art.views.push_back(std::move(view));
    }
    art.bytes = EncodeGif(kSpinnerSize, kSpinnerSize, packed, frames);
    return art;
}

Artwork ProgramIcon()
{
    Artwork art;
    std::vector<IcoImage> images;
    // Each size is drawn on its own, with its tile, and stored as PNG bytes inside the icon; the
    // views keep the same pictures for the sheet.
    for (const int size : {16, 32, 48, 256}) {
        Surface picture = MarkPicture(size, true);
        images.push_back({size, picture.Png()});
        art.views.push_back(std::move(picture));
    }
    art.bytes = EncodeIco(images);
    return art;
}

} // namespace

void AddAnimationArt(ArtBook& book)
{
    // Both artists ignore the picture's table, so the spinner always has kSpinnerFrames frames and
    // the icon always has four sizes.
    book.Add(L"loading.gif", [](const tarn::SkinPicture&) { return Spinner(); });
    book.Add(L"Corvane.ico", [](const tarn::SkinPicture&) { return ProgramIcon(); });
}

} // namespace corvane::skin
