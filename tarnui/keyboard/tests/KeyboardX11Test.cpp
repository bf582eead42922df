// The keyboard view in a real window: what the X server shows must match the golden pictures
// of the headless run.
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/keyboard/CKeyboardTips.h"
#include "tarnui/keyboard/tests/K201Scenes.h"
#include "testsupport/TempFolder.h"
// After the library's headers: Xlib's macros clash with them.
#include "tarnui/platform/x11/tests/X11Fixture.h"

#include <filesystem>

namespace TarnUI {
namespace {

using namespace tarn;

// The owner of the window's top-level controls: passes their repaints to the manager.
struct Owner : MObject {
    int OnControlUpdate(CRect rect, int rebuild, MControl* control) override
    {
        return manager->OnControlUpdate(rect, rebuild, control);
    }
    PaintManager* manager = nullptr;
};

PaintManager* s_manager = nullptr;

LRESULT Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (s_manager && s_manager->GetPaintWnd() == h && s_manager->OnWindowMessage(msg, w, l))
        return 0;
    return DefWindowProcW(h, msg, w, l);
}

class KeyboardX11 : public tarn::test::X11Fixture {
protected:
    void SetUp() override
    {
        X11Fixture::SetUp();
        if (IsSkipped())
            return;
        keys = test::ReadK201Keys();
        const auto keyboard = skin.Path() / "skins" / "theme1" / "keyboard";
        std::filesystem::create_directories(keyboard);
        corvane::test::WritePng((keyboard / "k201.png").string(), test::K201Picture(keys, true));
        Manager::SetProgramFolder(skin.Path().wstring() + L"/");

        // Out of the pointer's way, so no hover changes what the scenes set.
        XWarpPointer(m_probe, 0, DefaultRootWindow(m_probe), 0, 0, 0, 0, 5, 5);
        XFlush(m_probe);
        s_manager = &manager;
        owner.manager = &manager;
        WNDCLASSEXW wc;
        wc.lpfnWndProc = &Proc;
        wc.lpszClassName = L"KeyboardX11";
        RegisterClassExW(&wc);
        hwnd = CreateWindowExW(0, L"KeyboardX11", L"Keyboard", WS_POPUP | WS_VISIBLE, 100, 420, kWidth, kHeight,
                               nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        m_windows.push_back(hwnd);
        manager.Init(hwnd, nullptr);
        view = static_cast<KeyboardCtrl*>(manager.CreateControl(&owner, L"KeyboardCtrl", 9, CRect(10, 20, 1110, 350)));
        ASSERT_NE(view, nullptr);
        view->SetKeyboardImage(L"keyboard/k201.png");
        view->SetWidthAndHeight(1080, 312);
        for (const test::LayoutKey& k : keys)
            view->AddKeyItem(k.name.c_str(), k.desc.c_str(), k.code, k.rect, L"");
        ASSERT_TRUE(PumpUntil([&] { return Viewable(hwnd); }));
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            manager.ClearAllControls();
            Manager::SetProgramFolder(L"");
        }
        X11Fixture::TearDown();
        s_manager = nullptr;
    }

    // A window as the server shows it, compared with a golden picture of the headless run. The
    // scene is painted until two screenshots in a row agree. With keepAlpha the window's own
    // alpha is kept (a layered window's pixels); pixels the golden leaves transparent are
    // outside the window's shape and show whatever lies below, so they are not compared.
    ::testing::AssertionResult ShowsGolden(const char* name, HWND window, int width, int height, bool keepAlpha = false)
    {
        manager.Invalidate();
        const std::string golden = std::string(CORVANE_TEST_DATA "/") + name + ".png";
        std::vector<uint32_t> expected;
        if (keepAlpha) {
            corvane::test::Picture picture;
            if (!corvane::test::ReadPng(golden, &picture))
                return ::testing::AssertionFailure() << "no golden picture " << golden;
            expected = std::move(picture.pixels);
        }
        corvane::test::Picture last;
        for (int attempt = 0; attempt < 20; ++attempt) {
            Pump(60);
            m_session->Sync();
            XImage* image = XGetImage(m_probe, Native(window), 0, 0, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), ~0ul, ZPixmap);
            if (!image)
                return ::testing::AssertionFailure() << "no screenshot";
            corvane::test::Picture shot{width, height, {}};
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const auto pixel = static_cast<uint32_t>(XGetPixel(image, x, y));
                    const size_t at = static_cast<size_t>(y * width + x);
                    if (!keepAlpha)
                        shot.pixels.push_back(0xFF000000u | (pixel & 0xFFFFFF));
                    else
                        shot.pixels.push_back(at < expected.size() && (expected[at] >> 24) == 0 ? 0 : pixel);
                }
            }
            XDestroyImage(image);
            if (shot.pixels == last.pixels)
                return corvane::test::MatchesGolden(golden, shot, 2, 40);
            last = std::move(shot);
        }
        return ::testing::AssertionFailure() << "the window never settled";
    }
    ::testing::AssertionResult ShowsGolden(const char* name) { return ShowsGolden(name, hwnd, kWidth, kHeight); }

    static constexpr int kWidth = 1120;
    static constexpr int kHeight = 360;
    corvane::test::TempFolder skin{"keyboard-x11"};
    std::vector<test::LayoutKey> keys;
    PaintManager manager;
    Owner owner;
    HWND hwnd = nullptr;
    KeyboardCtrl* view = nullptr;
};

TEST_F(KeyboardX11, AssignmentAndColourModesLookAsInTheHeadlessRun)
{
    test::CustomScene(*view, keys);
    EXPECT_TRUE(ShowsGolden("keyboard_custom"));
    test::EndCustomScene(*view, keys);

    test::UserLightScene(*view, keys);
    EXPECT_TRUE(ShowsGolden("keyboard_user_light"));
}

TEST_F(KeyboardX11, PreviewLiveColoursAndTipBoxLookAsInTheHeadlessRun)
{
    test::LightScene(*view, keys);
    ASSERT_EQ(view->GetCurrentFrame(), 1);
    EXPECT_TRUE(ShowsGolden("keyboard_light"));

    test::UserLightScene(*view, keys);
    test::MusicScene(*view, keys);
    EXPECT_TRUE(ShowsGolden("keyboard_music"));

    corvane::test::WritePng((skin.Path() / "skins" / "theme1" / "img_tip_bk.png").string(), test::TipBackground());
    // The tip's text in the library's own font, as in the headless run.
    manager.AddTempFont(Manager::GetFontName().GetString(), 106u);
    test::TipScene(*view);
    const CPoint key = test::KeyCentre(*view, keys, test::kTipKeyIndex);
    view->OnControlMouseMove(0, key);
    view->OnControlMouseMove(0, CPoint(key.x + 1, key.y));
    ASSERT_NE(view->GetTipWindow(), nullptr);
    const HWND tip = view->GetTipWindow()->GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([&] { return Viewable(tip); }));
    EXPECT_TRUE(ShowsGolden("keyboard_tip", tip, CKeyboardTips::kWidth, CKeyboardTips::kHeight, true));
}

} // namespace
} // namespace TarnUI
