/*
 * Tests icon loading and drawing. The cases cover which ICO entry is chosen and how it is scaled,
 * loading from a module's resources and from files, premultiplied alpha from raw entry bytes,
 * refusal of malformed data, DrawIconEx blending, handles after DestroyIcon, and a window's
 * WM_SETICON and WM_GETICON. Read turns an icon back into pixels through GetIconInfo. TempFile
 * writes built ICO bytes to disk so they go through LoadImageW's file path.
 */
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/Resources.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/gdi/tests/GdiFixture.h"
#include "tarnui/platform/gdi/tests/IcoBuilder.h"
#include "testsupport/TempFolder.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

// Generated from this folder's CMakeLists.txt: icon_mix.ico as "ICO" 107.
tarn::HINSTANCE GdiTestResources();

namespace tarn::test {
namespace {

// Colours are written as 0xAARRGGBB and are fully opaque.
constexpr uint32_t kCyan = 0xFF00FFFF;
constexpr uint32_t kGreen = 0xFF00FF00;

// Row-major pixels; At does no bounds check.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// The icon's pixels as GetIconInfo hands them out; empty when the handle is no icon.
Picture Read(HICON icon)
{
    Picture p;
    ICONINFO info;
    if (!GetIconInfo(icon, &info))
        return p;
    BITMAP bm;
    // p stays empty when the colour bitmap cannot be read. The two bitmaps GetIconInfo returns
    // belong to the caller and are deleted either way.
    if (GetObjectW(info.hbmColor, sizeof bm, &bm) == sizeof bm) {
        p.width = bm.bmWidth;
        p.height = bm.bmHeight;
        const auto* bits = static_cast<const uint32_t*>(bm.bmBits);
        // Takes width times height 32-bit values from the bitmap's bits.
        p.pixels.assign(bits, bits + p.width * p.height);
    }
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return p;
}

// m_folder is declared before m_path, so the folder exists when the path is built from it. The
// temporary stream closes at the end of the constructor's statement, so the file is complete
// before Path is used.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes)
    {
        std::ofstream(m_path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    }
    std::wstring Path() const { return m_path.wstring(); }

private:
    corvane::test::TempFolder m_folder{"icon"};
    std::filesystem::path m_path = m_folder / "picture.ico";
};

HICON FromFile(const std::wstring& path, int cx, int cy, UINT flags = 0)
{
    // LR_LOADFROMFILE is always added, so the path names a file and no module is used.
    return static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, cx, cy, flags | LR_LOADFROMFILE));
}

TEST(Icon, EntryNearestTheAskedSizeIsChosenAndScaledToIt)
{
    // icon_mix.ico: a 16 x 16 cyan DIB and a 32 x 32 green PNG.
    struct Case {
        int cx;
        int cy;
        UINT flags;
        int width;
        uint32_t colour;
    };
    // Each case gives the asked size and flags, then the expected square width and the colour of
    // the chosen entry.
    const Case cases[] = {
        {16, 16, 0, 16, kCyan},
        {32, 32, 0, 32, kGreen},
        {20, 20, 0, 20, kCyan},           // nearer to 16
        {24, 24, 0, 24, kGreen},          // a tie: shrinking the larger one
        {64, 64, 0, 64, kGreen},
        {0, 0, 0, 32, kGreen},            // its own size: the largest entry
        {0, 0, LR_DEFAULTSIZE, 32, kGreen},
    };
    for (const Case& c : cases) {
        HICON icon = FromFile(Data("icon_mix.ico"), c.cx, c.cy, c.flags);
        ASSERT_NE(icon, nullptr) << c.cx;
        const Picture p = Read(icon);
        EXPECT_EQ(p.width, c.width) << c.cx;
        EXPECT_EQ(p.height, c.width) << c.cx;
        ASSERT_FALSE(p.pixels.empty());
        // Corners too: scaling must not fade the edges.
        EXPECT_EQ(p.At(0, 0), c.colour) << c.cx;
        EXPECT_EQ(p.At(p.width - 1, p.height - 1), c.colour) << c.cx;
        EXPECT_TRUE(DestroyIcon(icon));
    }
}

