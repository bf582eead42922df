#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// What the virtual input path needs from the main window. QueueMacro and PostOtherData are
// called on the filter monitor's thread and must only hand over.
class VirtualHidHost {
public:
    virtual ~VirtualHidHost() = default;
    // Appends a macro id to the worker's playback queue.
    virtual void QueueMacro(int32_t macro_id) = 0;
    // Posts message 1092 with the id to the main window, so the other-data action (program,
    // web page, text, profile switch) runs on the interface thread.
    virtual void PostOtherData(int32_t macro_value) = 0;
    // No virtual device could be had: the "Install Driver" box, after which the program ends.
    virtual void ShowInstallDriverError() = 0;
};

// The driver's console tool (vhidctl), given the command line after the program's name.
class DriverTool {
public:
    virtual ~DriverTool() = default;
    // False when the tool could not be started; its exit status is not consulted.
    virtual bool Run(const std::string& arguments) = 0;
};

} // namespace corvane
