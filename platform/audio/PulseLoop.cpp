/*
 * Implements the libpulse main loop API on a loop its owner drives. libpulse creates and changes
 * io, time and defer events through the callback table set up in the constructor. Each Iterate
 * polls the io descriptors, then runs enabled deferred events, due timers and ready descriptors,
 * and returns how many callbacks ran. A freed event is only marked dead and raises freed_; Collect
 * removes it and calls its destroy callback after the pass, so no callback loses an event the pass
 * still holds.
 */
#include "platform/audio/PulseLoop.h"

#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

namespace corvane {

// What the loop keeps of every event.
template <typename Destroy>
struct LoopEvent {
    // The owning loop; Free uses it to flag that a collection is due.
    PulseLoop* loop;
    void* userdata;
    // Called once, when Collect removes the event.
    Destroy destroy = nullptr;
    // Set by Free or the destructor. A dead event never runs again and is removed by the next
    // Collect.
    bool dead = false;
};

} // namespace corvane

// libpulse declares its event types and leaves their contents to the loop.
struct pa_io_event : corvane::LoopEvent<pa_io_event_destroy_cb_t> {
    // The descriptor polled for this event.
    int fd;
    // The requested flags; IoEnable replaces them, and they take effect at the next Iterate.
    pa_io_event_flags_t events;
    pa_io_event_cb_t callback;
};

// Fires once per TimeRestart with a time.
struct pa_time_event : corvane::LoopEvent<pa_time_event_destroy_cb_t> {
    pa_time_event_cb_t callback;
    // Stays false until a time is set, and is cleared when the timer fires.
    bool enabled = false;
    int64_t due_us = 0; // on the monotonic clock
    timeval when{};     // as libpulse gave it, handed back to the callback
};

struct pa_defer_event : corvane::LoopEvent<pa_defer_event_destroy_cb_t> {
    pa_defer_event_cb_t callback;
    // True from creation, so a new defer event runs on every pass until DeferEnable turns it off.
    bool enabled = true;
};

namespace corvane {

namespace {

// libpulse marks a time on the monotonic clock with this bit of tv_usec; other times are on the
// wall clock.
constexpr long MonotonicMark = 1L << 30;

// Microseconds on the given clock: 2 s and 500000 ns give 2500500.
int64_t NowUs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

// The mark bit is stripped from tv_usec first. A wall-clock time is shifted by the current gap
// between the two clocks, so a wall time 3 s ahead becomes monotonic now plus 3 s.
int64_t MonotonicDue(const timeval& when)
{
    const bool monotonic = (when.tv_usec & MonotonicMark) != 0;
    const int64_t us = static_cast<int64_t>(when.tv_sec) * 1'000'000 + (when.tv_usec & ~MonotonicMark);
    return monotonic ? us : us - NowUs(CLOCK_REALTIME) + NowUs(CLOCK_MONOTONIC);
}

// Only input and output are requested; poll reports hangup and error without being asked.
short ToPoll(pa_io_event_flags_t events)
{
    return static_cast<short>(((events & PA_IO_EVENT_INPUT) ? POLLIN : 0) | ((events & PA_IO_EVENT_OUTPUT) ? POLLOUT : 0));
}

// POLLNVAL, a descriptor that is not open, is passed on as an error like POLLERR.
pa_io_event_flags_t FromPoll(short revents)
{
    int events = 0;
    if (revents & POLLIN)
        events |= PA_IO_EVENT_INPUT;
    if (revents & POLLOUT)
        events |= PA_IO_EVENT_OUTPUT;
    if (revents & POLLHUP)
        events |= PA_IO_EVENT_HANGUP;
    if (revents & (POLLERR | POLLNVAL))
        events |= PA_IO_EVENT_ERROR;
    return static_cast<pa_io_event_flags_t>(events);
}

// Removes the dead events of one list and calls their destroy callbacks.
template <typename Event>
void CollectDead(pa_mainloop_api* api, std::vector<std::unique_ptr<Event>>& events)
{
    // Live events keep their creation order, and the dead ones end up at the tail.
    const auto dead = std::stable_partition(events.begin(), events.end(), [](const auto& e) { return !e->dead; });
    // Dead events are moved out and erased before any destroy callback runs, so the lists are
    // already consistent when those callbacks run.
    std::vector<std::unique_ptr<Event>> gone(std::make_move_iterator(dead), std::make_move_iterator(events.end()));
    events.erase(dead, events.end());
    for (const auto& e : gone) {
        // The event is still allocated during its destroy callback; it is freed when `gone` goes
        // out of scope.
        if (e->destroy)
            e->destroy(api, e.get(), e->userdata);
    }
}

} // namespace

struct PulseLoop::Callbacks {
    // Recovers the loop from the userdata set in the constructor.
    static PulseLoop& Of(pa_mainloop_api* api) { return *static_cast<PulseLoop*>(api->userdata); }