TEST(Icon, FromTheModulesEmbeddedTable)
{
    // The test module's embedded resource table, holding icon_mix.ico as ICO 107.
    HINSTANCE module = GdiTestResources();
    HICON small = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(107), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    ASSERT_NE(small, nullptr);
    // At the small-icon size from the system metrics, the cyan DIB entry is expected.
    EXPECT_EQ(Read(small).At(3, 3), kCyan);
    EXPECT_TRUE(DestroyIcon(small));

    // Shared icons are loaded once and survive DestroyIcon.
    HICON shared = LoadIconW(module, MAKEINTRESOURCEW(107));
    ASSERT_NE(shared, nullptr);
    // A second LoadIconW returns the same shared handle.
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(107)), shared);
    EXPECT_TRUE(DestroyIcon(shared));
    // DestroyIcon reports success, yet the shared icon still reads back at 32 wide.
    EXPECT_EQ(Read(shared).width, 32);

    // Three cases each return null: an unknown id, a module without the resource, and a type other
    // than an icon.
    EXPECT_EQ(LoadImageW(module, MAKEINTRESOURCEW(999), IMAGE_ICON, 16, 16, 0), nullptr);
    EXPECT_EQ(LoadImageW(TarnUIInstance(), MAKEINTRESOURCEW(107), IMAGE_ICON, 16, 16, 0), nullptr);
    EXPECT_EQ(LoadImageW(module, MAKEINTRESOURCEW(107), IMAGE_BITMAP, 16, 16, 0), nullptr);
}

TEST(Icon, EntryBytesKeepTheirAlphaPremultiplied)
{
    // Straight ARGB: a half-transparent red left half, a clear right half.
    const auto bytes = IcoBuilder::Dib32(8, [](int x, int) { return x < 4 ? 0x80FF0000u : 0x00000000u; });
    // TRUE asks for an icon and 0x00030000 is the accepted format version; a 0, 0 size keeps the
    // entry's own size.
    HICON icon = CreateIconFromResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), TRUE, 0x00030000, 0, 0, 0);
    ASSERT_NE(icon, nullptr);
    const Picture p = Read(icon);
    ASSERT_EQ(p.width, 8);
    // Premultiplied: alpha 0x80 scales red 0xFF to 0x80, giving 0x80800000.
    EXPECT_EQ(p.At(1, 6), 0x80800000u);
    EXPECT_EQ(p.At(6, 1), 0u);

    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    // The hotspot sits at the centre of the 8-pixel-wide icon.
    EXPECT_EQ(info.xHotspot, 4u);
    BITMAP mask;
    ASSERT_EQ(GetObjectW(info.hbmMask, sizeof mask, &mask), int(sizeof mask));
    const auto* m = static_cast<const uint32_t*>(mask.bmBits);
    // The mask is read as 32-bit pixels. The partly opaque pixel at x 1 is black in the mask, and
    // the clear one at x 6 is white.
    EXPECT_EQ(m[1], 0xFF000000u);
    EXPECT_EQ(m[6], 0xFFFFFFFFu);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);

    // A PNG entry, as the file holds it.
    std::ifstream in(CORVANE_TEST_DATA "/icon_mix.ico", std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(file.size(), 38u);
    // Reads a little-endian 32-bit value at byte i.
    const auto at = [&](size_t i) { return uint32_t(file[i]) | uint32_t(file[i + 1]) << 8 | uint32_t(file[i + 2]) << 16 | uint32_t(file[i + 3]) << 24; };
    // After the 6-byte header and the first 16-byte directory entry, the second entry's size is at
    // +8 and its offset at +12. Asking for 16 x 16 scales that entry down.
    const uint32_t size = at(6 + 16 + 8);
    const uint32_t offset = at(6 + 16 + 12);
    HICON png = CreateIconFromResourceEx(file.data() + offset, size, TRUE, 0x00030000, 16, 16, 0);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(Read(png).width, 16);
    EXPECT_EQ(Read(png).At(8, 8), kGreen);
    DestroyIcon(png);
}

