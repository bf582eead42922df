#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace corvane::vhid {

// One reported key: {code lo, code hi, byte, flags}; flags bit 0 is set for a press.
struct KeyEvent {
    uint16_t code = 0;
    uint8_t byte = 7;
    uint8_t flags = 0;

    std::array<uint8_t, 4> Encode() const;
    bool operator==(const KeyEvent&) const = default;
};

// Key events waiting for the client. Bounded: when a client stops reading, the oldest go first,
// so what it reads on resuming is the most recent typing.
class EventQueue {
public:
    static constexpr std::size_t Capacity = 256;

    void Push(const KeyEvent& event);
    std::optional<KeyEvent> Pop();
    void Clear() { m_events.clear(); }
    std::size_t Size() const { return m_events.size(); }
    uint64_t Dropped() const { return m_dropped; }

private:
    std::deque<KeyEvent> m_events;
    uint64_t m_dropped = 0;
};

} // namespace corvane::vhid