    static pa_io_event* IoNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t callback,
                              void* userdata)
    {
        PulseLoop& loop = Of(api);
        // Each event lives on the heap and is owned by its list, so the pointer given to libpulse
        // stays valid when the vector grows.
        loop.io_.push_back(std::make_unique<pa_io_event>(pa_io_event{{&loop, userdata}, fd, events, callback}));
        return loop.io_.back().get();
    }
    static void IoEnable(pa_io_event* e, pa_io_event_flags_t events) { e->events = events; }

    // Freed events are forgotten after the pass: a handler may free one the pass still holds.
    template <typename Event>
    static void Free(Event* e)
    {
        e->dead = true;
        e->loop->freed_ = true;
    }
    template <typename Event, typename Destroy>
    static void SetDestroy(Event* e, Destroy destroy)
    {
        e->destroy = destroy;
    }

    static pa_time_event* TimeNew(pa_mainloop_api* api, const timeval* when, pa_time_event_cb_t callback, void* userdata)
    {
        PulseLoop& loop = Of(api);
        loop.timers_.push_back(std::make_unique<pa_time_event>(pa_time_event{{&loop, userdata}, callback}));
        // TimeNew passes through TimeRestart, so a null time creates a disabled timer.
        TimeRestart(loop.timers_.back().get(), when);
        return loop.timers_.back().get();
    }
    static void TimeRestart(pa_time_event* e, const timeval* when)
    {
        // A null time disables the timer and keeps its last due time unused.
        e->enabled = when != nullptr;
        if (when) {
            e->when = *when;
            e->due_us = MonotonicDue(*when);
        }
    }

    static pa_defer_event* DeferNew(pa_mainloop_api* api, pa_defer_event_cb_t callback, void* userdata)
    {
        PulseLoop& loop = Of(api);
        loop.deferred_.push_back(std::make_unique<pa_defer_event>(pa_defer_event{{&loop, userdata}, callback}));
        return loop.deferred_.back().get();
    }
    // Any nonzero value enables the event.
    static void DeferEnable(pa_defer_event* e, int enabled) { e->enabled = enabled != 0; }

    // Nobody waits in this loop for a quit: its owner decides each pass.
    static void Quit(pa_mainloop_api*, int) {}
};

PulseLoop::PulseLoop()
{
    // Callbacks find the loop through this pointer, so the loop must stay at this address while
    // libpulse uses api_.
    api_.userdata = this;
    api_.io_new = Callbacks::IoNew;
    api_.io_enable = Callbacks::IoEnable;
    api_.io_free = Callbacks::Free<pa_io_event>;
    api_.io_set_destroy = Callbacks::SetDestroy<pa_io_event, pa_io_event_destroy_cb_t>;
    api_.time_new = Callbacks::TimeNew;
    api_.time_restart = Callbacks::TimeRestart;
    api_.time_free = Callbacks::Free<pa_time_event>;
    api_.time_set_destroy = Callbacks::SetDestroy<pa_time_event, pa_time_event_destroy_cb_t>;
    api_.defer_new = Callbacks::DeferNew;
    api_.defer_enable = Callbacks::DeferEnable;
    api_.defer_free = Callbacks::Free<pa_defer_event>;
    api_.defer_set_destroy = Callbacks::SetDestroy<pa_defer_event, pa_defer_event_destroy_cb_t>;
    api_.quit = Callbacks::Quit;
}

// Marks every event dead and forces a Collect, so each remaining destroy callback runs once before
// the lists are freed.
PulseLoop::~PulseLoop()
{
    for (auto& e : io_)
        e->dead = true;
    for (auto& e : timers_)
        e->dead = true;
    for (auto& e : deferred_)
        e->dead = true;
    freed_ = true;
    Collect();
}

