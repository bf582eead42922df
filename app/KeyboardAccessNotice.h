#pragma once

#include "catalogue/DeviceRecord.h"
#include "platform/hid/ClosedHidNodes.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// After a scan that found no keyboard: a keyboard of the catalogue plugged in but closed to
// this user is written to the log, and handed out once for the home page's balloon.
class KeyboardAccessNotice {
public:
    explicit KeyboardAccessNotice(ClosedHidNodes nodes = ClosedHidNodes()) : m_nodes(std::move(nodes)) {}

    // The closed node the first time a closed keyboard is seen, nothing after that.
    std::optional<ClosedHidNode> Check(const std::vector<DeviceRecord>& modes);

private:
    ClosedHidNodes m_nodes;
    bool m_shown = false;
};

} // namespace corvane
