/*
 * Builds the machine's services around the program folder's "driver" subfolder and stops them at
 * exit.
 */
#include "app/RealServices.h"

namespace corvane {

RealServices::RealServices(const std::filesystem::path& programDir)
    : m_driverFolder((programDir / "driver").string()), m_tool(m_driverFolder)
{
}

void RealServices::StopServices()
{
    m_http.Cancel();
    m_hotplug.Stop();
}

} // namespace corvane
