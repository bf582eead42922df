/*
 * Tracks whether the keyboard is present and connected. A rescan holds the device while it matches
 * each known mode against the device's interfaces, marks matched modes connected and picks a model
 * to follow when needed; the model switch and view updates run after the hold is released. Page
 * set-up shows or hides tabs, sidebar and headers from presence, the link mode and the connection,
 * then queues firmware and page loading. Hot-plug notifications match interface paths against each
 * mode's interface string and queue arrival or removal checks, with a mutex guarding the connected
 * flags between threads.
 */
#include "device/ConnectionState.h"

#include "catalogue/DeviceRecord.h"
#include "device/ConnectionViews.h"
#include "device/KeyboardDevice.h"
#include "device/LinkMode.h"
#include "platform/hid/DeviceChangeSink.h"

#include <algorithm>

namespace corvane {

namespace {

// Bluetooth LE keyboards list their HID-over-GATT service; those notifications are not ours.
constexpr const wchar_t* GattHidService = L"00001812-0000-1000-8000-00805F9B34FB";

} // namespace

ConnectionState::ConnectionState(KeyboardDevice& device, std::vector<DeviceRecord>& modes, DeviceListView& list,
                                 ConnectionPageView& page, TaskSink& tasks, int commandType)
    : m_device(device), m_modes(modes), m_list(list), m_page(page), m_tasks(tasks), m_commandType(commandType)
{
}

void ConnectionState::FirstConnection(const std::function<void()>& afterFirst)
{
    // exchange answers the previous value, so only the first caller goes on, even when two threads
    // race.
    if (m_firstDone.exchange(true))
        return;
    RescanAndSetUp();
    if (afterFirst)
        afterFirst();
}

void ConnectionState::FollowConnectedModel(std::function<void(int)> switch_to)
{
    m_switchModel = std::move(switch_to);
}

void ConnectionState::RescanAndSetUp()
{
    // Other threads' primitives wait until the interfaces and the connection mode are settled,
    // but no view is called with the device held: a view may wait for the thread that waits
    // for the device.
    std::vector<int> matched;
    // 0 means keep the current command type.
    int follow = 0;
    {
        auto hold = m_device.Hold();
        matched = ScanDevice();
        follow = ModelToFollow(matched);
        if (follow == 0)
            SelectCommandInterface();
    }
    // The command type changes only after the switch returns; the interface for the new type is
    // then selected under a fresh hold.
    if (follow != 0) {
        // The model's layout first: the pages set up below are its pages.
        m_switchModel(follow);
        m_commandType = follow;
        auto hold = m_device.Hold();
        SelectCommandInterface();
    }
    ShowScan(matched);
    ShowPages();
}

void ConnectionState::Rescan()
{
    ShowScan(ScanDevice());
}

void ConnectionState::PageSetUp()
{
    SelectCommandInterface();
    ShowPages();
}

std::vector<int> ConnectionState::ScanDevice()
{
    auto hold = m_device.Hold();
    // Cleared first, so a scan that matches nothing leaves it false.
    m_connected = false;
    m_device.Rescan(0);
    std::vector<KeyboardDevice::Interface> found;
    m_device.ListInterfaces(found);
    std::vector<int> matched;
    for (DeviceRecord& mode : m_modes) {
        // Several modes can match, each adding its device type, so one type may appear more than
        // once in the answer.
        if (m_device.FindInterface(mode.vid, mode.pid, mode.name, mode.mode) >= 0) {
            m_connected = true;
            std::lock_guard flags(m_flagsLock);
            // A match sets the flag and a miss leaves it as it was; in this file only a removal
            // notification clears it.
            mode.connected = 1;
            matched.push_back(mode.device_type);
        }
    }
    // Present means any interface was listed, matched or not, so a keyboard can be present yet not
    // connected.
    m_present = !found.empty();
    return matched;
}

int ConnectionState::ModelToFollow(const std::vector<int>& matched) const
{
    const int current = m_commandType;
    // No switch callback, no match, or the current type among the matches all keep the current
    // type. For example, with current 201, matches {202, 201} give 0, while {202, 205} give 202.
    if (!m_switchModel || matched.empty() || std::find(matched.begin(), matched.end(), current) != matched.end())
        return 0;
    return matched.front();
}

void ConnectionState::SelectCommandInterface()
{
    // With no device nothing is selected, and the connection mode keeps its last value, -1 before
    // the first selection.
    if (!m_present)
        return;
    auto hold = m_device.Hold();
    m_device.SelectDeviceType(m_commandType);
    m_connectionMode = m_device.GetConnectionMode();
}

void ConnectionState::ShowScan(const std::vector<int>& matched)
{
    // Reset first, so types no longer found lose their state.
    m_list.ResetAllState();
    for (int device_type : matched)
        m_list.SetDeviceState(device_type, 1);
}

void ConnectionState::ShowPages()
{
    m_page.ClosePopups();
    if (!m_present) {
        m_page.ShowConnectionText(false);
        m_page.SelectTab(0);
        m_page.ShowSidebar(false);
        m_page.ShowTabBar(false);
        m_page.ClearPageHeader();
        return;
    }
    m_page.ShowConnectionText(true);
    m_page.RefreshPageSet();
    const int mode = m_connectionMode;
    // Wireless with no matched mode is hidden like an absent keyboard, but only after the page set
    // was refreshed.
    if (IsWireless(mode) && !m_connected) {
        m_page.ShowConnectionText(false);
        m_page.SelectTab(0);
        m_page.ShowTabBar(false);
        m_page.ShowSidebar(false);
        m_page.ClearPageHeader();
        return;
    }
    m_page.ShowTabBar(true);
    m_page.ShowSidebar(true);
    m_page.ShowPageAreas(true);
    m_page.ShowKeyPageHeader();
    m_page.SelectTab(1);
    m_page.RepaintSidebarAndTabBar();
    m_tasks.QueueFirmwareCheck();
    m_tasks.QueueLoadPages();
}

void ConnectionState::OnDeviceChange(unsigned event, const tarn::CString& interface_path)
{
    // Other event codes are ignored.
    if (event != DeviceChangeSink::Arrival && event != DeviceChangeSink::RemoveComplete)
        return;
    tarn::CString name = interface_path;
    name.MakeUpper();
    const bool gatt = name.Find(GattHidService) >= 0;
    std::lock_guard flags(m_flagsLock);
    for (DeviceRecord& mode : m_modes) {
        if (event == DeviceChangeSink::RemoveComplete && mode.connected != 1)
            continue;
        // A GATT path ends the handling at the first mode that passes the removal filter, so it
        // never queues a task.
        if (gatt)
            return;
        // Substring match on the upper-cased path; the first matching mode handles the event and
        // the loop stops.
        if (name.Find(mode.hid_interface.view()) < 0)
            continue;
        if (event == DeviceChangeSink::Arrival) {
            m_tasks.QueueArrivalCheck();
        } else {
            // Only the first matching connected mode is cleared.
            mode.connected = 0;
            m_tasks.QueueRemovalCheck();
        }
        return;
    }
}

} // namespace corvane
