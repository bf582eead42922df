/*
 * Tests the desktop services through the headless host: tray icons and their clicks, a tray menu
 * whose choice is scripted, the in-memory clipboard, keyboard capture, raw key watches, instance
 * windows found by name, and scripted file dialogs. Each test calls the service functions as the
 * program would. It then plays the outside world through the host and checks the fixture's message
 * log or the host's records.
 */
#include "tarnui/platform/Clipboard.h"
#include "tarnui/platform/FileDialog.h"
#include "tarnui/platform/InstanceWindow.h"
#include "tarnui/platform/KeyboardCapture.h"
#include "tarnui/platform/Menu.h"
#include "tarnui/platform/RawKeyWatch.h"
#include "tarnui/platform/ShellTray.h"
#include "tarnui/platform/WinConst.h"

#include "tarnui/platform/tests/HeadlessFixture.h"

#include <gmock/gmock.h>

using namespace tarn;
using namespace tarn::test;
using ::testing::ElementsAre;

namespace {

constexpr UINT kTrayMessage = WM_APP + 7;
constexpr UINT_PTR kShow = 101;
constexpr UINT_PTR kExit = 102;

class DesktopServices : public HeadlessFixture {
protected:
    // Builds icon id 1 with the callback message and a tip, copying at most 127 characters of the
    // tip.
    NOTIFYICONDATAW Icon(HWND owner, const wchar_t* tip = L"Corvane")
    {
        NOTIFYICONDATAW d;
        d.hWnd = owner;
        d.uID = 1;
        d.uFlags = NIF_MESSAGE | NIF_TIP;
        d.uCallbackMessage = kTrayMessage;
        wcsncpy(d.szTip, tip, 127);
        return d;
    }
};

TEST_F(DesktopServices, TrayIconLifeAndClicks)
{
    HWND owner = Create({100, 100, 300, 300});
    NOTIFYICONDATAW d = Icon(owner);
    // The add fails only while the tray is down; the same data succeeds once the tray runs.
    host.SetTrayRunning(false);
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &d)) << "no tray on the desktop";
    host.SetTrayRunning(true);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &d)) << "one icon per owner and id";
    wcsncpy(d.szTip, L"Corvane \u00E7al\u0131\u015F\u0131yor", 127);
    d.uFlags = NIF_TIP;
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &d));
    ASSERT_EQ(host.TrayIcons().size(), 1u);
    EXPECT_EQ(host.TrayIcons()[0].tip, L"Corvane \u00E7al\u0131\u015F\u0131yor");
    EXPECT_EQ(host.TrayIcons()[0].callbackMessage, kTrayMessage) << "NIM_MODIFY without NIF_MESSAGE keeps it";

    // ClickTray posts the callback with the icon id as wParam and the mouse message as lParam; it
    // reaches the window only when the queue is pumped.
    ASSERT_TRUE(host.ClickTray(owner, 1, WM_RBUTTONUP));
    host.PumpUntilIdle();
    const auto clicks = Of(kTrayMessage);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].wParam, 1u);
    EXPECT_EQ(clicks[0].lParam, WM_RBUTTONUP);
    POINT at;
    GetCursorPos(&at);
    EXPECT_EQ(WindowFromPoint(at), nullptr) << "the pointer sits on the tray, outside our windows";
    // Id 2 was never added, so there is no tray point and nothing is posted.
    EXPECT_FALSE(host.ClickTray(owner, 2, WM_LBUTTONDOWN));

    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &d));
    EXPECT_TRUE(host.TrayIcons().empty());
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &d));
}

TEST_F(DesktopServices, TrayMenuChoiceIsScripted)
{
    HWND owner = Create({100, 100, 300, 300});
    NOTIFYICONDATAW d = Icon(owner);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kShow, L"Show");
    AppendMenuW(menu, MF_STRING, kExit, L"Exit");
    handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == kTrayMessage && lParam == WM_RBUTTONUP) {
            POINT at;
            GetCursorPos(&at);
            SetForegroundWindow(hwnd);
            TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
            return 0;
        }
        return std::nullopt;
    };
    // Each round scripts the choice before the click opens the menu. A choice of 0 dismisses the
    // menu with no WM_COMMAND. kExit (102) arrives as wParam 102, because the command is sent in
    // the low word with a zero high word.
    for (UINT_PTR choice : {kExit, UINT_PTR{0}, kShow}) {
        log.clear();
        host.ChooseFromNextMenu(choice);
        host.ClickTray(owner, 1, WM_RBUTTONUP);
        host.PumpUntilIdle();
        std::vector<WPARAM> commands;
        for (const Seen& s : Of(WM_COMMAND))
            commands.push_back(s.wParam);
        EXPECT_EQ(commands, choice ? std::vector<WPARAM>{choice} : std::vector<WPARAM>{}) << choice;
    }
    DestroyMenu(menu);
}

