#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane::vhid {

// The keyboards the filter attaches to, from the daemon's configuration: an INI file whose
// [keyboards] section lists one "VVVV:PPPP" (hex vendor and product id) per line. It is made
// from config.xml at packaging time and lives in /etc/corvane/vhidflt.inf.
struct KeyboardId {
    uint16_t vendor = 0;
    uint16_t product = 0;
    bool operator==(const KeyboardId&) const = default;
};

class KeyboardList {
public:
    static constexpr std::size_t MaxEntries = 64;

    // Unreadable lines are skipped; the virtual device's own id is never taken, so the filter
    // cannot grab what it feeds.
    static KeyboardList Parse(std::string_view text);
    bool Contains(uint16_t vendor, uint16_t product) const;
    const std::vector<KeyboardId>& Ids() const { return m_ids; }

private:
    std::vector<KeyboardId> m_ids;
};

} // namespace corvane::vhid
