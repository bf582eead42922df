#include "vhid/FilterSocket.h"

#include "driver/vhidcore/VhidProtocol.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvane {

FilterSocket::FilterSocket(std::string path) : m_path(std::move(path))
{
    m_cancelFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

std::unique_ptr<FilterSocket> FilterSocket::Adopt(int fd)
{
    auto socket = std::make_unique<FilterSocket>(std::string());
    socket->m_fd = fd;
    return socket;
}

FilterSocket::~FilterSocket()
{
    Close();
    if (m_cancelFd >= 0)
        ::close(m_cancelFd);
}

bool FilterSocket::Open()
{
    if (IsOpen())
        return true;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (m_path.empty() || m_path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, m_path.c_str(), m_path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    // The daemon answers a greeting only when it admits us (one client, with a seat session).
    std::vector<uint8_t> hello;
    if (Control(vhid::Code::Hello, {}, &hello) != 1) {
        Close();
        return false;
    }
    return true;
}

void FilterSocket::Close()
{
    std::lock_guard guard(m_callLock);
    Drop();
}

void FilterSocket::Drop()
{
    if (const int fd = m_fd.exchange(-1); fd >= 0)
        ::close(fd);
}

void FilterSocket::Cancel()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_cancelFd, &one, sizeof one);
}

void FilterSocket::ResetCancel()
{
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(m_cancelFd, &count, sizeof count);
}

bool FilterSocket::SendFrame(const std::vector<uint8_t>& frame)
{
    const ssize_t sent = ::send(m_fd.load(), frame.data(), frame.size(), MSG_NOSIGNAL);
    if (sent == static_cast<ssize_t>(frame.size()))
        return true;
    Drop(); // the daemon is gone; Open connects anew
    return false;
}

FilterSocket::Read FilterSocket::AwaitAnswer(uint32_t seq, bool cancellable, std::vector<uint8_t>& frame)
{
    for (;;) {
        pollfd fds[2] = {{m_fd.load(), POLLIN, 0}, {m_cancelFd, POLLIN, 0}};
        const int ready = ::poll(fds, cancellable ? 2 : 1, cancellable ? -1 : static_cast<int>(AnswerTimeout.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return Read::Failed;
        if (fds[0].revents & POLLIN) {
            frame.resize(vhid::MaxFrame + 1);
            const ssize_t n = ::recv(fds[0].fd, frame.data(), frame.size(), 0);
            if (n <= 0) {
                Drop();
                return Read::Failed;
            }
            frame.resize(static_cast<std::size_t>(n));
            vhid::Response r;
            if (vhid::DecodeResponse(frame, r) != vhid::DecodeError::None)
                continue;
            if (r.seq == seq)
                return Read::Answer;
            if (r.seq == 0 && r.status < 0)
                return Read::Failed; // the daemon turned us away
            continue;                // the late answer of an earlier, withdrawn call
        }
        if (fds[0].revents & (POLLHUP | POLLERR)) {
            Drop();
            return Read::Failed;
        }
        if (cancellable && (fds[1].revents & POLLIN))
            return Read::Cancelled;
    }
}

int FilterSocket::Control(uint32_t code, std::span<const uint8_t> in, std::vector<uint8_t>* out)
{
    std::lock_guard guard(m_callLock);
    if (m_fd.load() < 0 || in.size() > vhid::MaxPayload)
        return 0;
    if (++m_seq == 0)
        ++m_seq;
    const uint32_t seq = m_seq;
    vhid::Request req{seq, code, out ? static_cast<uint32_t>(vhid::MaxPayload) : 0, {in.begin(), in.end()}};
    if (!SendFrame(vhid::EncodeRequest(req)))
        return 0;
    std::vector<uint8_t> frame;
    switch (AwaitAnswer(seq, code == vhid::Code::WaitEvent, frame)) {
    case Read::Answer: {
        vhid::Response r;
        (void)vhid::DecodeResponse(frame, r);
        if (r.status != 0 || (r.flags & vhid::FlagCompletedAtOnce))
            return 0;
        if (out)
            *out = std::move(r.out);
        return 1;
    }
    case Read::Cancelled: {
        if (++m_seq == 0)
            ++m_seq;
        const uint32_t cancelSeq = m_seq;
        const uint8_t target[4] = {static_cast<uint8_t>(seq), static_cast<uint8_t>(seq >> 8),
                                   static_cast<uint8_t>(seq >> 16), static_cast<uint8_t>(seq >> 24)};
        // The daemon answers the withdrawn wait before it acknowledges, so draining up to the
        // acknowledgement also takes that answer off the socket.
        if (SendFrame(vhid::EncodeRequest({cancelSeq, vhid::Code::Cancel, 0, {target, target + 4}})))
            (void)AwaitAnswer(cancelSeq, false, frame);
        return 0;
    }
    case Read::Failed:
        break;
    }
    return 0;
}

} // namespace corvane