TEST_F(DesktopServices, ClipboardInMemory)
{
    // Both states share one in-memory clipboard within the process.
    auto ours = Clipboard::Open();
    auto other = Clipboard::Open();
    ASSERT_TRUE(ours && other);
    EXPECT_FALSE(ours->ReadText()) << "empty at the start";
    EXPECT_FALSE(ours->WaitServed(10));
    ASSERT_TRUE(ours->SetText(L"\u011F\u011E\u015F\u015E\u0131\u0130"));
    EXPECT_TRUE(ours->Owned());
    // Setting the text makes ours the owner. WaitServed stays false until the text has been read,
    // here by the other state and by the host's paste.
    EXPECT_FALSE(ours->WaitServed(10)) << "nobody pasted yet";
    EXPECT_EQ(other->ReadText(), L"\u011F\u011E\u015F\u015E\u0131\u0130");
    EXPECT_EQ(host.PasteClipboard(), L"\u011F\u011E\u015F\u015E\u0131\u0130");
    EXPECT_TRUE(ours->WaitServed(10));

    // Text set from the host side acts as another program: ours loses ownership but reads the new
    // text.
    host.SetClipboardText(L"from elsewhere");
    EXPECT_FALSE(ours->Owned()) << "another program took the clipboard";
    EXPECT_EQ(ours->ReadText(), L"from elsewhere");

    // When the owning state goes away, its text goes with it, both for readers in the process and
    // for the host.
    other->SetText(L"leaves with its owner");
    other.reset();
    EXPECT_FALSE(ours->ReadText());
    EXPECT_FALSE(host.PasteClipboard());
}

// Each case feeds keys through the host and lists, in order, the hook-shaped keys the capture must
// report.
struct HookCase {
    const char* name;
    std::vector<std::tuple<UINT, UINT, bool, bool>> keys; // vk, scan code, extended, down
    std::vector<CapturedKey> seen;                        // time left out
};

