#pragma once

#include <filesystem>

namespace corvane {

// What the update flow needs from the program around it.
class UpgradeHost {
public:
    virtual ~UpgradeHost() = default;
    // Queue the download-unpack-start of the program's installer or of the firmware update tool
    // on the worker; any thread.
    virtual void QueueProgramInstall() = 0;
    virtual void QueueFirmwareTool() = 0;
    // Starts the unpacked installer or tool on its own, never through a shell; false when it
    // could not be started.
    [[nodiscard]] virtual bool StartProgram(const std::filesystem::path& program) = 0;
    // The installer or tool is running: the program ends to make way for it.
    virtual void EndProcess() = 0;
};

} // namespace corvane
