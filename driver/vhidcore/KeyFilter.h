#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace corvane::vhid {

// The filter's key table and what it does with each physical key event. An entry of page 7
// with flag bit 1 means: keep the key's own events from the system and report them instead.
// The choice is made at the press and kept until that key's release, so a table reload while a
// key is down neither leaves it held in the system nor reports half a keystroke.
class KeyFilter {
public:
    static constexpr std::size_t EntrySize = 4;
    static constexpr std::size_t MaxEntries = 256;
    static constexpr uint8_t KeyboardPage = 7;
    static constexpr uint8_t FlagSuppress = 0x02;

    enum class Verdict { Forward, Report, Drop };

    // The full table (MaxEntries entries) suppressing these keyboard usages, in order; codes past
    // MaxEntries are left out.
    static std::vector<uint8_t> Encode(std::span<const uint16_t> codes);
    // False (the table unchanged) unless a whole number of entries, at most MaxEntries.
    [[nodiscard]] bool Load(std::span<const uint8_t> table);
    // No entry suppresses anything: the keyboards need not be grabbed.
    bool Empty() const { return m_assigned.empty(); }
    bool IsAssigned(uint16_t usage) const;

    // value: 0 release, 1 press, 2 auto-repeat (as evdev gives them). Usage 0 is a key without
    // a keyboard-page usage; it is always forwarded.
    Verdict OnKey(uint16_t usage, int value);
    // The keyboards were let go: nothing is held through the filter any more.
    void ForgetHeld() { m_held.clear(); }
    std::size_t HeldCount() const { return m_held.size(); }

private:
    std::vector<uint16_t> m_assigned; // sorted
    std::unordered_map<uint16_t, Verdict> m_held;
};

} // namespace corvane::vhid
