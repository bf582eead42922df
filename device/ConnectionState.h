#pragma once

#include "tarnui/platform/CString.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace corvane {

class ConnectionPageView;
class DeviceListView;
class KeyboardDevice;
class TaskSink;
struct DeviceRecord;

// Whether the keyboard is there and over which link: the rescan behind tasks 1, 2 and 3, the
// page set-up that follows it, and the hot-plug notifications that queue those tasks.
class ConnectionState {
public:
    static constexpr int ProductDeviceType = 201;

    // `commandType` is the model whose interfaces take commands once a keyboard is found: the
    // product's own, unless a tool is told otherwise.
    ConnectionState(KeyboardDevice& device, std::vector<DeviceRecord>& modes, DeviceListView& list,
                    ConnectionPageView& page, TaskSink& tasks, int commandType = ProductDeviceType);

    // Commands then go to the model a rescan found when the one in use is not among them; the
    // switch (the program loads that model's layout) runs before the pages are set up, with no
    // device held. Without it the command type stays the one given at construction.
    void FollowConnectedModel(std::function<void(int device_type)> switch_to);
    int CommandType() const { return m_commandType; }

    // Task 1: runs once per process; `afterFirst` starts what waits for the first connection.
    void FirstConnection(const std::function<void()>& afterFirst);
    // Tasks 2 and 3.
    void RescanAndSetUp();
    void Rescan();
    void PageSetUp();
    // Only DeviceChangeSink's arrival and removal are acted on; paths are matched upper-cased.
    void OnDeviceChange(unsigned event, const tarn::CString& interface_path);

    bool Present() const { return m_present; }
    bool Connected() const { return m_connected; }
    int ConnectionMode() const { return m_connectionMode; }

private:
    // The device side of a rescan; answers the device types of the matched modes.
    std::vector<int> ScanDevice();
    void SelectCommandInterface();
    // The model to switch to when the rescan found others than the one taking commands; else 0.
    int ModelToFollow(const std::vector<int>& matched) const;
    void ShowScan(const std::vector<int>& matched);
    void ShowPages();

    KeyboardDevice& m_device;
    std::vector<DeviceRecord>& m_modes;
    DeviceListView& m_list;
    ConnectionPageView& m_page;
    TaskSink& m_tasks;
    std::atomic<int> m_commandType;
    std::function<void(int)> m_switchModel;
    std::atomic<bool> m_present = false;
    std::atomic<bool> m_connected = false;
    std::atomic<int> m_connectionMode = -1;
    std::atomic<bool> m_firstDone = false;
    // The modes' connected flags: set by a rescan on the worker, cleared by a removal
    // notification on the window's thread.
    std::mutex m_flagsLock;
};

} // namespace corvane
