/*
 * Watches the system bus, or the bus at a given address, for logind's PrepareForSleep signal and
 * calls the handler when its boolean is false, on resume. Start opens the bus, adds the match and
 * an eventfd, and runs Watch on its own thread, so the handler is called there. Watch processes
 * bus messages and polls the bus fd together with the eventfd. Stop writes to the eventfd to end
 * that loop, joins the thread, then releases the slot, the bus and the fd.
 */
#include "platform/session/SleepWatch.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace corvane {

const char* SleepWatch::MatchRule()
{
    return "type='signal',sender='org.freedesktop.login1',path='/org/freedesktop/login1',"
           "interface='org.freedesktop.login1.Manager',member='PrepareForSleep'";
}

SleepWatch::~SleepWatch() { Stop(); }

bool SleepWatch::Start(Handler onResume, const std::string& address)
{
    // Returns false when already started or when no handler is given.
    if (m_thread.joinable() || !onResume)
        return false;
    int r = 0;
    if (address.empty()) {
        r = sd_bus_open_system(&m_bus);
    } else {
        // For an address, the bus is built by hand and marked as a client before it is started.
        r = sd_bus_new(&m_bus);
        if (r >= 0)
            r = sd_bus_set_address(m_bus, address.c_str());
        if (r >= 0)
            r = sd_bus_set_bus_client(m_bus, 1);
        if (r >= 0)
            r = sd_bus_start(m_bus);
    }
    if (r >= 0)
        r = sd_bus_add_match(m_bus, &m_slot, MatchRule(), &SleepWatch::OnSignal, this);
    // Created even when the bus failed, so that Stop's cleanup below covers both.
    m_stopFd = eventfd(0, EFD_CLOEXEC);
    if (r < 0 || m_stopFd < 0) {
        // The unref calls accept null and return null, so Stop also tidies a half-built start.
        Stop();
        return false;
    }
    // Set before the thread exists, so OnSignal never sees an empty handler.
    m_onResume = std::move(onResume);
    m_thread = std::thread([this] { Watch(); });
    return true;
}

void SleepWatch::Stop()
{
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const auto n = write(m_stopFd, &one, sizeof one);
        m_thread.join();
    }
    // The unref calls return null, which resets the members for another Start.
    m_slot = sd_bus_slot_unref(m_slot);
    m_bus = sd_bus_flush_close_unref(m_bus);
    if (m_stopFd >= 0)
        close(m_stopFd);
    m_stopFd = -1;
}

int SleepWatch::OnSignal(sd_bus_message* message, void* self, sd_bus_error*)
{
    int sleeping = 0;
    // True announces the coming sleep; only false, the wake-up, calls the handler.
    if (sd_bus_message_read(message, "b", &sleeping) >= 0 && !sleeping)
        static_cast<SleepWatch*>(self)->m_onResume();
    return 0;
}

void SleepWatch::Watch()
{
    for (;;) {
        int r = 0;
        // sd_bus_process returns 0 once no queued work is left, so the loop drains everything
        // before polling.
        while ((r = sd_bus_process(m_bus, nullptr)) > 0) {
        }
        if (r < 0)
            return;  // the bus went away
        uint64_t usec = UINT64_MAX;
        sd_bus_get_timeout(m_bus, &usec);
        int timeout = -1;
        if (usec != UINT64_MAX) {
            // An absolute CLOCK_MONOTONIC time; sd_bus_process above handles anything due.
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const uint64_t nowUs = static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
            // Rounded up to whole milliseconds: 1500 µs away gives (1500 + 999) / 1000 = 2 ms. The
            // result is capped at INT_MAX for poll.
            timeout = usec <= nowUs ? 0 : static_cast<int>(std::min<uint64_t>((usec - nowUs + 999) / 1000, INT_MAX));
        }
        pollfd fds[2] = {{sd_bus_get_fd(m_bus), static_cast<short>(sd_bus_get_events(m_bus)), 0}, {m_stopFd, POLLIN, 0}};
        // An interrupted poll just goes round again.
        if (poll(fds, 2, timeout) < 0 && errno != EINTR)
            return;
        // Any event on the stop fd ends the thread. The counter is never read, since the fd is
        // closed right after the join.
        if (fds[1].revents)
            return;
    }
}

} // namespace corvane
