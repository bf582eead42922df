/*
 * Names a device's data folder under a data home, and creates any folder path one level at a time.
 */
#include "platform/DataFolder.h"

#include "platform/FileName.h"
#include "platform/XdgFolders.h"

#include <sys/stat.h>
#include <system_error>

namespace corvane {

std::filesystem::path DataFolder::ForDevice(const std::filesystem::path& dataHome, const tarn::CString& deviceName)
{
    // The empty last part adds a trailing separator, so device "K/1" gives <dataHome>/K_1 Files/.
    return dataHome / (SafeFileName(deviceName) + " Files") / "";
}

bool DataFolder::CreateLevels(const std::filesystem::path& path)
{
    std::filesystem::path level;
    for (const auto& part : path) {
        level /= part;
        if (part.empty() || part == level.root_path())
            continue;
        ::mkdir(level.c_str(), 0755);
    }
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

} // namespace corvane
