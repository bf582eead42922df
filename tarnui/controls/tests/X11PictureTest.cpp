// Pictures with clear parts on a real display (Xvfb): the screen shows what lies below them.
#include "tarnui/core/MControlFont.h"
#include "tarnui/core/Manager.h"
#include "tarnui/windows/MDialog.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/TempFolder.h"
// After the library's headers: Xlib's macros clash with them.
#include "tarnui/platform/x11/tests/X11Fixture.h"

#include <filesystem>

namespace TarnUI {
namespace {

using namespace tarn;

constexpr int kWait = 10000;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;

// A red background picture, and over it a picture and an image button whose left halves are clear.
class PictureWindow : public MDialog {
public:
    void InitUI(CRect) override
    {
        Picture(L"MPicture", 1, CRect(0, 0, 200, 100), L"back.png", 1);
        Picture(L"MPicture", 2, CRect(20, 20, 40, 30), L"half.png", 1);
        Picture(L"CImageButton", 3, CRect(20, 50, 30, 60), L"half.png", 2);
    }
    LRESULT OnMessage(unsigned, unsigned, WPARAM, LPARAM) override { return 0; }

private:
    void Picture(const wchar_t* cls, unsigned id, CRect rect, const wchar_t* file, int frames)
    {
        if (auto* c = dynamic_cast<MControlFont*>(CreateControl(cls, id, rect)))
            c->SetImage(file, frames);
    }
};

class X11Picture : public test::X11Fixture {
protected:
    void SetUp() override
    {
        X11Fixture::SetUp();
        if (IsSkipped())
            return;
        const auto skin = folder.Path() / "skins/theme1";
        std::filesystem::create_directories(skin);
        ASSERT_TRUE(corvane::test::WritePng((skin / "back.png").string(), Solid(200, 100, {0xFF000000 | kRed})));
        // Two 10 x 10 frames: clear, then green.
        ASSERT_TRUE(corvane::test::WritePng((skin / "half.png").string(), Solid(10, 10, {0, 0xFF000000 | kGreen})));
        Manager::SetProgramFolder(CString::FromUtf8(folder.Path().string() + "/"));
        hwnd = window.Create(nullptr, L"Pictures", 0x96000000, 0, CRect(100, 100, 300, 200));
        ASSERT_TRUE(PumpUntil([&] { return Viewable(hwnd); }, kWait));
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            window.DestroyWindow();
            Pump(50);
            Manager::SetProgramFolder(L"");
        }
        X11Fixture::TearDown();
    }
    // Frames of w x h side by side, one colour (0xAARRGGBB) each.
    static corvane::test::Picture Solid(int w, int h, std::vector<uint32_t> colours)
    {
        const int width = w * static_cast<int>(colours.size());
        corvane::test::Picture p{width, h, {}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < width; ++x)
                p.pixels.push_back(colours[static_cast<size_t>(x / w)]);
        return p;
    }
    uint32_t Screen(int x, int y) { return ReadPixel(hwnd, x, y) & 0xFFFFFF; }

    corvane::test::TempFolder folder{"x11-picture"};
    PictureWindow window;
    HWND hwnd = nullptr;
};

TEST_F(X11Picture, ClearPartsOfCachedPicturesShowTheBackgroundOnScreen)
{
    // The background shows once the first paint reached the server.
    ASSERT_TRUE(PumpUntil([&] { return Screen(150, 80) == kRed; }, kWait));
    m_session->Sync();
    EXPECT_EQ(Screen(25, 25), kRed) << "picture's clear half";
    EXPECT_EQ(Screen(35, 25), kGreen) << "picture's green half";
    EXPECT_EQ(Screen(25, 55), kRed) << "image button's clear frame";
}

} // namespace
} // namespace TarnUI
