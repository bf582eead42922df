#pragma once

#include "app/LiveSources.h"
#include "keys/ProcessLauncher.h"
#include "platform/Clock.h"
#include "platform/hid/ClosedHidNodes.h"

#include <memory>
#include <optional>
#include <string>

namespace corvane {

class DeviceChangeSink;
class DriverTool;
class FilterDevice;
class HidTransport;
class HttpClient;

// What the program takes from the machine, so the same program runs on the real keyboard and
// driver pair (corvane) or on the emulated ones (corvane-demo, headless tests).
class ProgramServices {
public:
    virtual ~ProgramServices() = default;
    virtual Clock& GetClock() = 0;
    // The HID bus: the keyboards and the virtual input device.
    virtual HidTransport& Bus() = 0;
    virtual FilterDevice& Filter() = 0;
    // The driver pair's console tool; null where the pair cannot be installed from here.
    virtual DriverTool* Tool() = 0;
    virtual std::string DriverFolder() = 0;
    virtual HttpClient& Http() = 0;
    // Hot-plug notifications go to `sink` until StopServices; false when none can be had.
    virtual bool StartHotplug(DeviceChangeSink& sink) = 0;
    // The program is ending: hot-plug stops and an HTTP transfer under way is cancelled.
    virtual void StopServices() = 0;
    // Where a keyboard plugged in but closed to this user shows; none where no real nodes exist.
    virtual std::optional<ClosedHidNodes> HidNodes() { return std::nullopt; }
    // False runs no worker thread: the caller drives its passes (tests on virtual time).
    virtual bool ThreadedWorker() const { return true; }
    // Starts programs and opens addresses for the keys that do so.
    virtual const ProcessLauncher& Launcher()
    {
        static const ProcessLauncher launcher;
        return launcher;
    }
    // The live lighting's sound and screen, taken once by the main window.
    virtual LiveSources LightingSources() { return {}; }
};

} // namespace corvane
