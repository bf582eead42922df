/*
 * Tests PulseLoop through the libpulse API table it hands out, covering descriptors on a pipe,
 * deferred work, timers on both clocks, and events freed in the middle of a pass. Each test counts
 * handler runs and destroy calls in a Record and checks what Iterate answers.
 */
#include "platform/audio/PulseLoop.h"

#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace corvane {
namespace {

using Clock = std::chrono::steady_clock;

// Reached through each event's userdata. runs counts handler calls, destroyed counts destroy
// callbacks, and events holds the last flags an I/O handler saw; free_other, when set, makes OnIo
// free that event and then its own.
struct Record {
    int runs = 0;
    int destroyed = 0;
    int events = 0;
    pa_io_event* free_other = nullptr;
};

void OnIo(pa_mainloop_api* api, pa_io_event* e, int fd, pa_io_event_flags_t events, void* data)
{
    auto* r = static_cast<Record*>(data);
    ++r->runs;
    r->events = events;
    // Reads the written byte so the descriptor is no longer ready on the next pass.
    char byte = 0;
    (void)!read(fd, &byte, 1);
    if (r->free_other) {
        api->io_free(r->free_other); // freed by an earlier handler of the same pass: never runs
        api->io_free(e);
    }
}

void OnTimer(pa_mainloop_api*, pa_time_event*, const timeval*, void* data)
{
    ++static_cast<Record*>(data)->runs;
}

void OnDeferred(pa_mainloop_api*, pa_defer_event*, void* data)
{
    ++static_cast<Record*>(data)->runs;
}

template <typename Event>
void OnDestroy(pa_mainloop_api*, Event*, void* data)
{
    ++static_cast<Record*>(data)->destroyed;
}

timeval In(int ms, clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    // An absolute time ms from now on the given clock: a reading of 5 s and 250000000 ns with ms
    // 20 gives 5270000 µs, so tv_sec is 5 and tv_usec is 270000.
    const long long us = now.tv_sec * 1'000'000LL + now.tv_nsec / 1000 + ms * 1000LL;
    timeval when{static_cast<time_t>(us / 1'000'000), static_cast<suseconds_t>(us % 1'000'000)};
    if (clock == CLOCK_MONOTONIC)
        when.tv_usec |= 1L << 30; // how libpulse marks a monotonic time
    return when;
}

class PulseLoopTest : public ::testing::Test {
protected:
    PulseLoopTest() { EXPECT_EQ(pipe(fds), 0); }
    ~PulseLoopTest() override
    {
        close(fds[0]);
        close(fds[1]);
    }
    int fds[2] = {-1, -1};
    PulseLoop loop;
    pa_mainloop_api* api = loop.Api();
};

TEST_F(PulseLoopTest, ReadyDescriptorsRunTheirHandlersAndIdleOnesWaitForTheTimeout)
{
    Record r;
    api->io_new(api, fds[0], PA_IO_EVENT_INPUT, OnIo, &r);
    const auto start = Clock::now();
    // Nothing has been written yet, so no handler runs and the 30 ms wait is spent; the 25 ms
    // bound leaves room for clock granularity.
    EXPECT_EQ(loop.Iterate(30), 0);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(25)) << "nothing ready: it waits";
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    EXPECT_EQ(loop.Iterate(1000), 1);
    EXPECT_EQ(r.events, PA_IO_EVENT_INPUT);
    loop.Drain();
    EXPECT_EQ(r.runs, 1) << "the byte was read: nothing more is ready";
}

TEST_F(PulseLoopTest, QueuedWorkRunsEachPassWithoutWaitingUntilDisabled)
{
    Record r;
    pa_defer_event* e = api->defer_new(api, OnDeferred, &r);
    const auto start = Clock::now();
    // An enabled deferred event makes each pass skip the wait, so two passes with 5 s timeouts end
    // well under 2 s.
    EXPECT_EQ(loop.Iterate(5000), 1);
    EXPECT_EQ(loop.Iterate(5000), 1);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    api->defer_enable(e, 0);
    EXPECT_EQ(loop.Iterate(0), 0);
    EXPECT_EQ(r.runs, 2);
}

TEST_F(PulseLoopTest, TimersOnEitherClockFireOnceWhenDue)
{
    for (const clockid_t clock : {CLOCK_REALTIME, CLOCK_MONOTONIC}) {
        Record r;
        const timeval when = In(20, clock);
        pa_time_event* e = api->time_new(api, &when, OnTimer, &r);
        const auto start = Clock::now();
        // Iterates until the timer fires or 5 s pass; the 1 s upper bound shows that the poll's
        // wait was cut short for the timer.
        while (r.runs == 0 && Clock::now() - start < std::chrono::seconds(5))
            (void)loop.Iterate(1000);
        EXPECT_EQ(r.runs, 1) << clock;
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(15)) << clock;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << clock << ": the poll woke for the timer";
        EXPECT_EQ(loop.Iterate(0), 0) << "fired once";
        api->time_restart(e, nullptr);
        api->time_free(e);
    }
}

TEST_F(PulseLoopTest, EventsFreedDuringAPassAreDestroyedAfterItAndNeverRunAgain)
{
    int other_fds[2] = {-1, -1};
    ASSERT_EQ(pipe(other_fds), 0);
    Record first;
    Record second;
    Record kept;
    pa_io_event* one = api->io_new(api, fds[0], PA_IO_EVENT_INPUT, OnIo, &first);
    pa_io_event* two = api->io_new(api, other_fds[0], PA_IO_EVENT_INPUT, OnIo, &second);
    first.free_other = two;
    api->io_set_destroy(one, OnDestroy<pa_io_event>);
    api->io_set_destroy(two, OnDestroy<pa_io_event>);
    pa_defer_event* idle = api->defer_new(api, OnDeferred, &kept);
    api->defer_enable(idle, 0);
    api->defer_set_destroy(idle, OnDestroy<pa_defer_event>);
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    ASSERT_EQ(write(other_fds[1], "x", 1), 1);
    // Only the first handler runs: it frees the second event before that event's turn, and both
    // destroy callbacks have run by the time Iterate returns.
    EXPECT_EQ(loop.Iterate(1000), 1);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 0);
    EXPECT_EQ(first.destroyed, 1);
    EXPECT_EQ(second.destroyed, 1);
    EXPECT_EQ(loop.Iterate(0), 0) << "the second pipe is still readable, but its event is gone";
    close(other_fds[0]);
    close(other_fds[1]);
    {
        PulseLoop other;
        pa_mainloop_api* api2 = other.Api();
        pa_defer_event* left = api2->defer_new(api2, OnDeferred, &kept);
        api2->defer_set_destroy(left, OnDestroy<pa_defer_event>);
    }
    // idle also counts into kept, but its loop outlives this check, so the single count comes from
    // left, destroyed with other at the end of the block.
    EXPECT_EQ(kept.destroyed, 1) << "a loop destroys the events still registered when it goes";
}

} // namespace
} // namespace corvane
