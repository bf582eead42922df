// The whole main window on a real display (Xvfb) over the demo's emulated keyboard: it is
// 1280 x 720 and each of its five pages, as the server shows it, matches a golden picture.
// After a deliberate change of a page, regenerate and review programs/testdata/golden/page-*.png:
//   CORVANE_UPDATE_GOLDEN=1 DISPLAY=:N ctest --test-dir build/dev -R X11PagePictures
#include "app/KeyboardDlg.h"
#include "app/MainWindowIds.h"
#include "programs/tests/MainWindowParts.h"
#include "programs/tests/ScriptedSources.h"
#include "tarnui/core/Manager.h"
#include "testsupport/GoldenImage.h"
// After the library's headers: Xlib's macros clash with them.
#include "tarnui/platform/x11/tests/X11Fixture.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

namespace corvane::test {
namespace {

// Generous: the display and the machine are shared with other tests and builds.
constexpr int kWait = 20000;
constexpr unsigned DeviceListPress = 1;

class X11PagePictures : public tarn::test::X11Fixture {
protected:
    void SetUp() override
    {
        X11Fixture::SetUp();
        if (IsSkipped())
            return;
        TarnUI::Manager::SetProgramFolder(tarn::CString::FromUtf8(CORVANE_PROGRAM_DIR "/"));
        services = std::make_unique<DemoServices>();
        // The worker's passes run on this thread, between the loop's messages.
        services->SetThreadedWorker(false);
        // Silence and a black screen: the pictures never depend on the machine's sound or display.
        services->SetLiveSources(ScriptedSources().Take());
        ASSERT_TRUE(PlugLinks(*services, "201:cable"));
        MakeContext(home, settings, language, context);
        dialog = std::make_unique<KeyboardDlg>(context, *services);
        hwnd = dialog->CreateMainWindow();
        ASSERT_NE(hwnd, nullptr);
    }
    void TearDown() override
    {
        dialog.reset();
        TarnUI::Manager::SetProgramFolder(L"");
        X11Fixture::TearDown();
    }

    // The loop's messages and the worker's queue, until `done` holds or kWait passed.
    bool RunUntil(const std::function<bool()>& done)
    {
        return PumpUntil(
            [&] {
                if (!dialog->Core().Tasks().IsEmpty())
                    dialog->WorkerPass();
                return dialog->Core().Tasks().IsEmpty() && !dialog->CurrentWaitDialog() && done();
            },
            kWait);
    }

    Picture Screenshot()
    {
        m_session->Sync();
        Picture shot{KeyboardDlg::Width, KeyboardDlg::Height, {}};
        XImage* image = XGetImage(m_probe, Native(hwnd), 0, 0, KeyboardDlg::Width, KeyboardDlg::Height, ~0ul, ZPixmap);
        if (!image)
            return shot;
        shot.pixels.reserve(static_cast<size_t>(shot.width * shot.height));
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                shot.pixels.push_back(0xFF000000 | (static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF));
        XDestroyImage(image);
        return shot;
    }

    // The screen once nothing is left to paint and two pictures 150 ms apart agree.
    Picture SettledScreenshot()
    {
        Picture last;
        auto taken = std::chrono::steady_clock::now();
        const bool settled = RunUntil([&] {
            tarn::RECT pending;
            if (tarn::GetUpdateRect(hwnd, &pending, FALSE))
                return false;
            const auto now = std::chrono::steady_clock::now();
            if (!last.pixels.empty() && now - taken < std::chrono::milliseconds(150))
                return false;
            Picture shot = Screenshot();
            const bool same = !last.pixels.empty() && shot.pixels == last.pixels;
            last = std::move(shot);
            taken = now;
            return same;
        });
        EXPECT_TRUE(settled) << "the window kept changing";
        return last;
    }

    TempHome home{"x11pages"};
    std::unique_ptr<DemoServices> services;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<Language> language;
    ProcessContext context;
    std::unique_ptr<KeyboardDlg> dialog;
    tarn::HWND hwnd = nullptr;
};

TEST_F(X11PagePictures, TheWindowIs1280By720AndEachPageMatchesItsGolden)
{
    ASSERT_TRUE(PumpUntil([&] { return Viewable(hwnd); }, kWait));
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(m_probe, Native(hwnd), &attributes));
    EXPECT_EQ(attributes.width, 1280);
    EXPECT_EQ(attributes.height, 720);
    ASSERT_TRUE(RunUntil([&] { return dialog->KeyboardConnected(); })) << "the emulated keyboard never connected";

    // The pointer away from the window, so no control shows its hover state.
    const int screenW = DisplayWidth(m_probe, DefaultScreen(m_probe));
    const int screenH = DisplayHeight(m_probe, DefaultScreen(m_probe));
    XWarpPointer(m_probe, 0, DefaultRootWindow(m_probe), 0, 0, 0, 0, screenW - 1, screenH - 1);
    XSync(m_probe, False);
    tarn::RECT frame;
    ASSERT_TRUE(tarn::GetWindowRect(hwnd, &frame));
    ASSERT_FALSE(frame.PtInRect(tarn::POINT(screenW - 1, screenH - 1))) << "no room to park the pointer";

    const char* names[] = {"home", "custom-keys", "macros", "lighting", "settings"};
    for (int position = 0; position < 5; ++position) {
        SCOPED_TRACE(names[position]);
        // The home page hides the tab bar; choosing the keyboard in its list brings it back.
        if (position == 1)
            dialog->OnMessage(MainId::DeviceList, DeviceListPress, 0, 0);
        dialog->SelectTab(position);
        const Picture shot = SettledScreenshot();
        ASSERT_EQ(shot.pixels.size(), 1280u * 720u);
        EXPECT_TRUE(MatchesGolden(std::string(CORVANE_TEST_DATA) + "/golden/page-" + names[position] + ".png", shot, 4,
                                  200));
    }
}

// The demo program itself: started on the display, it walks the five pages, writes a picture of
// each and ends. A clear pixel in a picture is a hole where a control failed to draw.
TEST_F(X11PagePictures, TheDemoWalksItsFivePagesAndWritesAWholePictureOfEach)
{
    const std::filesystem::path shots = home.Root() / "shots";
    const std::string demo = CORVANE_PROGRAM_DIR "/corvane-demo";
    const std::string folder = shots.string();
    const char* argv[] = {demo.c_str(), "--shots", folder.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, demo.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    int status = 0;
    const bool ended = PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 60000);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "corvane-demo --shots did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const char* name : {"1-home", "2-custom-keys", "3-macros", "4-lighting", "5-settings"}) {
        SCOPED_TRACE(name);
        Picture picture;
        ASSERT_TRUE(ReadPng((shots / (std::string(name) + ".png")).string(), &picture));
        EXPECT_EQ(picture.width, 1280);
        EXPECT_EQ(picture.height, 720);
        const auto holes = std::count_if(picture.pixels.begin(), picture.pixels.end(),
                                         [](uint32_t p) { return (p >> 24) == 0; });
        EXPECT_EQ(holes, 0);
    }
}

} // namespace
} // namespace corvane::test
