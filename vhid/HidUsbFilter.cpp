#include "vhid/HidUsbFilter.h"

#include "driver/vhidcore/VhidProtocol.h"

#include <algorithm>

namespace corvane::HidUsbFilter {

Monitor::Monitor(FilterDevice& device, Clock& clock) : m_device(device), m_clock(clock) {}

Monitor::~Monitor() { Stop(); }

void Monitor::RegisterMonitorProxy(IMonitorProxy* proxy)
{
    std::lock_guard guard(m_lock);
    if (std::find(m_proxies.begin(), m_proxies.end(), proxy) == m_proxies.end())
        m_proxies.push_back(proxy);
}

void Monitor::Start()
{
    Stop();
    // The cancel stays raised from the last Stop until here, so a thread stopped before it
    // reached its wait does not wait forever.
    m_device.ResetCancel();
    const uint64_t identity = ++m_lastIdentity;
    m_identity = identity;
    m_thread = std::thread([this, identity] { Run(identity); });
}

void Monitor::Stop()
{
    m_identity = 0;
    m_device.Cancel();
    if (m_thread.joinable())
        m_thread.join();
}

void Monitor::Run(uint64_t identity)
{
    std::vector<uint8_t> event;
    while (m_identity.load() == identity) {
        bool anyone = false;
        {
            std::lock_guard guard(m_lock);
            anyone = !m_proxies.empty();
        }
        if (anyone && m_device.Control(vhid::Code::WaitEvent, {}, &event) == 1 && event.size() == 4) {
            const auto code = static_cast<uint16_t>(event[0] | event[1] << 8);
            std::lock_guard guard(m_lock);
            for (IMonitorProxy* proxy : m_proxies)
                if (proxy->OnKeyEvent(event[2], code, (event[3] & 1) != 0))
                    break;
            continue;
        }
        if (m_identity.load() == identity)
            m_clock.Sleep(RetryPause);
    }
}

} // namespace corvane::HidUsbFilter
