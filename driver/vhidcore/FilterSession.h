#pragma once

#include "driver/vhidcore/EventQueue.h"
#include "driver/vhidcore/KeyFilter.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane::vhid {

// The filter as its one client sees it: control frames in, answer frames out, key events
// between. Pure, so the daemon, the emulated filter and the fuzz target share it. A wait for the
// next key event is never answered at once: it pends until an event comes or it is cancelled,
// and an event already queued answers it as a completed pending call, so none is lost.
class FilterSession {
public:
    enum class Action { None, Grab, Ungrab, CreateDevice, RemoveDevice };
    using Frame = std::vector<uint8_t>;

    struct Outcome {
        std::vector<Frame> replies; // to send, in order
        Action action = Action::None;
        bool drop_client = false;   // a frame too broken to answer
    };
    struct KeyOutcome {
        KeyFilter::Verdict verdict = KeyFilter::Verdict::Forward;
        std::vector<Frame> replies;
    };

    static constexpr uint32_t Version = 1;

    Outcome OnFrame(std::span<const uint8_t> frame);
    // A key of a grabbed keyboard (usage 0 when it has no keyboard-page usage).
    KeyOutcome OnKey(uint16_t usage, int value);
    // The client went away: an empty table, no queue, no pending wait. The keyboards are to be
    // let go (the caller does it, then calls KeysReleased), as after applying an empty table.
    void Reset();
    void KeysReleased() { m_filter.ForgetHeld(); }

    const KeyFilter& Filter() const { return m_filter; }
    const EventQueue& Queue() const { return m_queue; }
    bool WaitPending() const { return m_pendingWait.has_value(); }

private:
    static Frame Answer(uint32_t seq, int32_t status, std::span<const uint8_t> out = {});

    KeyFilter m_filter;
    EventQueue m_queue;
    std::optional<uint32_t> m_pendingWait;
};

} // namespace corvane::vhid
