// The generated skin, read back the way the program reads it.
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/CString.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/gdiplus/Bitmap.h"
#include "tarnui/platform/gdiplus/Graphics.h"
#include "tools/skin/ShippedKeyboards.h"
#include "tools/skin/SkinManifest.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

// Generated from this folder's CMakeLists.txt.
tarn::HINSTANCE SkinTestResources();

namespace corvane::skin {
namespace {

namespace fs = std::filesystem;
using tarn::gp::Image;

// A build-time definition; every test except the determinism test reads the skin already written
// into this folder.
const fs::path kProgramDir = CORVANE_PROGRAM_DIR;
const fs::path kSkinDir = kProgramDir / "skins" / "theme1";

// As the paint manager builds it: skin folder + the name exactly as the code passes it.
std::wstring SkinPath(const std::string& name)
{
    // The name is appended after a slash with no normalising, so whatever the code passes reaches
    // the loader unchanged.
    return tarn::CString::FromUtf8((kSkinDir.string() + "/" + name)).GetString();
}

std::unique_ptr<Image> Load(const std::string& name)
{
    return Image::FromFile(SkinPath(name).c_str());
}

// The active frame drawn 1:1 onto a bitmap, to read its pixels.
std::unique_ptr<tarn::gp::Bitmap> Pixels(Image& image)
{
    // Drawing onto a fresh bitmap of the image's size flattens the active frame, so GIF and PNG
    // pictures read back alike through GetPixel.
    auto bitmap = std::make_unique<tarn::gp::Bitmap>(static_cast<int>(image.GetWidth()),
                                                     static_cast<int>(image.GetHeight()));
    tarn::gp::Graphics g(bitmap.get());
    g.DrawImage(&image, 0, 0);
    return bitmap;
}

uint32_t At(const tarn::gp::Bitmap& bitmap, int x, int y)
{
    tarn::gp::Color c;
    bitmap.GetPixel(x, y, &c);
    // The value is packed as 0xAARRGGBB, so >> 24 gives the alpha.
    return c.GetValue();
}

// The width of an icon's picture and its pixels; width 0 for no icon. Frees the icon.
struct IconPicture {
    int width = 0;
    std::vector<uint32_t> pixels;
};

IconPicture TakeIcon(tarn::HICON icon)
{
    IconPicture picture;
    tarn::ICONINFO info;
    // A null or unreadable icon gives width 0. Once GetIconInfo succeeds, the icon and both of its
    // bitmaps are released before returning.
    if (!icon || !tarn::GetIconInfo(icon, &info))
        return picture;
    tarn::BITMAP bm;
    if (tarn::GetObjectW(info.hbmColor, sizeof bm, &bm) == int(sizeof bm)) {
        picture.width = bm.bmWidth;
        const auto* bits = static_cast<const uint32_t*>(bm.bmBits);
        // Copies width x height 32-bit values straight from bmBits, row by row, so a 16-pixel icon
        // gives 256 values indexed as row * size + column.
        picture.pixels.assign(bits, bits + bm.bmWidth * bm.bmHeight);
    }
    tarn::DeleteObject(info.hbmColor);
    tarn::DeleteObject(info.hbmMask);
    tarn::DestroyIcon(icon);
    return picture;
}

std::vector<char> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file yields an empty vector, which the callers' size checks catch.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Through the paint manager's own skin lookup, as the controls ask for their pictures.
TEST(Skin, EveryPictureTheCodeNamesLoadsAndSplitsIntoWholeFrames)
{
    // The paint manager is pointed at the real program folder for its skin lookup, then reset at
    // the end so later tests start without it.
    TarnUI::Manager::SetProgramFolder(tarn::CString::FromUtf8(kProgramDir.string() + "/"));
    TarnUI::PaintManager manager;
    const std::vector<tarn::SkinPicture> manifest = SkinManifest();
    // A floor on the count catches a manifest that lost a whole table, not just one picture.
    ASSERT_GE(manifest.size(), 70u);
    for (const tarn::SkinPicture& picture : manifest) {
        SCOPED_TRACE(Utf8Name(picture.name));
        ASSERT_GT(picture.frames, 0);
        // A null result counts as one failure and the loop continues, so a single run reports
        // every bad picture.
        const TarnUI::ImgResInfo* info = manager.AddImgResInfo(picture.name, picture.frames);
        if (!info) {
            ADD_FAILURE() << "missing or unreadable";
            continue;
        }
        const int width = static_cast<int>(info->image->GetWidth());
        // Stacked frames lie top to bottom, so the height must divide evenly. Other frames lie
        // side by side, so 4 frames of 20 must make an 80-wide picture.
        if (picture.stacked) {
            EXPECT_EQ(info->height % picture.frames, 0);
        } else {
            EXPECT_EQ(info->frameWidth * picture.frames, width) << "frames of unequal width";
        }
        // Each frame must be at least 4 pixels along the direction it is split.
        EXPECT_GE(picture.stacked ? info->height / picture.frames : info->frameWidth, 4);
    }
    TarnUI::Manager::SetProgramFolder(tarn::CString());
}

TEST(Skin, EveryShippedLayoutHasItsKeyboardPictureAtTheLayoutsSize)
{
    const std::vector<KeyboardPicture> keyboards = ShippedKeyboards(kProgramDir);
    // At least two layouts are expected, so an empty or half-read layouts folder fails instead of
    // passing with nothing checked.
    ASSERT_GE(keyboards.size(), 2u);
    for (const KeyboardPicture& keyboard : keyboards) {
        SCOPED_TRACE(keyboard.name);
        // rfind(prefix, 0) == 0 is a starts-with test: every keyboard picture lives under
        // keyboard/.
        EXPECT_EQ(keyboard.name.rfind("keyboard/", 0), 0u);
        const auto image = Load(keyboard.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), static_cast<unsigned>(keyboard.width));
        EXPECT_EQ(image->GetHeight(), static_cast<unsigned>(keyboard.height));
        // Every key's cap is drawn where the view will outline it: opaque at the key's centre.
        const auto pixels = Pixels(*image);
        for (const KeyCap& key : keyboard.keys) {
            ASSERT_LE(key.x + key.width, keyboard.width) << key.caption;
            ASSERT_LE(key.y + key.height, keyboard.height) << key.caption;
            // Samples two pixels below the key's top edge at its horizontal middle; alpha 0xFF
            // there means the cap is painted.
            EXPECT_EQ(At(*pixels, key.x + key.width / 2, key.y + 2) >> 24, 0xFFu) << key.caption;
        }
    }
}

TEST(Skin, ProgramIconHoldsFourSizesThatTheIconLoaderPicksExactly)
{
    // The ICO directory is a 6-byte header (reserved, type, count) followed by one 16-byte entry
    // per picture, and each entry starts with its width byte.
    const std::vector<char> bytes = Bytes(kSkinDir / "Corvane.ico");
    // The header plus four entries is 70 bytes, the most the reads below touch.
    ASSERT_GE(bytes.size(), 6u + 4 * 16);
    auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    EXPECT_EQ(byte(2), 1); // icon, not cursor
    // Byte 4 is the low byte of the little-endian picture count.
    ASSERT_EQ(byte(4), 4);
    std::vector<int> sizes;
    for (size_t i = 0; i < 4; ++i)
        sizes.push_back(byte(6 + 16 * i) == 0 ? 256 : byte(6 + 16 * i));
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));

    for (const int size : sizes) {
        const IconPicture icon = TakeIcon(static_cast<tarn::HICON>(
            tarn::LoadImageW(nullptr, SkinPath("Corvane.ico").c_str(), tarn::IMAGE_ICON, size, size, tarn::LR_LOADFROMFILE)));
        // Asking for each exact size must give a picture of that width, which shows the loader
        // picked that entry and did not scale another.
        ASSERT_EQ(icon.width, size);
        // The tile fills its left middle at every size: no entry is empty.
        EXPECT_EQ(icon.pixels[static_cast<size_t>((size / 2) * size + size / 8)] >> 24, 0xFFu) << size;
    }
}

