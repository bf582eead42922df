#pragma once

#include "platform/Clock.h"
#include "store/StoreRecords.h"
#include "vhid/HidUsbFilter.h"
#include "vhid/VHidev.h"
#include "vhid/VirtualHidHost.h"

#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>

namespace corvane {

class ConfigStore;

// The main window's side of the virtual input path: it loads the filter's key table from the
// current layer's assignment rows, answers each reported key through vhidev (a key, a media
// function, a mouse button, a shortcut), queues macros for the worker and hands other-data keys
// to the interface thread.
class VirtualHidControl {
public:
    // What the key catalogue knows; passed in so this folder needs no other feature's.
    struct KeyMaps {
        std::function<int(int)> key_code_from_virtual_key;
        std::function<int(int)> consumer_usage; // media value 232..249 -> usage, 0 for others
        std::function<int(int)> mouse_bit;      // mouse value -> report bit, -1 for others
    };
    static constexpr std::size_t TableEntries = 256;
    static constexpr Clock::Millis StepPause{10};
    static constexpr Clock::Millis MinEventPause{5};

    VirtualHidControl(VHidev& vhidev, FilterDevice& filter, ConfigStore& store, Clock& clock,
                      VirtualHidHost& host, KeyMaps maps);
    ~VirtualHidControl();

    // The driver folder's tool (vhidctl) and its setup file, used when the device is missing.
    void SetDriverTool(DriverTool* tool, std::string driver_folder);

    // Finds or installs the device and opens the filter; false after the install-error box.
    bool OpenVirtualHid();
    // Serialised: the old monitor is joined before the new one starts.
    void ApplySoftwareKeyTable(int32_t profile, int32_t fn_layer);
    // The main window's receiver of the filter's key events; never handles one for good.
    bool OnKeyEvent(uint8_t byte, uint16_t code, bool pressed);
    void PlayShortcut(int number);
    // On the worker; `stop` is polled between events, and everything is released on stopping.
    void PlayMacro(int32_t macro_id, const std::function<bool()>& stop = {});
    // Every exit path: release all, stop the monitor, clear the filter's table.
    void Shutdown();

    // The 1024-byte table for these rows (only the first 256 fit).
    static std::vector<uint8_t> BuildKeyTable(std::span<const KeyMacroRecord> rows);

    HidUsbFilter::Monitor& GetMonitor() { return m_monitor; }
    VHidev& Device() { return m_vhidev; }

private:
    bool RemoveVirtualHid();
    bool InstallVirtualHid();
    void ClearFilterTable();

    VHidev& m_vhidev;
    FilterDevice& m_filter;
    ConfigStore& m_store;
    Clock& m_clock;
    VirtualHidHost& m_host;
    const KeyMaps m_maps;
    DriverTool* m_tool = nullptr;
    std::string m_driverFolder;

    std::mutex m_applyLock;
    std::mutex m_mapLock;
    std::map<int32_t, KeyMacroRecord> m_rows; // key code -> its assignment
    HidUsbFilter::MonitorProxy<VirtualHidControl> m_proxy;
    HidUsbFilter::Monitor m_monitor;
};

} // namespace corvane
