#pragma once

#include "tarnui/platform/CString.h"

namespace corvane {

// The home page's list of keyboard models.
class DeviceListView {
public:
    virtual ~DeviceListView() = default;
    virtual void ResetAllState() = 0;
    virtual void SetDeviceState(int device_type, int state) = 0;
};

// The parts of the main window a connection change rearranges. The window picks the texts and
// pictures.
class ConnectionPageView {
public:
    virtual ~ConnectionPageView() = default;
    virtual void ClosePopups() = 0;
    // "Connected" or "not connected" in the window's language.
    virtual void ShowConnectionText(bool connected) = 0;
    virtual void RefreshPageSet() = 0;
    virtual void SelectTab(int position) = 0;
    virtual void ShowTabBar(bool visible) = 0;
    virtual void ShowSidebar(bool visible) = 0;
    virtual void ShowPageAreas(bool visible) = 0;
    // The key page's title and picture in the page header.
    virtual void ShowKeyPageHeader() = 0;
    virtual void ClearPageHeader() = 0;
    virtual void RepaintSidebarAndTabBar() = 0;
};

// Where connection changes put their follow-up work; the owner of the worker knows which task
// does each.
class TaskSink {
public:
    virtual ~TaskSink() = default;
    // After a connection is set up: the firmware version check, then loading the enabled pages.
    virtual void QueueFirmwareCheck() = 0;
    virtual void QueueLoadPages() = 0;
    // A keyboard interface of the catalogue arrived or went: check the connection again.
    virtual void QueueArrivalCheck() = 0;
    virtual void QueueRemovalCheck() = 0;
};

} // namespace corvane
