#pragma once

#include "platform/Clock.h"
#include "vhid/FilterDevice.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane::HidUsbFilter {

// A receiver of the filter's key events; answers true when it handled the event, which keeps
// it from the receivers after it.
class IMonitorProxy {
public:
    virtual ~IMonitorProxy() = default;
    virtual bool OnKeyEvent(uint8_t byte, uint16_t code, bool pressed) = 0;
};

// Forwards to a member function of its owner.
template <typename Owner>
class MonitorProxy : public IMonitorProxy {
public:
    using Handler = bool (Owner::*)(uint8_t, uint16_t, bool);
    MonitorProxy(Owner& owner, Handler handler) : m_owner(owner), m_handler(handler) {}
    bool OnKeyEvent(uint8_t byte, uint16_t code, bool pressed) override { return (m_owner.*m_handler)(byte, code, pressed); }

private:
    Owner& m_owner;
    Handler m_handler;
};

// The thread that waits on the filter for key events and offers each to the receivers in
// order, under the lock. Start and Stop are called from one thread at a time (the key table's
// reload is serialised); Stop joins, so an old thread never outlives the table it served.
class Monitor {
public:
    static constexpr Clock::Millis RetryPause{10};

    Monitor(FilterDevice& device, Clock& clock);
    ~Monitor();
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    // Adds a receiver once; a second registration of the same one is ignored.
    void RegisterMonitorProxy(IMonitorProxy* proxy);
    void Start();
    // Clears the identity, cancels the pending wait and joins the thread.
    void Stop();
    bool Running() const { return m_thread.joinable(); }

    FilterDevice& Device() { return m_device; }

private:
    void Run(uint64_t identity);

    FilterDevice& m_device;
    Clock& m_clock;
    std::mutex m_lock;
    std::vector<IMonitorProxy*> m_proxies;
    std::thread m_thread;
    std::atomic<uint64_t> m_identity{0};
    uint64_t m_lastIdentity = 0;
};

} // namespace corvane::HidUsbFilter
