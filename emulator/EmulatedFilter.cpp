/*
 * Runs the daemon's FilterSession on a background thread that serves one end of a socket pair; the
 * other end goes to the program as its daemon connection. Serve decodes and logs each frame, lets
 * the session answer, and applies the resulting action. Inject acts as the grabbed keyboard and
 * asks the same session for a verdict. Both paths and all readers hold m_lock, and each change
 * notifies m_changed for WaitUntilIdle.
 */
#include "emulator/EmulatedFilter.h"

#include "driver/vhidcore/VhidProtocol.h"
#include "emulator/EmulatedVHidev.h"

#include <sys/socket.h>
#include <unistd.h>

namespace corvane {

EmulatedFilter::EmulatedFilter(EmulatedVHidev* device) : m_device(device)
{
    int fds[2];
    // If socketpair fails, both descriptors stay -1 and no thread is started; TakeClientFd then
    // returns -1.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) == 0) {
        m_serverFd = fds[0];
        m_clientFd = fds[1];
        m_thread = std::thread([this] { Serve(); });
    }
}

EmulatedFilter::~EmulatedFilter()
{
    // shutdown makes the recv blocked in Serve return 0, so the thread ends and join can finish.
    if (m_serverFd >= 0)
        ::shutdown(m_serverFd, SHUT_RDWR);
    if (m_thread.joinable())
        m_thread.join();
    if (m_serverFd >= 0)
        ::close(m_serverFd);
    if (m_clientFd >= 0)
        ::close(m_clientFd);
}

int EmulatedFilter::TakeClientFd()
{
    const int fd = m_clientFd;
    m_clientFd = -1;
    return fd;
}

void EmulatedFilter::SendAll(const std::vector<vhid::FilterSession::Frame>& frames)
{
    for (const auto& frame : frames)
        (void)::send(m_serverFd, frame.data(), frame.size(), MSG_NOSIGNAL);
}

void EmulatedFilter::Act(vhid::FilterSession::Action action)
{
    using Action = vhid::FilterSession::Action;
    switch (action) {
    case Action::Grab: m_grabbed = true; break;
    case Action::Ungrab:
        // The session hears that keys are released only when the keyboard really was grabbed, so a
        // repeated ungrab does not tell it again.
        if (m_grabbed) {
            m_grabbed = false;
            m_session.KeysReleased();
        }
        break;
    case Action::CreateDevice:
        if (m_device)
            m_device->SetPresent(true);
        break;
    case Action::RemoveDevice:
        if (m_device)
            m_device->SetPresent(false);
        break;
    case Action::None: break;
    }
}

void EmulatedFilter::Serve()
{
    // The buffer is one byte larger than MaxFrame, so an oversized frame arrives as MaxFrame + 1
    // bytes instead of passing as exactly MaxFrame.
    std::vector<uint8_t> frame(vhid::MaxFrame + 1);
    for (;;) {
        const ssize_t n = ::recv(m_serverFd, frame.data(), frame.size(), 0);
        std::lock_guard guard(m_lock);
        if (n <= 0) {
            // The client went away: its table goes with it.
            m_session.Reset();
            Act(vhid::FilterSession::Action::Ungrab);
            m_gone = true;
            m_changed.notify_all();
            return;
        }
        const std::span<const uint8_t> bytes(frame.data(), static_cast<std::size_t>(n));
        vhid::Request req;
        // Cancel and Hello are left out of the call log, but every frame, decodable or not, still
        // goes to the session.
        if (vhid::DecodeRequest(bytes, req) == vhid::DecodeError::None && req.code != vhid::Code::Cancel
            && req.code != vhid::Code::Hello)
            m_calls.push_back({req.code, req.in});
        const auto outcome = m_session.OnFrame(bytes);
        Act(outcome.action);
        SendAll(outcome.replies);
        m_changed.notify_all();
        if (outcome.drop_client)
            ::shutdown(m_serverFd, SHUT_RDWR);
    }
}

vhid::KeyFilter::Verdict EmulatedFilter::Inject(uint16_t usage, int value)
{
    std::lock_guard guard(m_lock);
    if (!m_grabbed) {
        m_forwarded.push_back({usage, value}); // not grabbed: the keyboard itself delivers it
        return vhid::KeyFilter::Verdict::Forward;
    }
    const auto outcome = m_session.OnKey(usage, value);
    if (outcome.verdict == vhid::KeyFilter::Verdict::Forward)
        m_forwarded.push_back({usage, value});
    SendAll(outcome.replies);
    m_changed.notify_all();
    return outcome.verdict;
}

bool EmulatedFilter::WaitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, timeout, [&] {
        return m_gone || (m_session.WaitPending() && m_session.Queue().Size() == 0);
    });
}

std::vector<EmulatedFilter::Call> EmulatedFilter::Calls() const
{
    std::lock_guard guard(m_lock);
    return m_calls;
}

std::vector<EmulatedFilter::Key> EmulatedFilter::Forwarded() const
{
    std::lock_guard guard(m_lock);
    return m_forwarded;
}

bool EmulatedFilter::Grabbed() const
{
    std::lock_guard guard(m_lock);
    return m_grabbed;
}

bool EmulatedFilter::ClientGone() const
{
    std::lock_guard guard(m_lock);
    return m_gone;
}

} // namespace corvane
