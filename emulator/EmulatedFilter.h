#pragma once

#include "driver/vhidcore/FilterSession.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane {

class EmulatedVHidev;

// The driver pair's filter, served on one end of a socket pair by the daemon's own session
// logic. Keys injected here stand for a grabbed physical keyboard; what the filter lets through
// is kept as the pass-through clone's output.
class EmulatedFilter {
public:
    struct Call {
        uint32_t code = 0;
        std::vector<uint8_t> in;
    };
    struct Key {
        uint16_t usage = 0;
        int value = 0;
        bool operator==(const Key&) const = default;
    };

    // `device` answers the create and remove codes (vhidctl install / remove) when given.
    explicit EmulatedFilter(EmulatedVHidev* device = nullptr);
    ~EmulatedFilter();
    EmulatedFilter(const EmulatedFilter&) = delete;
    EmulatedFilter& operator=(const EmulatedFilter&) = delete;

    // The program's end of the pair; the caller owns it. Once only.
    int TakeClientFd();

    vhid::KeyFilter::Verdict Inject(uint16_t usage, int value);
    // Until the client is waiting again with nothing queued (every reported key handled), or
    // it went away; false on time-out.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);

    std::vector<Call> Calls() const;
    std::vector<Key> Forwarded() const;
    bool Grabbed() const;
    bool ClientGone() const;

private:
    void Serve();
    void SendAll(const std::vector<vhid::FilterSession::Frame>& frames);
    void Act(vhid::FilterSession::Action action);

    EmulatedVHidev* m_device;
    int m_serverFd = -1;
    int m_clientFd = -1;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    vhid::FilterSession m_session;
    std::vector<Call> m_calls;
    std::vector<Key> m_forwarded;
    bool m_grabbed = false;
    bool m_gone = false;
    std::thread m_thread;
};

} // namespace corvane