TEST(Icon, BadDataIsRefused)
{
    // A valid ICO with one opaque 16 x 16 entry, used as the base for each broken variant.
    const auto good = IcoBuilder().Add(16, [](int, int) { return 0xFF112233u; }).Bytes();
    auto truncated = good;
    // Cuts 200 bytes off the end, so the entry's data runs past the file.
    truncated.resize(good.size() - 200);
    auto beyond = good;
    beyond[6 + 12] = 0xF0;  // the entry's offset points past the end
    auto noEntries = good;
    // Zeroes the low byte of the entry count.
    noEntries[4] = 0;
    auto cursorBits = good;
    // Puts 3 in the header's type field.
    cursorBits[2] = 3;
    std::vector<uint8_t> garbage(300, 0x5A);
    for (const auto* bytes : {&truncated, &beyond, &noEntries, &cursorBits, &garbage}) {
        TempFile file(*bytes);
        EXPECT_EQ(FromFile(file.Path(), 16, 16), nullptr);
    }
    TempFile ok(good);
    HICON icon = FromFile(ok.Path(), 16, 16);
    EXPECT_NE(icon, nullptr);
    DestroyIcon(icon);
    // A file that does not exist also gives null.
    EXPECT_EQ(FromFile(L"/nonexistent/Corvane.ico", 16, 16), nullptr);

    // Entry bytes: a wrong version, a truncated DIB, a header claiming a huge picture.
    const auto dib = IcoBuilder::Dib32(8, [](int, int) { return 0xFF000000u; });
    // Refused for format version 0x00020000.
    EXPECT_EQ(CreateIconFromResourceEx(dib.data(), DWORD(dib.size()), TRUE, 0x00020000, 0, 0, 0), nullptr);
    // Only 60 bytes of the entry are passed.
    EXPECT_EQ(CreateIconFromResourceEx(dib.data(), 60, TRUE, 0x00030000, 0, 0, 0), nullptr);
    auto huge = dib;
    // Byte 5 is the second byte of the DIB header's width, so the width becomes 0x4008, that is
    // 16392.
    huge[5] = 0x40;
    EXPECT_EQ(CreateIconFromResourceEx(huge.data(), DWORD(huge.size()), TRUE, 0x00030000, 0, 0, 0), nullptr);
    EXPECT_EQ(CreateIconFromResourceEx(nullptr, 0, TRUE, 0x00030000, 0, 0, 0), nullptr);
    // Asking for 5000 x 5000 is refused even with valid bytes.
    EXPECT_EQ(CreateIconFromResourceEx(dib.data(), DWORD(dib.size()), TRUE, 0x00030000, 5000, 5000, 0), nullptr);
}

