/*
 * Shows a file open or save dialog by running zenity or kdialog as a child process and reading the
 * chosen path from its standard output. FileDialogCommandFor looks through a colon-separated
 * folder list for zenity first, then kdialog, and builds that program's arguments from the
 * request. ShowFileDialog first lets the current DesktopServices answer. Otherwise it needs
 * DISPLAY or WAYLAND_DISPLAY, spawns the command, disables the owner and pumps this thread's
 * messages until a descriptor watch sees the pipe end. The exit status and the first output line
 * then decide between Chosen, Cancelled and NotAvailable.
 */
#include "tarnui/platform/FileDialog.h"

#include "tarnui/platform/CString.h"
#include "tarnui/platform/DesktopServices.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinUser.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn takes the environment explicitly, so the child gets this process's current
// variables, including any changed with setenv.
extern char** environ;

namespace tarn {

namespace {

// Child programs take their arguments as bytes, so every wide string from the request goes out as
// UTF-8.
std::string Utf8(const std::wstring& s)
{
    return CString(s).ToUtf8();
}

// Returns the first executable "dir/name" in the list, or an empty string when none is found.
// Empty and relative entries are skipped, so "relative/dir:" yields nothing.
std::string FindProgram(const std::string& name, const std::string& searchPath)
{
    size_t start = 0;
    // The condition allows start to equal the size so that a trailing empty entry is still
    // visited; the last entry sets start to size + 1, which ends the loop.
    while (start <= searchPath.size()) {
        // find returns npos when no colon is left; clamping to the size makes the last entry run
        // to the end of the string.
        const size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string dir = searchPath.substr(start, end - start);
        if (!dir.empty() && dir[0] == '/') {
            const std::string candidate = dir + "/" + name;
            // X_OK checks that this process may execute the file, not just that it exists.
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

// Each filter becomes its own --file-filter of the form "name | pattern"; a save request also asks
// zenity to confirm overwriting.
std::vector<std::string> ZenityArguments(const FileDialogRequest& r)
{
    std::vector<std::string> a = {"zenity", "--file-selection"};
    if (r.save)
        a.insert(a.end(), {"--save", "--confirm-overwrite"});
    if (!r.title.empty())
        a.push_back("--title=" + Utf8(r.title));
    if (!r.initial.empty())
        a.push_back("--filename=" + Utf8(r.initial));
    for (const FileDialogFilter& f : r.filters)
        a.push_back("--file-filter=" + Utf8(f.name) + " | " + Utf8(f.pattern));
    return a;
}

// kdialog takes the start path positionally, with "." when none is given. Its filters form one
// argument, one "pattern|name" per line; for example {"Macro (*.xml)", "*.xml"} gives "*.xml|Macro
// (*.xml)".
std::vector<std::string> KdialogArguments(const FileDialogRequest& r)
{
    std::vector<std::string> a = {"kdialog"};
    if (!r.title.empty())
        a.insert(a.end(), {"--title", Utf8(r.title)});
    a.push_back(r.save ? "--getsavefilename" : "--getopenfilename");
    a.push_back(r.initial.empty() ? "." : Utf8(r.initial));
    std::string filter;
    for (const FileDialogFilter& f : r.filters) {
        if (!filter.empty())
            filter += "\n";
        filter += Utf8(f.pattern) + "|" + Utf8(f.name);
    }
    if (!filter.empty())
        a.push_back(filter);
    return a;
}

// The child's output and its end, read while this thread's loop runs.
struct Child {
    // Set by posix_spawn; waited on or killed once the loop ends.
    pid_t pid = -1;
    // Read end of the pipe that carries the child's standard output.
    int out = -1;
    // Everything the child has printed so far; only its first line is used.
    std::string text;
    // Set when read reports end of file or an error other than EINTR or EAGAIN.
    bool ended = false;
};

// Spawns the program with standard input and standard error on /dev/null and standard output on
// the pipe. On failure it returns false and leaves no descriptor open.
bool Spawn(const FileDialogCommand& command, Child& child)
{
    int pipeFds[2];
    // Both ends are close-on-exec, so the child only gets the write end through the dup2 onto
    // descriptor 1.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& arg : command.arguments)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&child.pid, command.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return false;
    }
    child.out = pipeFds[0];
    return true;
}

} // namespace

std::optional<FileDialogCommand> FileDialogCommandFor(const FileDialogRequest& request, const std::string& searchPath)
{
    // zenity is tried first, so kdialog is used only when zenity is absent.
    if (std::string zenity = FindProgram("zenity", searchPath); !zenity.empty())
        return FileDialogCommand{zenity, ZenityArguments(request)};
    if (std::string kdialog = FindProgram("kdialog", searchPath); !kdialog.empty())
        return FileDialogCommand{kdialog, KdialogArguments(request)};
    return std::nullopt;
}

FileDialogOutcome ShowFileDialog(const FileDialogRequest& request, std::wstring& chosen)
{
    // A DesktopServices that returns an outcome ends the call here; an empty optional falls
    // through to the real programs.
    if (DesktopServices* side = DesktopServices::Current()) {
        if (auto scripted = side->FileDialog(request, chosen))
            return *scripted;
    }
    // Without a display the child would only fail; the caller's own dialog can do better.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland))
        return FileDialogOutcome::NotAvailable;
    const char* path = std::getenv("PATH");
    // With PATH unset, only /usr/bin and /bin are searched.
    const auto command = FileDialogCommandFor(request, path ? path : "/usr/bin:/bin");
    Child child;
    if (!command || !Spawn(*command, child))
        return FileDialogOutcome::NotAvailable;

    // Only an owner that was enabled before is re-enabled afterwards, so an already disabled owner
    // stays disabled.
    const bool ownerWasEnabled = request.owner && IsWindowEnabled(request.owner);
    if (ownerWasEnabled)
        EnableWindow(request.owner, FALSE);
    const DWORD thread = GetCurrentThreadId();
    // The callback reads at most 4096 bytes per call and keeps its state in child. The WM_NULL
    // post makes GetMessageW return, so the loop condition is checked again once the output has
    // ended.
    const UINT watch = WatchFd(child.out, POLLIN, [&child, thread](int fd, short) {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            child.text.append(buffer, static_cast<size_t>(n));
            return;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        child.ended = true;
        PostThreadMessageW(thread, WM_NULL, 0, 0); // wakes the loop below
    });
    bool quit = false;
    int quitCode = 0;
    MSG msg;
    // A watch id of 0 skips the loop entirely; the child is then terminated below.
    while (!child.ended && watch != 0) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT and -1 on error; only WM_QUIT is remembered and posted
        // again after cleanup.
        if (got <= 0) {
            quit = got == 0;
            quitCode = static_cast<int>(msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The watch is removed before the descriptor is closed, so the callback cannot run on a closed
    // descriptor.
    UnwatchFd(watch);
    ::close(child.out);
    if (!child.ended)
        ::kill(child.pid, SIGTERM); // the loop is ending: the dialog goes with it
    int status = 0;
    // Retries on EINTR so the child is always reaped.
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (ownerWasEnabled)
        EnableWindow(request.owner, TRUE);
    if (quit)
        PostQuitMessage(quitCode); // the enclosing loop must still see it

    // A child that did not exit normally, such as one ended by the SIGTERM above, counts as
    // cancelled.
    if (!WIFEXITED(status))
        return FileDialogOutcome::Cancelled;
    const int code = WEXITSTATUS(status);
    if (code == 1)
        return FileDialogOutcome::Cancelled;
    if (code != 0)
        return FileDialogOutcome::NotAvailable; // it ran but could not show itself
    // Only the first line is kept: "/home/u/a.xml\n" becomes "/home/u/a.xml". Empty output with
    // status 0 is treated as a cancel.
    child.text = child.text.substr(0, child.text.find_first_of("\r\n"));
    if (child.text.empty())
        return FileDialogOutcome::Cancelled;
    chosen = CString::FromUtf8(child.text).str();
    return FileDialogOutcome::Chosen;
}

} // namespace tarn
