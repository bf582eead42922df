// An edit box on a real display: letters typed through the server (Turkish ones included, on
// keys mapped as a Turkish layout maps them) end in the box's title, with code 29 when the
// edit ends.
#include "tarnui/controls/CEditWnd.h"
#include "tarnui/controls/MEdit.h"
#include "tarnui/core/Manager.h"
#include "tarnui/windows/MDialog.h"
// After the library's headers: Xlib's macros clash with them.
#include "tarnui/platform/x11/tests/X11Fixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>

namespace TarnUI {
namespace {

using namespace tarn;

class RecordingDialog : public MDialog {
public:
    LRESULT OnMessage(unsigned id, unsigned msg, WPARAM, LPARAM) override
    {
        codes.push_back(id * 100 + msg);
        return 0;
    }
    std::vector<unsigned> codes;
};

using X11EditBox = test::X11Fixture;

TEST_F(X11EditBox, TypedTurkishLettersEndInTheTitleWithCode29)
{
    RecordingDialog dialog;
    HWND hwnd = dialog.Create(nullptr, L"Edit box", WS_POPUP | WS_VISIBLE, 0, CRect(200, 200, 500, 300));
    ASSERT_NE(hwnd, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(hwnd); }, 10000));
    auto* edit = dynamic_cast<MEdit*>(
        dialog.GetPaintManager().CreateControl(&dialog, L"MEdit", 7, CRect(20, 20, 280, 60), L"Name"));
    ASSERT_NE(edit, nullptr);
    SetForegroundWindow(hwnd);
    dialog.SetFocusControl(edit); // the box shows its edit window and gives it the focus
    ASSERT_NE(edit->GetEditWindow(), nullptr);
    XSetInputFocus(m_probe, Native(hwnd), RevertToParent, CurrentTime);
    XSync(m_probe, False);
    Pump(100);

    const std::vector<KeyCode> keys = MapKeys({XK_g, XK_gbreve, XK_scedilla, XK_idotless, XK_Iabovedot, XK_ccedilla});
    for (KeyCode c : keys) {
        XTestFakeKeyEvent(m_probe, c, True, 0);
        XTestFakeKeyEvent(m_probe, c, False, 0);
    }
    XFlush(m_probe);
    const CString expected(L"g\u011F\u015F\u0131\u0130\u00E7");
    EXPECT_TRUE(PumpUntil([&] { return edit->GetTitleEx() == expected; }, 5000))
        << "typed: " << edit->GetTitleEx().ToUtf8();
    EXPECT_EQ(std::count(dialog.codes.begin(), dialog.codes.end(), 726u), 6); // one code 26 a letter

    dialog.SetFocusControl(nullptr); // the focus leaves the box: the edit ends
    Pump(50);
    EXPECT_EQ(edit->GetTitle(), expected);
    EXPECT_EQ(std::count(dialog.codes.begin(), dialog.codes.end(), 729u), 1);
    EXPECT_FALSE(edit->GetEditWindow()->IsWindowVisible());
    dialog.DestroyWindow();
}

} // namespace
} // namespace TarnUI
