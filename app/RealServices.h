/*
 * Supplies the real machine's services: every getter hands out a member that lives as long as this
 * object, the clock, bus, filter, tool and HTTP client by reference. HidNodes always returns a
 * default ClosedHidNodes, so on this implementation the closed-keyboard notice can always run.
 */
#pragma once

#include "app/ProgramServices.h"
#include "platform/SystemClock.h"
#include "platform/hid/HidApiTransport.h"
#include "platform/hid/HotplugMonitor.h"
#include "upgrade/CurlHttpClient.h"
#include "vhid/FilterSocket.h"
#include "vhid/VhidctlTool.h"

namespace corvane {

// The machine itself: hidraw through hidapi, the driver pair's daemon, udev hot-plug, the
// update server over HTTP.
class RealServices : public ProgramServices {
public:
    explicit RealServices(const std::filesystem::path& programDir);

    Clock& GetClock() override { return m_clock; }
    HidTransport& Bus() override { return m_bus; }
    FilterDevice& Filter() override { return m_filter; }
    DriverTool* Tool() override { return &m_tool; }
    std::string DriverFolder() override { return m_driverFolder; }
    HttpClient& Http() override { return m_http; }
    bool StartHotplug(DeviceChangeSink& sink) override { return m_hotplug.Start(sink); }
    void StopServices() override;
    std::optional<ClosedHidNodes> HidNodes() override { return ClosedHidNodes(); }

private:
    SystemClock m_clock;
    HidApiTransport m_bus;
    FilterSocket m_filter;
    // Declared before m_tool, so it is built first and the tool's constructor receives the
    // finished folder path; members initialise in declaration order, not initialiser order.
    std::string m_driverFolder;
    VhidctlTool m_tool;
    CurlHttpClient m_http;
    HotplugMonitor m_hotplug;
};

} // namespace corvane
