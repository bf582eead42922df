/*
 * Holds the key table as a sorted, duplicate-free list of suppressed keyboard usages, and judges
 * each key event against it. Load swaps the list, while OnKey also keeps a map of keys that are
 * down with the verdict fixed at their press. Each event reads both, so a verdict can outlive the
 * table that chose it.
 */
#include "driver/vhidcore/KeyFilter.h"

#include <algorithm>

namespace corvane::vhid {

std::vector<uint8_t> KeyFilter::Encode(std::span<const uint16_t> codes)
{
    // The table is always full size, and unused entries stay zero; Load skips code 0, so they
    // suppress nothing.
    std::vector<uint8_t> table(MaxEntries * EntrySize);
    const std::size_t count = std::min(codes.size(), MaxEntries);
    for (std::size_t i = 0; i < count; ++i) {
        // Little-endian usage: 0x104 is written as 0x04, 0x01.
        table[i * EntrySize] = static_cast<uint8_t>(codes[i]);
        table[i * EntrySize + 1] = static_cast<uint8_t>(codes[i] >> 8);
        table[i * EntrySize + 2] = KeyboardPage;
        table[i * EntrySize + 3] = FlagSuppress;
    }
    return table;
}

bool KeyFilter::Load(std::span<const uint8_t> table)
{
    // The size is checked before anything changes, so a refused table leaves m_assigned as it was.
    if (table.size() % EntrySize != 0 || table.size() > MaxEntries * EntrySize)
        return false;
    std::vector<uint16_t> assigned;
    for (std::size_t i = 0; i < table.size(); i += EntrySize) {
        const auto code = static_cast<uint16_t>(table[i] | table[i + 1] << 8);
        if (code != 0 && table[i + 2] == KeyboardPage && (table[i + 3] & FlagSuppress))
            assigned.push_back(code);
    }
    // Sorting lets IsAssigned use binary_search, and removing duplicates makes a usage listed
    // twice count once.
    std::sort(assigned.begin(), assigned.end());
    assigned.erase(std::unique(assigned.begin(), assigned.end()), assigned.end());
    m_assigned = std::move(assigned);
    return true;
}

bool KeyFilter::IsAssigned(uint16_t usage) const
{
    return usage != 0 && std::binary_search(m_assigned.begin(), m_assigned.end(), usage);
}

KeyFilter::Verdict KeyFilter::OnKey(uint16_t usage, int value)
{
    const auto held = m_held.find(usage);
    // What the current table would decide for a press that starts now.
    const Verdict fresh = IsAssigned(usage) ? Verdict::Report : Verdict::Forward;
    if (value == 1) {
        // A second press without a release keeps the first verdict.
        if (held != m_held.end())
            return held->second;
        m_held.emplace(usage, fresh);
        return fresh;
    }
    if (value == 2) {
        // A repeat follows its press: a reported key's repeats are dropped, not reported. A repeat
        // with no recorded press uses the current table.
        const Verdict owner = held != m_held.end() ? held->second : fresh;
        return owner == Verdict::Report ? Verdict::Drop : Verdict::Forward;
    }
    // Any value other than 1 or 2 is handled as a release. One with no recorded press (as after
    // ForgetHeld) is judged by the current table.
    if (held == m_held.end())
        return fresh;
    // A release returns the press's verdict even if the table changed since, then forgets the key.
    const Verdict owner = held->second;
    m_held.erase(held);
    return owner;
}

} // namespace corvane::vhid
