/*
 * Serves scripted HTTP answers on a loopback port for tests. The constructor binds an ephemeral
 * port and starts an accept thread; each connection gets its own thread that reads the head,
 * records the request, finds the route and writes the answer, faults included. Routes, requests
 * and the stop flag share one mutex, and stalled answers wait on a condition variable until the
 * destructor sets the flag.
 */
#include "upgrade/tests/LoopbackServer.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane::test {

namespace {

// Keeps only the first slash of any run, so "/up///x" and "/up/x" find the same route.
std::string CollapseSlashes(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out += c;
    }
    return out;
}

void SendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE; on any
        // error the rest is dropped silently.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
}

// Reads up to the blank line that ends the request head; empty when the peer went away.
std::string ReadHead(int fd)
{
    std::string head;
    char buffer[1024];
    // Stops at 16384 bytes even without the blank line, so a peer cannot grow the head without
    // end; what was read is parsed as it is.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        head.append(buffer, static_cast<size_t>(n));
    }
    return head;
}

LoopbackServer::Request ParseHead(const std::string& head)
{
    LoopbackServer::Request request;
    size_t line_end = head.find("\r\n");
    const std::string first = head.substr(0, line_end);
    const size_t space1 = first.find(' ');
    const size_t space2 = first.find(' ', space1 + 1);
    request.method = first.substr(0, space1);
    request.path = first.substr(space1 + 1, space2 - space1 - 1);
    // Walks each line after the request line; the final blank line has no colon and is skipped,
    // and the loop ends when no further CRLF follows. A repeated header name keeps the last value.
    while (line_end != std::string::npos) {
        const size_t start = line_end + 2;
        line_end = head.find("\r\n", start);
        const std::string line = head.substr(start, line_end - start);
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t value = colon + 1;
        while (value < line.size() && line[value] == ' ')
            ++value;
        request.headers[name] = line.substr(value);
    }
    return request;
}

} // namespace

LoopbackServer::LoopbackServer()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reports.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    m_listen = fd;
    m_port = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_ended.notify_all();
    // The flag is set under the mutex and waiters are woken before the shutdown, so stalled
    // answers return and a connection accepted meanwhile is closed unanswered; the shutdown makes
    // accept4 fail and ends the loop.
    if (m_listen >= 0) {
        ::shutdown(m_listen, SHUT_RDWR);
        m_acceptor.join();
        ::close(m_listen);
    }
    for (std::thread& t : m_connections)
        t.join();
}

std::string LoopbackServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackServer::Serve(const std::string& path, Response response)
{
    std::lock_guard lock(m_mutex);
    m_routes[CollapseSlashes(path)] = std::move(response);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<std::string> LoopbackServer::RequestedPaths() const
{
    std::vector<std::string> paths;
    for (const Request& r : Requests())
        paths.push_back(r.path);
    return paths;
}

void LoopbackServer::AcceptLoop()
{
    while (true) {
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // shut down
        }
        // m_stopping is read under the lock the destructor sets it with, so once it is set no new
        // connection thread is started.
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            ::close(fd);
            return;
        }
        m_connections.emplace_back([this, fd] {
            Answer(fd);
            ::close(fd);
        });
    }
}

void LoopbackServer::WaitForEnd()
{
    std::unique_lock lock(m_mutex);
    m_ended.wait(lock, [this] { return m_stopping; });
}

void LoopbackServer::Answer(int fd)
{
    const std::string head = ReadHead(fd);
    if (head.empty())
        return;
    Request request = ParseHead(head);
    Response response{404, "Not Found"};
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        // The route is copied under the lock, so Serve may replace it while this answer is being
        // written.
        const auto found = m_routes.find(CollapseSlashes(request.path));
        if (found != m_routes.end())
            response = found->second;
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " Answer\r\nConnection: close\r\n";
    if (!response.location.empty())
        out += "Location: " + response.location + "\r\n";
    // Short announces the body plus 1000, so a 5000-byte body is announced as 6000 before the
    // connection closes; Announce replaces the length with `announced`.
    uint64_t length = response.body.size();
    if (response.behaviour == Behaviour::Short)
        length += 1000;
    if (response.behaviour == Behaviour::Announce)
        length = response.announced;
    if (response.behaviour != Behaviour::NoLength)
        out += "Content-Length: " + std::to_string(length) + "\r\n";
    out += "\r\n";
    // Returning only after WaitForEnd keeps the socket open, so the client sees no end of stream
    // and must time out or cancel.
    if (response.behaviour == Behaviour::Stall) {
        SendAll(fd, out + response.body.substr(0, 1));
        WaitForEnd();
        return;
    }
    SendAll(fd, out + response.body);
    if (response.behaviour == Behaviour::Announce)
        WaitForEnd();
}

} // namespace corvane::test
