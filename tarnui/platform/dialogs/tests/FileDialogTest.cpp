/*
 * Tests command selection and ShowFileDialog against shell scripts written into a temporary
 * folder. FakeDesktop points PATH at that folder and sets DISPLAY for its lifetime, then restores
 * both. Program writes a script named after a dialog program that records each argument on its own
 * line, prints the given text and exits with the given code. The first test checks which program
 * is picked and its exact arguments. The second runs ShowFileDialog for several exit codes and
 * outputs, checking the result, that a message posted beforehand is dispatched during the dialog,
 * and that the owner is enabled again.
 */
#include "tarnui/platform/FileDialog.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinUser.h"
#include "testsupport/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tarn;
using ::testing::ElementsAre;

namespace {

// A folder of stand-in dialog programs, put first on PATH with a display set while it lives.
class FakeDesktop {
public:
    // The old values are saved before being overwritten; an unset variable is restored as an empty
    // one.
    FakeDesktop()
    {
        const char* path = std::getenv("PATH");
        const char* display = std::getenv("DISPLAY");
        m_path = path ? path : "";
        m_display = display ? display : "";
        ::setenv("PATH", m_dir.c_str(), 1);
        ::setenv("DISPLAY", ":77", 1);
    }
    ~FakeDesktop()
    {
        ::setenv("PATH", m_path.c_str(), 1);
        ::setenv("DISPLAY", m_display.c_str(), 1);
    }
    // A program that prints `out`, records its arguments and ends with `code`.
    void Program(const std::string& name, const std::string& out, int code)
    {
        // printf '%s' prints out with no trailing newline, and out is pasted inside single quotes,
        // so it must not contain one. Writing the same name again replaces the previous script.
        const auto file = m_dir / name;
        std::ofstream(file) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" << (m_dir / "args").string()
                            << "\"\nprintf '%s' '" << out << "'\nexit " << code << "\n";
        // owner_all includes execute permission, which FindProgram requires through access with
        // X_OK.
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    // Returns the arguments of the script that ran last. "$@" leaves out the program name itself.
    std::vector<std::string> Arguments() const
    {
        std::ifstream in(m_dir / "args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::string Dir() const { return m_dir.string(); }

private:
    // m_folder is declared before m_dir, so it is already constructed when m_dir reads its Path.
    corvane::test::TempFolder m_folder{"dialog"};
    std::filesystem::path m_dir = m_folder.Path();
    std::string m_path;
    std::string m_display;
};

// Counts deliveries of WM_USER + 5 to the owner; the test posts one per case and expects exactly
// one.
int g_pumped = 0;
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_USER + 5)
        ++g_pumped;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

FileDialogRequest SaveMacro(HWND owner = nullptr)
{
    // A save request with a title, one filter and a non-ASCII initial path, so the UTF-8
    // conversion shows in the arguments.
    return {owner, true, L"Export", {{L"Macro (*.xml)", L"*.xml"}}, L"/tmp/m\u00E4cro.xml"};
}

TEST(FileDialog, CommandsForEachDesktopProgram)
{
    FakeDesktop desktop;
    // The folder is still empty, so neither program is found.
    EXPECT_FALSE(FileDialogCommandFor(SaveMacro(), desktop.Dir()));
    desktop.Program("kdialog", "", 0);
    auto kdialog = FileDialogCommandFor(SaveMacro(), desktop.Dir());
    ASSERT_TRUE(kdialog);
    EXPECT_THAT(kdialog->arguments, ElementsAre("kdialog", "--title", "Export", "--getsavefilename",
                                                "/tmp/m\xC3\xA4" "cro.xml", "*.xml|Macro (*.xml)"));
    desktop.Program("zenity", "", 0);
    // An open request with empty title and initial path: zenity gets no --save, --title or
    // --filename.
    auto zenity = FileDialogCommandFor({nullptr, false, L"", {{L"Macros (*.xml)", L"*.xml"}}, L""}, desktop.Dir());
    ASSERT_TRUE(zenity);
    EXPECT_EQ(zenity->program, desktop.Dir() + "/zenity") << "zenity is preferred";
    EXPECT_THAT(zenity->arguments, ElementsAre("zenity", "--file-selection", "--file-filter=Macros (*.xml) | *.xml"));
    // Both entries are skipped: one is relative and the other is empty.
    EXPECT_FALSE(FileDialogCommandFor(SaveMacro(), "relative/dir:")) << "only absolute folders are searched";
}

// On the built-in backend: a test host answers file dialogs itself.
TEST(FileDialog, OutcomesWhileTheLoopRuns)
{
    FakeDesktop desktop;
    WNDCLASSEXW wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = L"DialogOwner";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    HWND owner = CreateWindowExW(0, L"DialogOwner", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);

    struct Case {
        std::string out;
        int code;
        FileDialogOutcome outcome;
        std::wstring chosen;
    };
    // Status 0 with a path gives Chosen, decoded from UTF-8. Status 1, or status 0 with no output,
    // gives Cancelled. Any other status, here 255, gives NotAvailable.
    const Case cases[] = {
        {"/home/u/m\xC3\xA4" "cro.xml\n", 0, FileDialogOutcome::Chosen, L"/home/u/m\u00E4cro.xml"},
        {"", 1, FileDialogOutcome::Cancelled, L""},
        {"", 0, FileDialogOutcome::Cancelled, L""},
        {"", 255, FileDialogOutcome::NotAvailable, L""},
    };
    for (const Case& c : cases) {
        desktop.Program("zenity", c.out, c.code);
        g_pumped = 0;
        // The message is posted before the call, so only the dialog's own loop can dispatch it.
        PostMessageW(owner, WM_USER + 5, 0, 0);
        std::wstring chosen;
        EXPECT_EQ(ShowFileDialog(SaveMacro(owner), chosen), c.outcome) << c.out;
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(g_pumped, 1) << "messages keep flowing while the dialog runs";
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    // These are the arguments of the last case's run; the save request puts --save and
    // --confirm-overwrite right after --file-selection.
    EXPECT_THAT(desktop.Arguments(), ElementsAre("--file-selection", "--save", "--confirm-overwrite", "--title=Export",
                                                 "--filename=/tmp/m\xC3\xA4" "cro.xml",
                                                 "--file-filter=Macro (*.xml) | *.xml"));
    ::setenv("DISPLAY", "", 1);
    std::wstring chosen;
    // With DISPLAY empty and WAYLAND_DISPLAY unset or empty, ShowFileDialog returns before
    // spawning anything.
    EXPECT_EQ(ShowFileDialog(SaveMacro(owner), chosen), FileDialogOutcome::NotAvailable) << "no display, no child";
    DestroyWindow(owner);
}

} // namespace