// The program's window icon is the skin's ICO embedded in its module (resource 107).
TEST(Skin, GeneratedIconEmbedsAsTheWindowIconResource)
{
    // With flags 0, the icon comes from the test module's resources rather than from a file.
    for (const int size : {16, 32}) {
        const IconPicture icon = TakeIcon(static_cast<tarn::HICON>(
            tarn::LoadImageW(SkinTestResources(), tarn::MAKEINTRESOURCEW(107), tarn::IMAGE_ICON, size, size, 0)));
        EXPECT_EQ(icon.width, size);
    }
}

TEST(Skin, WaitSpinnerIsAnAnimationOnTheWaitDialogsBackground)
{
    const auto gif = Load("loading.gif");
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->GetWidth(), 100u);
    EXPECT_EQ(gif->GetHeight(), 100u);
    ASSERT_GE(gif->GetFrameCount(), 8u);
    std::map<std::vector<uint32_t>, unsigned> seen;
    for (unsigned f = 0; f < gif->GetFrameCount(); ++f) {
        ASSERT_EQ(gif->SelectActiveFrame(f), tarn::gp::Ok);
        EXPECT_GT(gif->GetFrameDelay(f), 0u);
        const auto pixels = Pixels(*gif);
        // The four corners and the centre keep the wait dialog's 0x333333 on every frame, so the
        // spinner sits on the dialog's background with an empty middle.
        for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {50, 50}})
            EXPECT_EQ(At(*pixels, x, y), 0xFF333333u) << "frame " << f;
        std::vector<uint32_t> ring;
        // 36 samples, one every 10 degrees, on a radius-28 circle with angle 0 straight up;
        // together they fingerprint each frame.
        for (int a = 0; a < 360; a += 10) {
            ring.push_back(At(*pixels, 50 + static_cast<int>(28 * std::sin(a * M_PI / 180)),
                              50 - static_cast<int>(28 * std::cos(a * M_PI / 180))));
        }
        // A ring that matches an earlier frame means the animation repeats or stands still;
        // seen[ring] names that earlier frame.
        EXPECT_TRUE(seen.emplace(ring, f).second) << "frame " << f << " repeats frame " << seen[ring];
    }
}

