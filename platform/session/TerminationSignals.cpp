/*
 * Turns SIGTERM, SIGINT and SIGHUP into handler calls on a watcher thread. The constructor blocks
 * the signals in the calling thread. Start opens a signalfd for them and an eventfd whose only job
 * is to wake the watcher, and Watch polls both until the eventfd fires. Stop writes the eventfd,
 * joins the thread and closes both descriptors, so it can be called more than once.
 */
#include "platform/session/TerminationSignals.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace corvane {

TerminationSignals::TerminationSignals()
{
    sigemptyset(&m_signals);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&m_signals, s);
    // Blocking keeps the signals' default action from ending the process, and leaves them pending
    // for the signalfd to read.
    pthread_sigmask(SIG_BLOCK, &m_signals, &m_previous);
}

TerminationSignals::~TerminationSignals()
{
    Stop();
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

bool TerminationSignals::Start(Handler handler)
{
    if (m_thread.joinable() || !handler)
        return false;
    m_signalFd = signalfd(-1, &m_signals, SFD_CLOEXEC | SFD_NONBLOCK);
    m_stopFd = eventfd(0, EFD_CLOEXEC);
    // Either descriptor failing closes whichever one did open, so a failed Start leaves nothing
    // behind.
    if (m_signalFd < 0 || m_stopFd < 0) {
        Stop();
        return false;
    }
    m_handler = std::move(handler);
    m_thread = std::thread([this] { Watch(); });
    return true;
}

void TerminationSignals::Stop()
{
    if (m_thread.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] const auto n = write(m_stopFd, &one, sizeof one);
        m_thread.join();
    }
    for (int* fd : {&m_signalFd, &m_stopFd}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

void TerminationSignals::Watch()
{
    pollfd fds[2] = {{m_signalFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents)
            return;
        signalfd_siginfo info{};
        // The signalfd is non-blocking, so this loop drains every queued signal and ends when no
        // whole record is left, instead of hanging.
        while (read(m_signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
            m_handler(static_cast<int>(info.ssi_signo));
    }
}

} // namespace corvane
