#pragma once

#include "app/ProgramServices.h"
#include "emulator/EmulatedFilter.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/EmulatedVHidev.h"
#include "emulator/EmulatorLinks.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace corvane {

class FilterSocket;

// The program's machine in the demo: an emulated keyboard on an emulated bus beside the driver
// pair's emulated virtual device and filter. Nothing needs privileges, and the update server
// is never asked: the demo must not download and start an installer.
class DemoServices : public ProgramServices {
public:
    // Takes the system clock, or the given one (tests on virtual time).
    explicit DemoServices(Clock* clock = nullptr);
    ~DemoServices() override;

    // Plugs in the keyboard `links` names; false with a one-line reason.
    bool Plug(const std::filesystem::path& programDir, const EmulatorLinks& links, std::string& error);
    // Tests drive the worker's passes themselves.
    void SetThreadedWorker(bool threaded) { m_threaded = threaded; }
    // Tests record the programs and addresses keys would open (null: the desktop's launcher).
    void SetLauncher(const ProcessLauncher* launcher) { m_launcher = launcher; }
    // Tests script the sound and the screen; the demo itself hears and sees the machine's.
    void SetLiveSources(LiveSources sources) { m_liveSources = std::move(sources); }

    Clock& GetClock() override { return *m_clock; }
    HidTransport& Bus() override { return m_bus; }
    FilterDevice& Filter() override;
    DriverTool* Tool() override { return nullptr; }
    std::string DriverFolder() override { return {}; }
    HttpClient& Http() override;
    bool StartHotplug(DeviceChangeSink& sink) override;
    void StopServices() override;
    bool ThreadedWorker() const override { return m_threaded; }
    const ProcessLauncher& Launcher() override { return m_launcher ? *m_launcher : ProgramServices::Launcher(); }
    // The emulator has no device nodes; tests hand in a made-up sysfs and open check.
    void SetHidNodes(ClosedHidNodes nodes) { m_hidNodes = std::move(nodes); }
    std::optional<ClosedHidNodes> HidNodes() override { return m_hidNodes; }
    LiveSources LightingSources() override { return std::move(m_liveSources); }

    // Plugs or pulls one link of the first emulated keyboard that has it, and reports each of
    // its interfaces to the hot-plug sink as the system would; false when no keyboard has it.
    bool SetLinkPlugged(int mode, bool plugged);

    EmulatedHidBus& EmulatedBus() { return m_bus; }
    EmulatedVHidev& VirtualDevice() { return m_vhidev; }
    EmulatedFilter& EmulatedDriverFilter() { return m_filter; }

private:
    std::unique_ptr<Clock> m_ownClock;
    Clock* m_clock;
    EmulatedHidBus m_bus;
    EmulatedVHidev m_vhidev;
    EmulatedFilter m_filter{&m_vhidev};
    std::unique_ptr<FilterSocket> m_socket;
    std::unique_ptr<HttpClient> m_http;
    bool m_threaded = true;
    std::mutex m_hotplugLock;
    DeviceChangeSink* m_hotplug = nullptr;
    const ProcessLauncher* m_launcher = nullptr;
    std::optional<ClosedHidNodes> m_hidNodes;
    LiveSources m_liveSources;
};

} // namespace corvane
