#pragma once

#include <csignal>
#include <functional>
#include <thread>

namespace corvane {

// SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C, a terminal closing) turned into a call
// on a thread of our own, so the program can leave through its exit path instead of dying
// mid-write. Construct it in main before any other thread starts: the signals are blocked in
// the constructing thread, and threads started later inherit that.
class TerminationSignals {
public:
    using Handler = std::function<void(int signal)>;

    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Each signal that arrives calls handler on the watching thread; it sleeps in between.
    [[nodiscard]] bool Start(Handler handler);
    void Stop();

private:
    void Watch();

    sigset_t m_signals{};
    sigset_t m_previous{};
    int m_signalFd = -1;
    int m_stopFd = -1;
    Handler m_handler;
    std::thread m_thread;
};

} // namespace corvane
