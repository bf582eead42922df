/*
 * Checks the message box that ShowMessage opens, one case per box type. Each case queues a
 * callback on a headless host and then calls ShowMessage, which only returns once the box is
 * closed, so every check runs inside that wait. The callback finds the box, checks its size, which
 * buttons exist, where they sit and what their captions say, then closes it. The case decides how
 * it closes, and the test compares ShowMessage's result with what the case expects. Button
 * captions come from the Caption function passed to ShowMessage.
 */
#include "app/CUIMessageBox.h"
#include "tarnui/core/MControlFont.h"
#include "tarnui/core/Manager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/windows/MWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvane {
namespace {

using TarnUI::CRect;

// Looks the box up by window class and title, then maps that handle back to the manager's window
// object. Returns null if no registered window has the handle, or if the window is not a
// CUIMessageBox.
CUIMessageBox* OpenBox()
{
    const tarn::HWND hwnd = tarn::FindWindowW(L"TarnClient", L"MessageBox");
    for (TarnUI::MWindow* window : TarnUI::Manager::GetWindows()) {
        if (window->GetSafeHwnd() == hwnd)
            return dynamic_cast<CUIMessageBox*>(window);
    }
    return nullptr;
}

// ShowMessage's caption source: number 20 gives "T20", so each expected caption shows which number
// the box asked for.
tarn::CString Caption(int number)
{
    return tarn::CString(L"T") + tarn::CString(std::to_wstring(number).c_str());
}

struct BoxCase {
    const char* name;
    int type;
    // A button whose rect is empty has its position left unchecked. The cases that only test
    // closing use this.
    std::vector<std::pair<unsigned, CRect>> buttons; // id, place in a 380 x 200 box
    // Compared with the buttons in order. A list shorter than the buttons leaves the rest
    // unchecked.
    std::vector<tarn::CString> captions;
    // Runs after the checks to end the box. result is what ShowMessage must then return.
    std::function<void(CUIMessageBox&)> close;
    int result;
};

TEST(MessageBox, ButtonsPlacesCaptionsAndResults)
{
    tarn::HeadlessHost host;
    const BoxCase cases[] = {
        {"one button", 0, {{33, CRect(60, 160, 320, 190)}}, {Caption(20)}, [](CUIMessageBox& b) { b.DoOK(); }, 1},
        {"yes", 4, {{33, CRect(70, 160, 170, 190)}, {34, CRect(210, 160, 310, 190)}}, {Caption(23), Caption(25)},
         [](CUIMessageBox& b) { b.OnMessage(33, 2, 0, 0); }, 1},
        {"no", 4, {{33, CRect(70, 160, 170, 190)}, {34, CRect(210, 160, 310, 190)}}, {Caption(23), Caption(25)},
         [](CUIMessageBox& b) { b.OnMessage(34, 2, 0, 0); }, 2},
        // Closing the program's pop-ups posts WM_CLOSE with 2; the desktop's close carries 0.
        {"closed from outside", 4, {{33, {}}, {34, {}}}, {},
         [](CUIMessageBox& b) { b.PostMessageW(tarn::WM_CLOSE, 2, 0); }, 2},
        {"closed by the desktop", 0, {{33, {}}}, {}, [&host](CUIMessageBox& b) { host.CloseRequest(b.GetSafeHwnd()); }, 2},
        {"no buttons", 7, {}, {}, [](CUIMessageBox& b) { b.DoOK(); }, 1},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool checked = false;
        // Queued before ShowMessage starts its wait, so it runs from inside the box's message loop
        // while the box is open.
        host.Schedule(10, [&] {
            CUIMessageBox* box = OpenBox();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetClientRect(), CRect(0, 0, 380, 200));
            // No box type here may have control 35. Control 34 exists only with two buttons, and
            // 33 with at least one.
            EXPECT_EQ(box->GetControl(35), nullptr);
            EXPECT_EQ(box->GetControl(34) != nullptr, c.buttons.size() == 2);
            EXPECT_EQ(box->GetControl(33) != nullptr, !c.buttons.empty());
            for (size_t i = 0; i < c.buttons.size(); ++i) {
                TarnUI::MControl* button = box->GetControl(c.buttons[i].first);
                ASSERT_NE(button, nullptr);
                if (!c.buttons[i].second.IsRectEmpty()) {
                    EXPECT_EQ(button->GetRect(), c.buttons[i].second);
                }
                if (i < c.captions.size()) {
                    EXPECT_EQ(dynamic_cast<TarnUI::MControlFont*>(button)->GetTitle(), c.captions[i]);
                }
            }
            // Control 32 holds the message text in every case.
            EXPECT_EQ(dynamic_cast<TarnUI::MControlFont*>(box->GetControl(32))->GetTitle(), tarn::CString(L"Sure?"));
            checked = true;
            // Closing comes last, after checked is set, because it ends the loop that ShowMessage
            // is waiting in.
            c.close(*box);
        });
        EXPECT_EQ(ShowMessage(L"Sure?", nullptr, L"Title", c.type, Caption), c.result);
        EXPECT_TRUE(checked);
        // The window must be gone once ShowMessage returns, so the next case's OpenBox cannot pick
        // up a leftover box.
        EXPECT_EQ(tarn::FindWindowW(L"TarnClient", L"MessageBox"), nullptr) << "deleted after the loop";
    }
}

} // namespace
} // namespace corvane
