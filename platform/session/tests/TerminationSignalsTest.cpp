/*
 * Checks that each of the three signals, sent to the process itself, reaches the handler instead
 * of ending the test, and that the signal mask is put back afterwards.
 */
#include "platform/session/TerminationSignals.h"
#include "testsupport/Latch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <unistd.h>

namespace corvane {
namespace {

TEST(TerminationSignals, EachSignalReachesTheHandlerInsteadOfEndingTheProcess)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A fresh object for each signal, so each round also runs the constructor's blocking and
        // the destructor's restore.
        TerminationSignals signals;
        test::Latch arrived;
        std::atomic<int> seen{0};
        ASSERT_TRUE(signals.Start([&](int s) {
            seen = s;
            arrived.CountDown();
        }));
        // The signal is blocked in this thread, so it waits for the signalfd instead of taking its
        // default action.
        ASSERT_EQ(kill(getpid(), signal), 0);
        ASSERT_TRUE(arrived.Wait()) << strsignal(signal);
        EXPECT_EQ(seen.load(), signal);
        EXPECT_FALSE(signals.Start([](int) {})) << "one watch at a time";
    }
}

TEST(TerminationSignals, StopJoinsTheWatchAndTheMaskIsRestored)
{
    sigset_t before;
    pthread_sigmask(SIG_SETMASK, nullptr, &before);
    {
        TerminationSignals signals;
        ASSERT_TRUE(signals.Start([](int) {}));
        signals.Stop();
        // The second Stop finds no joinable thread and descriptors already set to -1, so it does
        // nothing.
        signals.Stop();
    }
    sigset_t after;
    pthread_sigmask(SIG_SETMASK, nullptr, &after);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        EXPECT_EQ(sigismember(&after, s), sigismember(&before, s)) << strsignal(s);
}

} // namespace
} // namespace corvane
