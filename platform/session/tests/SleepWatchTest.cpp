/*
 * Checks SleepWatch against a private dbus-daemon. The spawned daemon prints its address through a
 * pipe, and the watcher starts on that address. Two clients then emit signals shaped like
 * PrepareForSleep, and only the one from the owner of logind's name, carrying false, may call the
 * handler. The test is skipped when the daemon cannot be started.
 */
#include "platform/session/SleepWatch.h"
#include "testsupport/Latch.h"

#include <gtest/gtest.h>

#include <systemd/sd-bus.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so the daemon runs with this process's environment.
extern char** environ;

namespace corvane {
namespace {

// A private message bus of its own (dbus-daemon with the session configuration), so the test
// plays logind without touching the system bus.
class PrivateBus {
public:
    PrivateBus()
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // --print-address=1 writes the address to descriptor 1, which the dup2 above points at the
        // pipe.
        const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1", nullptr};
        if (posix_spawnp(&m_pid, "dbus-daemon", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end is closed, so a daemon that exits without printing
        // gives end of file rather than a blocked read.
        close(out[1]);
        if (FILE* f = fdopen(out[0], "r")) {
            char line[512] = {};
            if (m_pid > 0 && fgets(line, sizeof line, f)) {
                m_address = line;
                // The address line ends with a newline, which would make it an invalid bus
                // address.
                while (!m_address.empty() && (m_address.back() == '\n' || m_address.back() == '\r'))
                    m_address.pop_back();
            }
            fclose(f);
        }
    }
    ~PrivateBus()
    {
        // Only a daemon that was spawned is signalled and reaped, so a failed spawn kills nothing.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }
    const std::string& Address() const { return m_address; }

    // A client of the bus, optionally owning a well-known name.
    sd_bus* Connect(const char* name = nullptr) const
    {
        sd_bus* bus = nullptr;
        // Bus-client mode performs the Hello exchange, which gives the connection a unique name so
        // it can request a well-known one.
        if (sd_bus_new(&bus) < 0 || sd_bus_set_address(bus, m_address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0
            || sd_bus_start(bus) < 0 || (name && sd_bus_request_name(bus, name, 0) < 0))
            return sd_bus_flush_close_unref(bus);
        return bus;
    }

private:
    pid_t m_pid = -1;
    std::string m_address;
};

int EmitSleep(sd_bus* bus, int sleeping, const char* member = "PrepareForSleep")
{
    const int r = sd_bus_emit_signal(bus, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", member, "b", sleeping);
    // Flushing sends the signal now instead of leaving it queued on the connection.
    sd_bus_flush(bus);
    return r;
}

TEST(SleepWatch, OnlyLogindsResumeSignalCalls)
{
    PrivateBus bus;
    if (bus.Address().empty())
        GTEST_SKIP() << "needs dbus-daemon (Debian dbus) for a private bus";
    std::atomic<int> resumes{0};
    test::Latch resumed;
    SleepWatch watch;
    ASSERT_TRUE(watch.Start(
        [&] {
            ++resumes;
            resumed.CountDown();
        },
        bus.Address()));

    sd_bus* impostor = bus.Connect();
    sd_bus* logind = bus.Connect("org.freedesktop.login1");
    ASSERT_NE(impostor, nullptr);
    ASSERT_NE(logind, nullptr);
    // Not logind, going to sleep, another member: none of them is a resume.
    ASSERT_GE(EmitSleep(impostor, 0), 0);
    ASSERT_GE(EmitSleep(logind, 1), 0);
    ASSERT_GE(EmitSleep(logind, 0, "PrepareForShutdown"), 0);
    ASSERT_GE(EmitSleep(logind, 0), 0);
    ASSERT_TRUE(resumed.Wait());
    // Stop joins the watching thread before the count is read, so no late call can change it.
    watch.Stop();
    EXPECT_EQ(resumes.load(), 1);
    sd_bus_flush_close_unref(impostor);
    sd_bus_flush_close_unref(logind);
}

TEST(SleepWatch, AnUnreachableBusFailsQuietly)
{
    SleepWatch watch;
    EXPECT_FALSE(watch.Start([] {}, "unix:path=/nonexistent/bus"));
    // Both calls use the same unreachable address; the second also passes an empty handler.
    EXPECT_FALSE(watch.Start({}, "unix:path=/nonexistent/bus"));
}

} // namespace
} // namespace corvane
