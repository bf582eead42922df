/*
 * Reads the keyboard list from INI text one line at a time, keeping only hex vendor:product pairs
 * found inside a [keyboards] section. Comments, malformed lines, duplicates, the virtual device's
 * own id and pairs beyond MaxEntries are dropped without error. Contains is a linear search over
 * the kept ids.
 */
#include "driver/vhidcore/KeyboardList.h"

#include "driver/vhidcore/DeviceReports.h"

#include <algorithm>
#include <charconv>

namespace corvane::vhid {

namespace {

std::string_view Trim(std::string_view s)
{
    // Only space, tab and carriage return are trimmed, so CRLF files parse like LF ones.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool Hex16(std::string_view s, uint16_t& out)
{
    // At most four digits keeps the value inside uint16_t, so a five-digit field such as 12345 is
    // refused.
    if (s.empty() || s.size() > 4)
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    // The whole field must be hex digits: an empty field fails earlier, and text such as zz fails
    // here.
    return ec == std::errc() && end == s.data() + s.size();
}

} // namespace

KeyboardList KeyboardList::Parse(std::string_view text)
{
    KeyboardList list;
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        // The last line may lack a newline; npos empties text, and the loop ends after that line.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Any other header ends the section, and a later [keyboards] header opens it again.
            inSection = line == "[keyboards]";
            continue;
        }
        const std::size_t colon = line.find(':');
        KeyboardId id;
        if (!inSection || colon == std::string_view::npos || !Hex16(line.substr(0, colon), id.vendor)
            || !Hex16(line.substr(colon + 1), id.product))
            continue;
        // VendorId and ProductId come from DeviceReports.h. When a pair repeats, the first
        // occurrence is the one kept.
        if ((id.vendor == VendorId && id.product == ProductId) || list.Contains(id.vendor, id.product))
            continue;
        // Pairs past MaxEntries are ignored without an error.
        if (list.m_ids.size() < MaxEntries)
            list.m_ids.push_back(id);
    }
    return list;
}

bool KeyboardList::Contains(uint16_t vendor, uint16_t product) const
{
    return std::find(m_ids.begin(), m_ids.end(), KeyboardId{vendor, product}) != m_ids.end();
}

} // namespace corvane::vhid