int PulseLoop::Iterate(int timeout_ms)
{
    // Enabled deferred work makes the poll return at once instead of waiting.
    const bool queued =
        std::any_of(deferred_.begin(), deferred_.end(), [](const auto& e) { return e->enabled && !e->dead; });
    polled_.clear();
    watched_.clear();
    for (const auto& e : io_) {
        if (!e->dead) {
            polled_.push_back({e->fd, ToPoll(e->events), 0});
            watched_.push_back(e.get());
        }
    }
    // Without deferred work, the wait is the caller's timeout shortened to the nearest enabled
    // timer.
    const int ready = poll(polled_.data(), polled_.size(), queued ? 0 : UntilNextTimer(timeout_ms));
    // An interrupted poll still runs deferred events and timers; with ready at -1 no descriptor is
    // dispatched.
    if (ready < 0 && errno != EINTR)
        return -1;
    const int ran = RunDeferred() + RunTimers() + (ready > 0 ? RunIo() : 0);
    // Runs after all callbacks of the pass, so events freed during it are destroyed only now.
    Collect();
    return ran;
}

// Iterate(0) never waits, so this runs pending work until a pass runs nothing or 256 passes are
// done.
void PulseLoop::Drain()
{
    // Bounded: a descriptor that stays ready must not hold its owner here for good.
    for (int pass = 0; pass < 256 && Iterate(0) > 0; ++pass) {
    }
}

int PulseLoop::RunDeferred()
{
    // The count is fixed before the loop, so events added by a callback first run on the next
    // pass.
    int ran = 0;
    // By index: a callback may add events, which moves the list.
    for (size_t k = 0, n = deferred_.size(); k < n; ++k) {
        pa_defer_event* e = deferred_[k].get();
        if (e->enabled && !e->dead) {
            e->callback(&api_, e, e->userdata);
            ++ran;
        }
    }
    return ran;
}

int PulseLoop::RunTimers()
{
    int ran = 0;
    const int64_t now = NowUs(CLOCK_MONOTONIC);
    // Timers added by a callback are outside the fixed count and wait for the next pass.
    for (size_t k = 0, n = timers_.size(); k < n; ++k) {
        pa_time_event* e = timers_[k].get();
        if (e->enabled && !e->dead && e->due_us <= now) {
            // Cleared before the call, so a callback that restarts the timer keeps its new time.
            e->enabled = false;
            // The callback gets the timeval libpulse gave, mark bit included.
            e->callback(&api_, e, &e->when, e->userdata);
            ++ran;
        }
    }
    return ran;
}

int PulseLoop::RunIo()
{
    int ran = 0;
    // polled_ and watched_ run in parallel. An io event added during the pass is in neither, and
    // one freed during it is skipped by its dead flag.
    for (size_t k = 0; k < polled_.size(); ++k) {
        pa_io_event* e = watched_[k];
        if (polled_[k].revents != 0 && !e->dead) {
            e->callback(&api_, e, e->fd, FromPoll(polled_[k].revents), e->userdata);
            ++ran;
        }
    }
    return ran;
}

void PulseLoop::Collect()
{
    // freed_ skips the three scans on passes where nothing was freed.
    if (!freed_)
        return;
    freed_ = false;
    CollectDead(&api_, io_);
    CollectDead(&api_, timers_);
    CollectDead(&api_, deferred_);
}

// A negative limit means no bound until a timer gives one; with no enabled timer it stays
// negative, and poll then waits without end. Limit 100 with timers due in 30 ms and 250 ms gives
// 30.
int PulseLoop::UntilNextTimer(int limit) const
{
    const int64_t now = NowUs(CLOCK_MONOTONIC);
    int64_t wait = limit;
    for (const auto& e : timers_) {
        if (!e->enabled || e->dead)
            continue;
        // Rounds up to whole milliseconds, so a timer due in 1500 us gives 2 and an overdue timer
        // gives 0.
        const int64_t ms = std::max<int64_t>(0, (e->due_us - now + 999) / 1000);
        wait = wait < 0 ? ms : std::min(wait, ms);
    }
    return static_cast<int>(wait);
}

} // namespace corvane
