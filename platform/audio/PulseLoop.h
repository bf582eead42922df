#pragma once

#include <poll.h>
#include <pulse/mainloop-api.h>

#include <memory>
#include <vector>

namespace corvane {

// The event loop libpulse runs on, driven by its owner's thread only. libpulse's own loop wakes
// itself through a pipe each time it queues work, even from the thread that runs it: for every
// piece of sound received that is two writes, a read and an extra poll on top of the receive,
// about half of what reading the capture costs. This loop runs queued work directly.
class PulseLoop {
public:
    PulseLoop();
    // Calls the destroy callbacks of the events still registered.
    ~PulseLoop();
    PulseLoop(const PulseLoop&) = delete;
    PulseLoop& operator=(const PulseLoop&) = delete;

    pa_mainloop_api* Api() { return &api_; }

    // Waits up to timeout_ms (0: not at all, less when work is queued or a timer falls due) for
    // the watched descriptors, then runs the queued work, the timers that fell due and the
    // handlers of the ready descriptors. Answers how many handlers ran; -1 when poll failed.
    int Iterate(int timeout_ms);
    // Iterates without waiting until nothing more is ready.
    void Drain();

private:
    struct Callbacks; // the functions libpulse calls through Api()

    int RunDeferred();
    int RunTimers();
    int RunIo();
    // Forgets the events freed during a pass, calling their destroy callbacks.
    void Collect();
    // Milliseconds until the next timer falls due, at most `limit` (-1: no limit).
    int UntilNextTimer(int limit) const;

    pa_mainloop_api api_{};
    std::vector<std::unique_ptr<pa_io_event>> io_;
    std::vector<std::unique_ptr<pa_time_event>> timers_;
    std::vector<std::unique_ptr<pa_defer_event>> deferred_;
    bool freed_ = false;
    // The descriptors of one poll and whose they are (kept: no allocation per pass).
    std::vector<pollfd> polled_;
    std::vector<pa_io_event*> watched_;
};

} // namespace corvane