TEST(Skin, ColourWheelHasHueAroundAndSaturationOutwards)
{
    const auto wheel = Load("img_circlepalette.png");
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->GetWidth(), wheel->GetHeight());
    const auto pixels = Pixels(*wheel);
    const int size = static_cast<int>(wheel->GetWidth());
    // r sits half a pixel inside the edge: for 100 pixels, c is 50 and r is 49.5.
    const double c = size / 2.0, r = size / 2.0 - 0.5;
    auto sample = [&](double degrees, double share) {
        const double a = degrees * M_PI / 180;
        // Angles turn anticlockwise from the right, hence the minus for picture rows, which grow
        // downwards.
        return At(*pixels, static_cast<int>(c + share * r * std::cos(a)), static_cast<int>(c - share * r * std::sin(a)));
    };
    // Each of alpha, red, green and blue may differ by at most 12.
    auto near = [](uint32_t argb, uint32_t expected) {
        for (int shift = 0; shift <= 24; shift += 8) {
            const int d = static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
            if (std::abs(d) > 12)
                return false;
        }
        return true;
    };
    struct Case {
        double degrees;
        uint32_t colour; // at 90 % of the radius
    };
    // Every 60 degrees a pure hue sits at 90 % of the radius, with its weak channels at 0x1A
    // rather than 0: red at 0, blue at 240.
    for (const Case& k : {Case{0, 0xFFFF1A1A}, Case{60, 0xFFFFFF1A}, Case{120, 0xFF1AFF1A}, Case{180, 0xFF1AFFFF},
                          Case{240, 0xFF1A1AFF}, Case{300, 0xFFFF1AFF}})
        EXPECT_TRUE(near(sample(k.degrees, 0.9), k.colour)) << k.degrees << std::hex << " " << sample(k.degrees, 0.9);
    // White at the centre: saturation starts at zero and grows outwards.
    EXPECT_TRUE(near(At(*pixels, size / 2, size / 2), 0xFFFFFFFF));
    EXPECT_EQ(At(*pixels, 0, 0) >> 24, 0u) << "outside the wheel is clear";
}

// Two runs give the same bytes: nothing in the files depends on time or machine state.
TEST(Skin, GeneratorWritesTheSameBytesEveryRun)
{
    const test::TempFolder root("skin");
    ASSERT_FALSE(root.Path().empty());
    std::vector<std::map<std::string, std::vector<char>>> runs;
    for (const char* run : {"a", "b"}) {
        const fs::path out = root / run;
        // Runs the built generator as a separate process with identical inputs; turning off leak
        // detection keeps sanitizer builds from changing the exit status.
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + CORVANE_SKIN_GENERATOR +
                                    "' --data '" + CORVANE_SOURCE_DATA + "' --skin '" + (out / "skin").string() +
                                    "' --sheet '" + (out / "sheet.png").string() + "' --icons '" +
                                    (out / "icons").string() + "'" + " --font '" +
                                    (kProgramDir / "font" / "SourceHanSansCN-Regular.otf").string() + "'";
        // Status 0 only when main returned 0, which happens only when BuildSkin succeeded.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::map<std::string, std::vector<char>> files;
        // Keys are paths relative to each run's folder, so the two maps line up by name.
        for (const auto& entry : fs::recursive_directory_iterator(out)) {
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), out).string()] = Bytes(entry.path());
        }
        runs.push_back(std::move(files));
    }
    // Every picture, each keyboard, the sheet, three icon sizes and the scalable icon.
    ASSERT_EQ(runs[0].size(), SkinManifest().size() + ShippedKeyboards(CORVANE_SOURCE_DATA).size() + 5);
    EXPECT_TRUE(runs[0].count("icons/hicolor/scalable/apps/corvane.svg"));
    EXPECT_TRUE(runs[0].count("icons/hicolor/48x48/apps/corvane.png"));
    // The counts are checked first because the loop below walks only the first run's names.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    // runs[1][name] inserts an empty entry for a name missing from the second run, and that entry
    // then differs from the first run's bytes.
    for (const auto& [name, bytes] : runs[0])
        EXPECT_TRUE(runs[1][name] == bytes) << name << " differs between runs";
}

} // namespace
} // namespace corvane::skin
