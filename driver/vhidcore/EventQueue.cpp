/*
 * Packs a key event's code low byte first, then byte and flags. The queue is a FIFO of at most 256
 * events that drops and counts its oldest event when full.
 */
#include "driver/vhidcore/EventQueue.h"

namespace corvane::vhid {

std::array<uint8_t, 4> KeyEvent::Encode() const
{
    return {static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8), byte, flags};
}

void EventQueue::Push(const KeyEvent& event)
{
    if (m_events.size() == Capacity) {
        m_events.pop_front();
        ++m_dropped;
    }
    m_events.push_back(event);
}

std::optional<KeyEvent> EventQueue::Pop()
{
    if (m_events.empty())
        return std::nullopt;
    const KeyEvent front = m_events.front();
    m_events.pop_front();
    return front;
}

} // namespace corvane::vhid