TEST(Icon, DrawIconExBlendsCopiesAndScales)
{
    // A 4 x 4 icon: opaque red top row, half-transparent white elsewhere, clear right column.
    const auto bytes = IcoBuilder::Dib32(4, [](int x, int y) {
        if (x == 3)
            return 0x00000000u;
        return y == 0 ? 0xFFFF0000u : 0x80FFFFFFu;
    });
    HICON icon = CreateIconFromResourceEx(bytes.data(), DWORD(bytes.size()), TRUE, 0x00030000, 0, 0, 0);
    ASSERT_NE(icon, nullptr);

    Surface clear(8, 8);
    ASSERT_TRUE(DrawIconEx(clear.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(clear.At(0, 0), 0xFFFF0000u);
    // Half-transparent white, premultiplied, stays 0x80808080 on a transparent surface.
    EXPECT_EQ(clear.At(1, 2), 0x80808080u);  // alpha kept on a transparent surface
    EXPECT_EQ(clear.At(3, 1), 0u);

    Surface blue(8, 8);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    const RECT all(0, 0, 8, 8);
    FillRect(blue.dc, &all, brush);
    // Drawn at (2, 2). Surface pixel (3, 4) is icon pixel (1, 2), half white, and (5, 3) is icon
    // pixel (3, 1) in the clear column.
    ASSERT_TRUE(DrawIconEx(blue.dc, 2, 2, icon, 0, 0, 0, nullptr, DI_NORMAL));
    const uint32_t mixed = blue.At(3, 4);
    EXPECT_EQ(mixed >> 24, 0xFFu);
    EXPECT_NEAR(int(mixed & 0xFF), 0xFF, 1);          // blue stays
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 0x80, 1);  // white half over it
    EXPECT_EQ(blue.At(5, 3), 0xFF0000FFu);            // the clear column leaves it

    // The image alone replaces, alpha and all.
    ASSERT_TRUE(DrawIconEx(blue.dc, 2, 2, icon, 0, 0, 0, nullptr, DI_IMAGE));
    EXPECT_EQ(blue.At(5, 3), 0u);

    // Scaled to 8 x 8 with a background brush: the box is filled, the red row doubled.
    Surface scaled(8, 8);
    // The brush fills the 8 x 8 box first. Each icon pixel covers 2 x 2, so (2, 0) is icon pixel
    // (1, 0), which is red, and (7, 7) falls in the clear column over blue.
    ASSERT_TRUE(DrawIconEx(scaled.dc, 0, 0, icon, 8, 8, 0, brush, DI_NORMAL));
    EXPECT_EQ(scaled.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(scaled.At(2, 0), 0xFFFF0000u);
    EXPECT_EQ(scaled.At(7, 7), 0xFF0000FFu);
    DeleteObject(brush);
    DestroyIcon(icon);
}

TEST(Icon, HandlesAfterDestroyIconAreInvalid)
{
    const auto bytes = IcoBuilder::Dib32(4, [](int, int) { return 0xFF00FF00u; });
    HICON icon = CreateIconFromResourceEx(bytes.data(), DWORD(bytes.size()), TRUE, 0x00030000, 0, 0, 0);
    ASSERT_NE(icon, nullptr);
    Surface s(4, 4);
    // Icons are not GDI objects to select or delete.
    EXPECT_EQ(SelectObject(s.dc, icon), nullptr);
    EXPECT_FALSE(DeleteObject(icon));
    EXPECT_EQ(GetObjectType(icon), 0u);
    HICON copy = CopyIcon(icon);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, icon);

    EXPECT_TRUE(DestroyIcon(icon));
    // A second DestroyIcon fails because the handle is already gone.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIconEx(s.dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    ICONINFO info;
    EXPECT_FALSE(GetIconInfo(icon, &info));
    EXPECT_EQ(CopyIcon(icon), nullptr);
    // The failed draw left the surface untouched.
    EXPECT_EQ(s.At(1, 1), 0u);

    // The copy is its own icon.
    EXPECT_TRUE(DrawIconEx(s.dc, 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(s.At(1, 1), 0xFF00FF00u);
    EXPECT_TRUE(DestroyIcon(copy));
}

// A window procedure that leaves every message to the default handling, including WM_SETICON and
// WM_GETICON.
LRESULT Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

TEST(Icon, WindowKeepsItsSmallAndBigIcons)
{
    HeadlessHost host;
    WNDCLASSEXW wc;
    wc.lpfnWndProc = &Plain;
    wc.lpszClassName = L"IconTest";
    RegisterClassExW(&wc);
    HWND h = CreateWindowExW(0, L"IconTest", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    // Arbitrary values: the window stores and returns them without checking that they are icons.
    const auto small = LPARAM(0x10010);
    const auto big = LPARAM(0x10020);
    EXPECT_EQ(SendMessageW(h, WM_SETICON, ICON_SMALL, small), 0);
    EXPECT_EQ(SendMessageW(h, WM_SETICON, ICON_BIG, big), 0);
    EXPECT_EQ(SendMessageW(h, WM_GETICON, ICON_SMALL, 0), small);
    EXPECT_EQ(SendMessageW(h, WM_GETICON, ICON_BIG, 0), big);
    // The previous icon comes back; an unknown kind changes nothing.
    EXPECT_EQ(SendMessageW(h, WM_SETICON, ICON_BIG, 0), big);
    EXPECT_EQ(SendMessageW(h, WM_SETICON, 7, small), 0);
    // Setting ICON_BIG to 0 above cleared it, and kind 7 left both slots as they were.
    EXPECT_EQ(SendMessageW(h, WM_GETICON, ICON_BIG, 0), 0);
    DestroyWindow(h);
}

} // namespace
} // namespace tarn::test
