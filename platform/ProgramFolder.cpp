/*
 * Finds the running executable through the /proc/self/exe link, and takes its parent as the
 * program folder, falling back to the working directory.
 */
#include "platform/ProgramFolder.h"

#include <system_error>

namespace corvane {

std::filesystem::path ProgramFile()
{
    std::error_code ec;
    // The link holds the executable's path. Any error reading it gives an empty path.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

std::filesystem::path ProgramFolder()
{
    const auto exe = ProgramFile();
    if (exe.empty()) {
        std::error_code ec;
        // If the working directory cannot be read either, current_path sets ec and returns an
        // empty path.
        return std::filesystem::current_path(ec);
    }
    return exe.parent_path();
}

} // namespace corvane
