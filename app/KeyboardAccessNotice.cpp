/*
 * Turns the catalogue records into vendor and product id pairs and asks ClosedHidNodes which
 * matching nodes are closed. Each one is written to the log. The first is handed out only once per
 * object.
 */
#include "app/KeyboardAccessNotice.h"

#include "platform/Log.h"

namespace corvane {

std::optional<ClosedHidNode> KeyboardAccessNotice::Check(const std::vector<DeviceRecord>& modes)
{
    std::vector<std::pair<uint16_t, uint16_t>> ids;
    for (const DeviceRecord& m : modes)
        ids.emplace_back(static_cast<uint16_t>(m.vid), static_cast<uint16_t>(m.pid));
    const auto closed = m_nodes.Find(ids);
    if (closed.empty())
        return std::nullopt;
    for (const ClosedHidNode& node : closed)
        Log::Write(LogLevel::Warning, "device", "%s", ClosedHidNodes::Explain(node).c_str());
    // Every closed node is still logged on later calls; only the handing out stops.
    if (m_shown)
        return std::nullopt;
    m_shown = true;
    return closed.front();
}

} // namespace corvane
