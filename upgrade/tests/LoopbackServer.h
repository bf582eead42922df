#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace corvane::test {

// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests only. Each path answers
// as it is told, faults included: a body shorter than its Content-Length, a stall, a huge
// announced length, no length at all. Repeated "/" in a request path count as one, as with
// ordinary file servers. Every request is recorded.
class LoopbackServer {
public:
    enum class Behaviour {
        Whole,    // status, Content-Length and the body
        Short,    // announces 1000 bytes more than the body, sends the body and closes
        Stall,    // announces the body, sends its first byte and then nothing until the server ends
        Announce, // announces `announced` bytes, sends the body and waits
        NoLength, // the body with no Content-Length, ended by closing
    };
    struct Response {
        Response() = default;
        Response(int status_, std::string body_, Behaviour behaviour_ = Behaviour::Whole, uint64_t announced_ = 0,
                 std::string location_ = {})
            : status(status_), body(std::move(body_)), behaviour(behaviour_), announced(announced_),
              location(std::move(location_))
        {
        }

        int status = 200;
        std::string body;
        Behaviour behaviour = Behaviour::Whole;
        uint64_t announced = 0;
        std::string location; // a Location header, for redirects
    };
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers; // names in lower case
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // False when no socket could be bound, which a test reports as a skip.
    bool Running() const { return m_listen >= 0; }
    // "http://127.0.0.1:PORT" followed by `path`.
    std::string Url(const std::string& path) const;

    void Serve(const std::string& path, Response response);
    void Serve(const std::string& path, std::string body) { Serve(path, Response{200, std::move(body)}); }
    std::vector<Request> Requests() const;
    std::vector<std::string> RequestedPaths() const;

private:
    void AcceptLoop();
    void Answer(int fd);
    void WaitForEnd();

    int m_listen = -1;
    uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_stopping = false;
    std::map<std::string, Response> m_routes;
    std::vector<Request> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

} // namespace corvane::test
