#pragma once

#include "vhid/VirtualHidHost.h"

#include <string>
#include <vector>

namespace corvane {

// Runs the driver folder's vhidctl with a command line in the original tool's form
// (" install "<inf>" root\vhidev"), split into words at spaces outside double quotes, and waits
// for it to end.
class VhidctlTool : public DriverTool {
public:
    explicit VhidctlTool(std::string driver_folder) : m_folder(std::move(driver_folder)) {}
    bool Run(const std::string& arguments) override;

    static std::vector<std::string> SplitCommandLine(const std::string& line);

private:
    std::string m_folder;
};

} // namespace corvane
