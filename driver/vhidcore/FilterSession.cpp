/*
 * Turns client request frames and filtered key presses into reply frames plus an action for the
 * caller to carry out. Each reply carries the request's sequence number and a status of 0 or a
 * negative errno. OnFrame and OnKey share m_pendingWait, a single parked WaitEvent: a reportable
 * key answers and clears it, otherwise the key is queued. Reset empties the table, the queue and
 * any parked wait.
 */
#include "driver/vhidcore/FilterSession.h"

#include "driver/vhidcore/VhidProtocol.h"

#include <cerrno>

namespace corvane::vhid {

FilterSession::Frame FilterSession::Answer(uint32_t seq, int32_t status, std::span<const uint8_t> out)
{
    Response r;
    r.seq = seq;
    r.status = status;
    r.out.assign(out.begin(), out.end());
    return EncodeResponse(r);
}

FilterSession::Outcome FilterSession::OnFrame(std::span<const uint8_t> frame)
{
    Outcome o;
    Request req;
    // A frame that fails to decode but still has a readable sequence number gets -EINVAL; one
    // without even that drops the client.
    if (DecodeRequest(frame, req) != DecodeError::None) {
        if (const auto seq = PeekSeq(frame))
            o.replies.push_back(Answer(*seq, -EINVAL));
        else
            o.drop_client = true;
        return o;
    }
    auto ok = [&] { o.replies.push_back(Answer(req.seq, 0)); };
    switch (req.code) {
    case Code::LoadTable:
        if (!m_filter.Load(req.in)) {
            o.replies.push_back(Answer(req.seq, -EINVAL));
            break;
        }
        // Takes effect at once (an empty table passes every key through the clone), but the
        // keyboards stay grabbed until the table is applied: the program clears the table in
        // the middle of every reload, and letting go there would lose which keys are down.
        ok();
        break;
    case Code::ApplyTable:
        o.action = m_filter.Empty() ? Action::Ungrab : Action::Grab;
        ok();
        break;
    case Code::FlushEvents:
        m_queue.Clear();
        ok();
        break;
    case Code::WaitEvent:
        // A second wait while one is parked gets -EBUSY. Otherwise a queued event answers at once,
        // or the request is parked with no reply until a key or a Cancel arrives.
        if (req.out_cap < 4 || !req.in.empty())
            o.replies.push_back(Answer(req.seq, -EINVAL));
        else if (m_pendingWait)
            o.replies.push_back(Answer(req.seq, -EBUSY));
        else if (const auto event = m_queue.Pop())
            o.replies.push_back(Answer(req.seq, 0, event->Encode()));
        else
            m_pendingWait = req.seq;
        break;
    case Code::Cancel: {
        if (req.in.size() != 4) {
            o.replies.push_back(Answer(req.seq, -EINVAL));
            break;
        }
        // The target is the little-endian seq of the wait to cancel. A matching parked wait gets
        // -ECANCELED under its own seq, and the Cancel itself always gets 0.
        const uint32_t target = static_cast<uint32_t>(req.in[0] | req.in[1] << 8 | req.in[2] << 16)
            | static_cast<uint32_t>(req.in[3]) << 24;
        if (m_pendingWait == target) {
            o.replies.push_back(Answer(target, -ECANCELED));
            m_pendingWait.reset();
        }
        ok();
        break;
    }
    case Code::CreateDevice:
        o.action = Action::CreateDevice;
        ok();
        break;
    case Code::RemoveDevice:
        o.action = Action::RemoveDevice;
        ok();
        break;
    case Code::Hello: {
        const uint8_t out[8] = {static_cast<uint8_t>(Version), 0, 0, 0, 0, 0, 0, 0};
        o.replies.push_back(Answer(req.seq, 0, out));
        break;
    }
    default:
        o.replies.push_back(Answer(req.seq, -ENOTTY));
        break;
    }
    return o;
}

FilterSession::KeyOutcome FilterSession::OnKey(uint16_t usage, int value)
{
    KeyOutcome o;
    o.verdict = m_filter.OnKey(usage, value);
    if (o.verdict != KeyFilter::Verdict::Report)
        return o;
    // Flags bit 0 is set only for value 1; any other value, such as 0 or 2, goes out as not
    // pressed.
    const KeyEvent event{usage, KeyFilter::KeyboardPage, static_cast<uint8_t>(value == 1 ? 1 : 0)};
    if (m_pendingWait) {
        o.replies.push_back(Answer(*m_pendingWait, 0, event.Encode()));
        m_pendingWait.reset();
    } else {
        m_queue.Push(event);
    }
    return o;
}

void FilterSession::Reset()
{
    (void)m_filter.Load({});
    m_queue.Clear();
    m_pendingWait.reset();
}

} // namespace corvane::vhid
