// Sending, posting, retrieving and dispatching messages; fd watches.
#include "tarnui/platform/Clock.h"
#include "tarnui/platform/MessageLoop.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"

#include <algorithm>
#include <poll.h>

namespace tarn {

namespace {

// Returns 0 for an unknown handle, and callers treat 0 as an invalid window.
DWORD ThreadOf(HWND hwnd)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    Window* w = core.Find(hwnd);
    return w ? w->threadId : 0;
}

// Returns a copy, so broadcasts iterate without holding the lock while procedures run.
std::vector<HWND> TopLevels()
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    return core.TopLevels();
}

// Win32 semantics for a send to another thread: the sender blocks, but keeps answering
// messages sent to itself, so two threads sending to each other do not deadlock.
LRESULT SendAcross(HWND hwnd, DWORD thread, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto& core = WindowCore::Get();
    auto target = core.QueueOf(thread);
    if (!target)
        return 0;
    auto own = core.ThisQueue();
    // Shared ownership keeps the record alive on both threads. The sender link is weak: a sender
    // whose queue is gone is not woken.
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = hwnd;
    sent->message = msg;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->sender = own;
    target->PushSent(sent);
    while (!sent->done.load()) {
        // While waiting, this thread answers every message sent to it, marks each done and wakes
        // its sender.
        while (auto incoming = own->PopSent()) {
            incoming->result = core.CallProc(incoming->hwnd, incoming->message, incoming->wParam, incoming->lParam);
            incoming->done.store(true);
            if (auto sender = incoming->sender.lock())
                sender->Wake();
        }
        if (sent->done.load())
            break;
        // Waits at most 100 ms on the wake fd. After a timeout, a target queue that has
        // disappeared ends the send with 0.
        pollfd fd{own->WakeFd(), POLLIN, 0};
        // The receiving thread may end without answering; its queue then fails the send, and
        // a dead queue is noticed on the next round.
        if (poll(&fd, 1, 100) > 0)
            own->DrainWake();
        else if (!core.QueueOf(thread))
            return 0;
    }
    return sent->result;
}

} // namespace

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A broadcast sends to a snapshot of top-level windows and always returns 0.
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : TopLevels())
            SendMessageW(h, msg, wParam, lParam);
        return 0;
    }
    const DWORD thread = ThreadOf(hwnd);
    if (!thread) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // A send on the window's own thread calls the procedure directly, with no queue involved.
    if (thread == WindowCore::ThisThreadId())
        return WindowCore::Get().CallProc(hwnd, msg, wParam, lParam);
    return SendAcross(hwnd, thread, msg, wParam, lParam);
}

namespace {

// The time and the cursor position are stamped at post time, not at retrieval.
MSG Posted(DWORD thread, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    if (thread == WindowCore::ThisThreadId()) {
        GetCursorPos(&m.pt);
    } else {
        // Another thread takes the last position our windows saw: asking the X server would make
        // every such post a round trip, and one that hangs when the server has just gone.
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        m.pt = core.Ui().cursorPos;
    }
    return m;
}

} // namespace

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto queue = WindowCore::Get().QueueOf(threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    queue->Post(Posted(threadId, nullptr, msg, wParam, lParam));
    return TRUE;
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A null hwnd posts a thread message to the caller's own thread.
    if (!hwnd)
        return PostThreadMessageW(WindowCore::ThisThreadId(), msg, wParam, lParam);
    if (hwnd == HWND_BROADCAST) {
        for (HWND h : TopLevels())
            PostMessageW(h, msg, wParam, lParam);
        return TRUE;
    }
    const DWORD thread = ThreadOf(hwnd);
    auto queue = thread ? WindowCore::Get().QueueOf(thread) : nullptr;
    if (!queue) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    queue->Post(Posted(thread, hwnd, msg, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    WindowCore::Get().ThisQueue()->PostQuit(exitCode);
}

BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    MessageFilter filter;
    // Bad arguments give -1, WM_QUIT gives FALSE, and otherwise the call blocks until a matching
    // message comes.
    if (!msg || !MessageLoop::BuildFilter(hwnd, filterMin, filterMax, filter))
        return -1;
    auto queue = WindowCore::Get().ThisQueue();
    for (;;) {
        if (MessageLoop::Retrieve(*queue, filter, true, *msg))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        MessageLoop::Wait(*queue, true);
    }
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    MessageFilter filter;
    if (!msg || !MessageLoop::BuildFilter(hwnd, filterMin, filterMax, filter))
        return FALSE;
    auto queue = WindowCore::Get().ThisQueue();
    // Never loops: one wait call, then a single retrieval attempt.
    MessageLoop::Wait(*queue, false);
    return MessageLoop::Retrieve(*queue, filter, (removeMsg & PM_REMOVE) != 0, *msg) ? TRUE : FALSE;
}

BOOL WaitMessage()
{
    auto queue = WindowCore::Get().ThisQueue();
    MSG msg;
    const MessageFilter all;
    // Looks without removing, under an empty filter, so it returns once anything is pending and
    // leaves it queued.
    while (!MessageLoop::Retrieve(*queue, all, false, msg))
        MessageLoop::Wait(*queue, true);
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // The character stored by InputRouter becomes WM_CHAR or WM_SYSCHAR with the key's lParam.
        // TRUE is returned for every key message, even one without a character.
        if (msg->lPrivate)
            PostMessageW(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, msg->lPrivate, msg->lParam);
        return TRUE;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // Only a live timer's own procedure is called; a forged or stale lParam is not.
        if (WindowCore::Get().ThisQueue()->Timers().IsLive(msg->hwnd, msg->wParam, proc))
            proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    // A null window, or a window owned by another thread, gets 0 without a call.
    if (!msg->hwnd || ThreadOf(msg->hwnd) != WindowCore::ThisThreadId())
        return 0;
    return WindowCore::Get().CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() { return WindowCore::Get().ThisQueue()->lastTime; }

DWORD GetMessagePos()
{
    const POINT p = WindowCore::Get().ThisQueue()->lastPos;
    return MAKELONG(p.x, p.y);
}

UINT WatchFd(int fd, short events, FdCallback callback)
{
    // 0 is the failure value, so valid ids are presumably nonzero.
    if (fd < 0 || !callback) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Watches live on the calling thread's queue, so UnwatchFd finds a watch only from that same
    // thread.
    auto queue = WindowCore::Get().ThisQueue();
    const UINT id = queue->NextWatchId();
    queue->Watches().push_back({id, fd, events, std::move(callback)});
    return id;
}

BOOL UnwatchFd(UINT watchId)
{
    auto& watches = WindowCore::Get().ThisQueue()->Watches();
    // erase_if returns the number removed, so an unknown id gives FALSE.
    return std::erase_if(watches, [&](const auto& w) { return w.id == watchId; }) ? TRUE : FALSE;
}

} // namespace tarn