TEST_F(DesktopServices, KeyboardCaptureReportsHookShapedKeys)
{
    // Expected flags use the low-level hook bits: 0x01 extended, 0x20 Alt held, 0x80 key up. Shift
    // and Control become sided codes: scan 0x36 gives right Shift, 0x2A left Shift, and extended
    // Control gives right Control. Keys pressed while Alt is down arrive as system messages with
    // 0x20, but the Alt release itself carries only 0x80. F10 alone is a system key without 0x20.
    const HookCase cases[] = {
        {"LetterDownUp", {{'A', 0x1E, false, true}, {'A', 0x1E, false, false}},
         {{WM_KEYDOWN, 'A', 0x1E, 0x00, 0}, {WM_KEYUP, 'A', 0x1E, 0x80, 0}}},
        {"SidedModifiers", {{VK_SHIFT, 0x36, false, true}, {VK_CONTROL, 0x1D, true, true}, {VK_SHIFT, 0x2A, false, false}},
         {{WM_KEYDOWN, VK_RSHIFT, 0x36, 0x00, 0}, {WM_KEYDOWN, VK_RCONTROL, 0x1D, 0x01, 0}, {WM_KEYUP, VK_LSHIFT, 0x2A, 0x80, 0}}},
        {"AltMakesSystemKeys",
         {{VK_MENU, 0x38, false, true}, {VK_F4, 0x3E, false, true}, {VK_F4, 0x3E, false, false}, {VK_MENU, 0x38, false, false}},
         {{WM_SYSKEYDOWN, VK_LMENU, 0x38, 0x20, 0}, {WM_SYSKEYDOWN, VK_F4, 0x3E, 0x20, 0}, {WM_SYSKEYUP, VK_F4, 0x3E, 0xA0, 0},
          {WM_SYSKEYUP, VK_LMENU, 0x38, 0x80, 0}}},
        {"F10IsASystemKey", {{VK_F10, 0x44, false, true}}, {{WM_SYSKEYDOWN, VK_F10, 0x44, 0x00, 0}}},
    };
    HWND w = Create({0, 0, 100, 100});
    host.Activate(w);
    host.PumpUntilIdle();
    for (const HookCase& c : cases) {
        std::vector<CapturedKey> seen;
        // A fresh capture is made for each case; it ends when capture leaves scope at the end of
        // the iteration.
        auto capture = KeyboardCapture::Start([&](const CapturedKey& k) { seen.push_back(k); });
        ASSERT_TRUE(capture);
        log.clear();
        for (const auto& [vk, scan, extended, down] : c.keys) {
            if (down)
                host.KeyDown(vk, 0, scan, extended);
            else
                host.KeyUp(vk, scan, extended);
        }
        host.PumpUntilIdle();
        // The capture took every key, so the focused window received none of them.
        EXPECT_TRUE(Messages(w, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}).empty()) << c.name;
        ASSERT_EQ(seen.size(), c.seen.size()) << c.name;
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].message, c.seen[i].message) << c.name << " " << i;
            EXPECT_EQ(seen[i].vkCode, c.seen[i].vkCode) << c.name << " " << i;
            EXPECT_EQ(seen[i].scanCode, c.seen[i].scanCode) << c.name << " " << i;
            EXPECT_EQ(seen[i].flags, c.seen[i].flags) << c.name << " " << i;
            // Each key is stamped with the virtual clock's time.
            EXPECT_EQ(seen[i].time, static_cast<DWORD>(host.Now())) << c.name << " " << i;
        }
    }
}

TEST_F(DesktopServices, KeyboardCaptureIsExclusive)
{
    HWND w = Create({0, 0, 100, 100});
    host.Activate(w);
    std::vector<CapturedKey> seen;
    {
        auto capture = KeyboardCapture::Start([&](const CapturedKey& k) { seen.push_back(k); });
        ASSERT_TRUE(capture);
        EXPECT_TRUE(host.Capturing());
        EXPECT_FALSE(KeyboardCapture::Start([](const CapturedKey&) {})) << "one capture at a time";
        // HookKey hands a key straight to the capture with its own time, 1234 here, not the
        // clock's.
        const CapturedKey scripted{WM_KEYDOWN, VK_HOME, 0x47, 0x01, 1234};
        EXPECT_TRUE(host.HookKey(scripted));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].time, 1234u);
        EXPECT_EQ(seen[0].vkCode, static_cast<DWORD>(VK_HOME));
    }
    // The capture ended with its scope. HookKey then finds no capture and returns false, and keys
    // reach the focused window again.
    EXPECT_FALSE(host.Capturing());
    EXPECT_FALSE(host.HookKey({WM_KEYDOWN, 'A', 0x1E, 0, 0}));
    host.KeyDown('A', L'a', 0x1E);
    host.PumpUntilIdle();
    EXPECT_EQ(Of(WM_CHAR).size(), 1u) << "keys reach our windows again";

    // A grab held by another program blocks Start until it is released. The last capture is
    // dropped at once.
    host.HoldKeyboardGrab(true);
    EXPECT_FALSE(KeyboardCapture::Start([](const CapturedKey&) {})) << "another program holds the grab";
    host.HoldKeyboardGrab(false);
    EXPECT_TRUE(KeyboardCapture::Start([](const CapturedKey&) {}));
}

