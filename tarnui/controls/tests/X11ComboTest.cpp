/*
 * Drives a real X display: a main window holding one combo box with four entries is clicked
 * through the XTest extension, the drop-down window that appears is found by class and title, and
 * its third row is clicked. ComboWindow stores the wparam of each code-2 message from control 200,
 * so the test can check the chosen index, the box's new title and that the drop-down closes again.
 * SetUp creates the window and waits until it is viewable; TearDown destroys it and resets the
 * program folder, and both do nothing when the fixture skipped the test.
 */
#include "tarnui/controls/MComboBox.h"
#include "tarnui/core/Manager.h"
#include "tarnui/windows/MDialog.h"
// After the library's headers: Xlib's macros clash with them.
#include "tarnui/platform/x11/tests/X11Fixture.h"

#include <X11/extensions/XTest.h>

#include <vector>

namespace TarnUI {
namespace {

using namespace tarn;

// Generous: the display is shared with other tests and builds.
constexpr int kWait = 10000;

// A main window with one combo box at (40, 40), recording the box's notifications.
class ComboWindow : public MDialog {
public:
    ComboWindow() { m_manager.SetBackColor(RGB(0x40, 0x30, 0x20), RGB(0x40, 0x30, 0x20)); }
    void InitUI(CRect) override
    {
        // Control id 200 is the id OnMessage filters on; the rect's centre, (140, 55), is where
        // the test clicks.
        box = static_cast<MComboBox*>(CreateControl(L"MComboBox", 200, CRect(40, 40, 240, 70)));
        for (const wchar_t* text : {L"Static", L"Breathing", L"Wave", L"Ripple"})
            box->AddItem(text, 0);
    }
    LRESULT OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM) override
    {
        // Only code 2 from the box is recorded, and its wparam is read as the chosen entry's
        // zero-based index.
        if (id == 200 && msg == 2)
            chosen.push_back(static_cast<int>(wparam));
        return 0;
    }
    MComboBox* box = nullptr;
    std::vector<int> chosen;
};

class X11Combo : public test::X11Fixture {
protected:
    void SetUp() override
    {
        X11Fixture::SetUp();
        // A skipped fixture has no display to use, so nothing is created; TearDown checks the same
        // flag.
        if (IsSkipped())
            return;
        Manager::SetProgramFolder(CString::FromUtf8(CORVANE_PROGRAM_DIR "/"));
        mainWnd = main.Create(nullptr, L"Corvane", 0x96000000, 0, CRect(100, 100, 500, 400));
        // Create returns before the server maps the window; waiting keeps the first click from
        // landing on nothing.
        ASSERT_TRUE(PumpUntil([&] { return Viewable(mainWnd); }, kWait));
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            main.DestroyWindow();
            Pump(50);
            Manager::SetProgramFolder(L"");
        }
        X11Fixture::TearDown();
    }
    void ClickAt(POINT p)
    {
        // The pointer moves first and the events are pumped before the press, so the window gets
        // the motion before the button event.
        XTestFakeMotionEvent(m_probe, -1, p.x, p.y, 0);
        XFlush(m_probe);
        Pump(30);
        XTestFakeButtonEvent(m_probe, 1, True, 0);
        XTestFakeButtonEvent(m_probe, 1, False, 0);
        XFlush(m_probe);
    }

    ComboWindow main;
    HWND mainWnd = nullptr;
};

TEST_F(X11Combo, AnEntryOfTheDropDownIsChosenByClicks)
{
    // The box's centre in client coordinates: (40 + 240) / 2 = 140 and (40 + 70) / 2 = 55.
    POINT box(140, 55);
    ClientToScreen(mainWnd, &box);
    ClickAt(box);
    HWND popup = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        popup = FindWindowW(L"TarnClient", L"ComboWnd");
        return popup && Viewable(popup);
    }, kWait));
    RECT r;
    GetWindowRect(popup, &r);
    // Four rows of 30 plus 12 pixels of frame: 6 above and 6 below.
    EXPECT_EQ(r.bottom - r.top, 4 * 30 + 12);
    // The third entry: 6 pixels of frame, then rows of 30.
    ClickAt(POINT(r.left + 40, r.top + 6 + 2 * 30 + 15));
    // The fake click is asynchronous, so the test waits until the notification has been recorded.
    ASSERT_TRUE(PumpUntil([&] { return !main.chosen.empty(); }, kWait));
    // Index 2 is the third entry, "Wave", which the title must show too.
    EXPECT_EQ(main.chosen[0], 2);
    EXPECT_EQ(main.box->GetTitle(), L"Wave");
    EXPECT_TRUE(PumpUntil([] { return FindWindowW(L"TarnClient", L"ComboWnd") == nullptr; }, kWait));
    EXPECT_EQ(main.box->IsOpen(), 0);
}

} // namespace
} // namespace TarnUI
