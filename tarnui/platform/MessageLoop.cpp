/*
 * Takes the next message for a thread's queue in a fixed order of priority, and blocks on file
 * descriptors when nothing is ready. Retrieve first runs ProcessIncoming, which runs queued tasks,
 * answers sent messages and fires due multimedia timers. It then tries posted messages, a pending
 * quit, queued input, a paint and a due timer, building paint, timer and quit messages on demand.
 * Wait derives a poll timeout from the next deadline and the backend's state, then handles
 * whatever became readable.
 */
#include "tarnui/platform/MessageLoop.h"

#include "tarnui/platform/Clock.h"
#include "tarnui/platform/InputRouter.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"

#include <algorithm>
#include <poll.h>

namespace tarn {

void MessageLoop::ProcessIncoming(MessageQueue& queue)
{
    auto& core = WindowCore::Get();
    while (auto task = queue.PopTask())
        task();
    while (auto sent = queue.PopSent()) {
        // The result is written before done is set, so a sender that sees done reads a finished
        // value; a sender that no longer exists is not woken.
        sent->result = core.CallProc(sent->hwnd, sent->message, sent->wParam, sent->lParam);
        sent->done.store(true);
        if (auto sender = sent->sender.lock())
            sender->Wake();
    }
    const uint64_t now = Clock::Current().NowMs();
    queue.Timers().RunDueMultimedia(now);
    InputRouter::CheckHover(now);
}

bool MessageLoop::Retrieve(MessageQueue& queue, const MessageFilter& filter, bool remove, MSG& out)
{
    ProcessIncoming(queue);
    if (queue.TakePosted(filter, remove, out)) {
        queue.lastTime = out.time;
        queue.lastPos = out.pt;
        return true;
    }
    int code = 0;
    // Quit is offered only after every posted message the filter accepts; the stored exit code
    // travels in wParam.
    if (filter.AcceptsMessage(WM_QUIT) && queue.TakeQuit(remove, code)) {
        out = MSG();
        out.message = WM_QUIT;
        out.wParam = static_cast<WPARAM>(code);
        out.time = GetTickCount();
        return true;
    }
    QueuedInput in;
    // Input for a dead window is skipped only when removing; a peek returns it, and key state
    // changes only when the message is really taken.
    while (queue.TakeInput(filter, remove, in)) {
        // Input for a window destroyed since it was queued is dropped.
        if (!IsWindow(in.msg.hwnd) && remove)
            continue;
        if (remove)
            InputRouter::UpdateKeyState(queue, in);
        out = in.msg;
        queue.lastTime = out.time;
        queue.lastPos = out.pt;
        return true;
    }
    // Asked only for a message that carries it: outside our windows it is a server round trip.
    const auto pos = [] {
        POINT p;
        GetCursorPos(&p);
        return p;
    };
    // Paint is built from the update regions on each call, so the same window keeps getting it
    // while its update region stays non-empty.
    if (filter.AcceptsMessage(WM_PAINT)) {
        if (HWND hwnd = FindPaintWindow(queue.ThreadId(), filter)) {
            out = MSG();
            out.hwnd = hwnd;
            out.message = WM_PAINT;
            out.time = GetTickCount();
            out.pt = pos();
            return true;
        }
    }
    if (filter.AcceptsMessage(WM_TIMER)) {
        const auto due = queue.Timers().TakeDue(Clock::Current().NowMs(), remove, [&](HWND h) {
            // A timer without a window needs only the filter's approval; one whose window is gone
            // is not delivered.
            return filter.AcceptsWindow(h) && (!h || IsWindow(h));
        });
        if (due) {
            out = MSG();
            out.hwnd = due->hwnd;
            out.message = WM_TIMER;
            out.wParam = due->id;
            out.lParam = reinterpret_cast<LPARAM>(due->proc);
            out.time = GetTickCount();
            out.pt = pos();
            return true;
        }
    }
    return false;
}

std::optional<uint64_t> MessageLoop::NextDue(MessageQueue& queue)
{
    auto due = queue.Timers().NextDue();
    // Example: a timer due at 1500 and hover due at 1200 give 1200; with neither, the result is
    // empty.
    if (auto hover = InputRouter::HoverDue(); hover && (!due || *hover < *due))
        due = hover;
    return due;
}

void MessageLoop::Wait(MessageQueue& queue, bool block)
{
    auto& core = WindowCore::Get();
    Backend* backend;
    {
        auto lock = core.Lock();
        // The lock covers only choosing the backend; polling runs with it released.
        backend = &core.GetBackend();
    }
    Clock& clock = Clock::Current();
    int timeout = 0;
    bool stallGuard = false;
    if (block) {
        const auto due = NextDue(queue);
        if (backend->Idle(due)) {
            timeout = 0;
        } else if (clock.IsVirtual()) {
            timeout = backend->StallTimeoutMs();
            stallGuard = timeout >= 0;
        } else if (due) {
            const uint64_t now = clock.NowMs();
            // Example: due 1500 at now 1200 waits 300 ms; a passed deadline polls without waiting,
            // and the cap of 2^30 ms keeps the value inside an int.
            timeout = *due <= now ? 0 : static_cast<int>(std::min<uint64_t>(*due - now, 1u << 30));
        } else {
            timeout = -1;
        }
    }
    // A peek must see them too, not only a blocking wait: every round trip (a pointer query
    // among them) may have moved events into the backend's queue.
    const bool queued = backend->HasQueuedEvents();
    if (queued)
        timeout = 0;
    std::vector<pollfd> fds;
    // The wake descriptor is always slot 0 and the backend's, when present, slot 1; watches start
    // at firstWatch, which the dispatch below relies on.
    fds.push_back({queue.WakeFd(), POLLIN, 0});
    const int backendFd = backend->EventFd();
    if (backendFd >= 0)
        fds.push_back({backendFd, POLLIN, 0});
    const size_t firstWatch = fds.size();
    // A copy, so callbacks that add or remove watches do not disturb this round's indexing.
    const auto watches = queue.Watches();
    for (const auto& w : watches)
        fds.push_back({w.fd, w.events, 0});
    const int ready = poll(fds.data(), fds.size(), timeout);
    // A timeout under the stall guard means the virtual clock made no progress; the backend is
    // told and nothing is read.
    if (ready == 0 && stallGuard && !queued) {
        backend->Stalled();
        return;
    }
    if (ready <= 0 && !queued)
        return;
    if (fds[0].revents)
        queue.DrainWake();
    if (queued || (backendFd >= 0 && fds[1].revents))
        backend->ReadEvents();
    for (size_t i = firstWatch; i < fds.size(); ++i) {
        if (!fds[i].revents)
            continue;
        const auto& w = watches[i - firstWatch];
        // A watch removed by an earlier callback in this round is not called.
        const auto& live = queue.Watches();
        const bool stillWatched = std::any_of(live.begin(), live.end(), [&](const auto& l) { return l.id == w.id; });
        if (stillWatched)
            w.callback(w.fd, fds[i].revents);
    }
}

bool MessageLoop::BuildFilter(HWND hwnd, UINT min, UINT max, MessageFilter& out)
{
    // Null matches any window and -1 only sets threadOnly; any other handle must be live, and then
    // the filter matches that window and all its descendants.
    out = MessageFilter();
    out.min = min;
    out.max = max;
    if (!hwnd)
        return true;
    if (hwnd == reinterpret_cast<HWND>(-1)) {
        out.threadOnly = true;
        return true;
    }
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    if (!core.Find(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    out.anyWindow = false;
    core.CollectTree(hwnd, out.windows);
    return true;
}

HWND MessageLoop::FindPaintWindow(DWORD thread, const MessageFilter& filter)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    for (HWND top : core.TopLevels()) {
        std::vector<HWND> tree;
        core.CollectTree(top, tree);
        for (HWND h : tree) {
            // CollectTree lists only windows Find resolves and the lock is held throughout, so w
            // is never null here.
            Window* w = core.Find(h);
            if (w->threadId == thread && !w->update.IsEmpty() && filter.AcceptsWindow(h) && core.IsVisibleLocked(h)
                && !core.IsIconicLocked(h))
                return h;
        }
    }
    return nullptr;
}

} // namespace tarn