TEST_F(DesktopServices, RawKeyWatchSeesEveryKey)
{
    HWND w = Create({0, 0, 100, 100});
    std::vector<std::tuple<UINT, UINT, UINT>> seen;
    auto watch = RawKeyWatch::Start([&](const RawKey& k) { seen.emplace_back(k.virtualKey, k.makeCode, k.message); });
    ASSERT_TRUE(watch);
    // Shift is pressed before any window has the focus, yet the watch still sees it. Only the Alt
    // pressed after Activate reaches the window, as a system key-down.
    host.KeyDown(VK_SHIFT, 0, 0x36); // no window of ours has the focus
    host.Activate(w);
    host.KeyDown(VK_MENU, 0, 0x38, true);
    host.KeyUp(VK_MENU, 0x38, true);
    host.PumpUntilIdle();
    EXPECT_THAT(seen, ElementsAre(std::make_tuple(VK_SHIFT, 0x36u, WM_KEYDOWN), std::make_tuple(VK_MENU, 0x38u, WM_KEYDOWN),
                                  std::make_tuple(VK_MENU, 0x38u, WM_KEYUP)));
    EXPECT_EQ(Of(WM_SYSKEYDOWN).size(), 1u) << "the focused window still gets its keys";
    watch.reset();
    host.KeyDown('A');
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DesktopServices, InstanceWindowFoundAndReached)
{
    HWND w = Create({0, 0, 100, 100}, WS_OVERLAPPEDWINDOW);
    HWND child = Create({0, 0, 10, 10}, WS_CHILD, w);
    // Only top-level windows can be published, and a published window carries a window property
    // named after the instance.
    EXPECT_FALSE(PublishInstanceWindow(child, L"CorvaneMain")) << "top-level windows only";
    EXPECT_EQ(FindInstanceWindow(L"CorvaneMain"), 0u);
    ASSERT_TRUE(PublishInstanceWindow(w, L"CorvaneMain"));
    EXPECT_NE(GetPropW(w, L"CorvaneMain"), nullptr);
    EXPECT_NE(FindInstanceWindow(L"CorvaneMain"), 0u);

    // -1 passes through PostInstance's 32-bit lParam and is expected back as -1. WM_CLOSE is
    // accepted for posting, yet the window never logs it and stays alive.
    EXPECT_TRUE(PostInstanceMessage(L"CorvaneMain", WM_USER + 3, 7, -1));
    EXPECT_TRUE(PostInstanceMessage(L"CorvaneMain", WM_CLOSE, 0, 0)) << "sent; the receiver drops it";
    host.PumpUntilIdle();
    ASSERT_EQ(Of(WM_USER + 3).size(), 1u);
    EXPECT_EQ(Of(WM_USER + 3)[0].lParam, -1);
    EXPECT_TRUE(Of(WM_CLOSE).empty());
    EXPECT_TRUE(IsWindow(w));

    // BringInstanceForward restores the minimized window, shows it and makes it the foreground
    // window.
    ShowWindow(w, SW_SHOWMINIMIZED);
    ASSERT_TRUE(BringInstanceForward(L"CorvaneMain"));
    host.PumpUntilIdle();
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_FALSE(IsIconic(w));
    EXPECT_EQ(GetForegroundWindow(), w);

    // Destroying the window makes the name fail for lookup, bringing forward and posting.
    DestroyWindow(w);
    EXPECT_EQ(FindInstanceWindow(L"CorvaneMain"), 0u);
    EXPECT_FALSE(BringInstanceForward(L"CorvaneMain"));
    EXPECT_FALSE(PostInstanceMessage(L"CorvaneMain", WM_USER, 0, 0));
}

TEST_F(DesktopServices, FileDialogAnswersAreScripted)
{
    const FileDialogRequest request{nullptr, true, L"Export", {{L"Macro (*.xml)", L"*.xml"}}, L"macro.xml"};
    // Answers are used in queue order. A path gives Chosen and fills chosen, nullopt gives
    // Cancelled, and an empty queue gives NotAvailable without touching chosen.
    host.AnswerFileDialog(L"/home/u/m\u00E4cro.xml");
    host.AnswerFileDialog(std::nullopt);
    std::wstring chosen;
    EXPECT_EQ(ShowFileDialog(request, chosen), FileDialogOutcome::Chosen);
    EXPECT_EQ(chosen, L"/home/u/m\u00E4cro.xml");
    chosen.clear();
    EXPECT_EQ(ShowFileDialog(request, chosen), FileDialogOutcome::Cancelled);
    EXPECT_EQ(ShowFileDialog(request, chosen), FileDialogOutcome::NotAvailable) << "no answer left: no desktop dialog";
    EXPECT_TRUE(chosen.empty());
    // Every call is recorded with its request, including the one no answer covered.
    const auto shown = host.FileDialogsShown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, L"Export");
    EXPECT_TRUE(shown[0].save);
}

} // namespace
