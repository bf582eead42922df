/*
 * Drives FilterSession with encoded request frames and key events, and decodes its replies to
 * check table handling, pending waits and their cancellation, queue overflow and malformed frames.
 */
#include "driver/vhidcore/FilterSession.h"
#include "driver/vhidcore/VhidProtocol.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace corvane::vhid;
using Action = FilterSession::Action;

namespace {

std::vector<uint8_t> Req(uint32_t seq, uint32_t code, std::vector<uint8_t> in = {}, uint32_t out_cap = 0)
{
    // Fields in Request's order: seq, code, out_cap, in.
    return EncodeRequest({seq, code, out_cap, std::move(in)});
}

Response Resp(const std::vector<uint8_t>& frame)
{
    Response r;
    // Also fails the test if a reply is not a well-formed response frame.
    EXPECT_EQ(DecodeResponse(frame, r), DecodeError::None);
    return r;
}

std::vector<uint8_t> TableWith(uint16_t code)
{
    // A full table whose first entry suppresses the given usage.
    return KeyFilter::Encode(std::vector<uint16_t>{code});
}

} // namespace

TEST(FilterSession, TableLoadApplyAndClear)
{
    FilterSession s;
    auto o = s.OnFrame(Req(1, Code::LoadTable, TableWith(4)));
    EXPECT_EQ(o.action, Action::None);
    EXPECT_EQ(Resp(o.replies.at(0)).status, 0);
    // Applying a non-empty table asks the caller to grab the keyboards.
    EXPECT_EQ(s.OnFrame(Req(2, Code::ApplyTable)).action, Action::Grab);
    // 256 zero bytes are 64 entries of code 0: a valid table that suppresses nothing.
    EXPECT_EQ(s.OnFrame(Req(3, Code::LoadTable, std::vector<uint8_t>(256))).action, Action::None);
    // Loading alone changes verdicts: the key is forwarded even before ApplyTable asks for the
    // ungrab.
    EXPECT_EQ(s.OnKey(4, 1).verdict, KeyFilter::Verdict::Forward) << "a cleared table passes keys at once";
    EXPECT_EQ(s.OnFrame(Req(4, Code::ApplyTable)).action, Action::Ungrab);
    // 10 bytes is not a whole number of 4-byte entries.
    EXPECT_EQ(Resp(s.OnFrame(Req(5, Code::LoadTable, std::vector<uint8_t>(10))).replies.at(0)).status, -EINVAL);
    EXPECT_EQ(s.OnFrame(Req(6, Code::CreateDevice)).action, Action::CreateDevice);
    EXPECT_EQ(s.OnFrame(Req(7, Code::RemoveDevice)).action, Action::RemoveDevice);
    // An unknown code is answered with -ENOTTY.
    EXPECT_EQ(Resp(s.OnFrame(Req(8, 0x1234)).replies.at(0)).status, -ENOTTY);
}

TEST(FilterSession, WaitsPendUntilAnEventOrCancel)
{
    FilterSession s;
    (void)s.OnFrame(Req(1, Code::LoadTable, TableWith(4)));

    // Queued before the wait: the wait is answered at once, yet as a pending call that completed.
    EXPECT_TRUE(s.OnKey(4, 1).replies.empty());
    // An out_cap of 4 fits one event, and the reply carries the wait's own seq.
    auto r = Resp(s.OnFrame(Req(2, Code::WaitEvent, {}, 4)).replies.at(0));
    EXPECT_EQ(r.seq, 2u);
    // Flags 0, not FlagCompletedAtOnce, so the program counts it as a delivered pending call.
    EXPECT_EQ(r.flags, 0u);
    // An event is 4 bytes: the usage little-endian, page 7, then the value. Here usage 4 is
    // pressed.
    EXPECT_EQ(r.out, (std::vector<uint8_t>{4, 0, 7, 1}));

    // The queue is empty now, so this wait pends with no reply.
    EXPECT_TRUE(s.OnFrame(Req(3, Code::WaitEvent, {}, 4)).replies.empty());
    // Only one wait may pend; a second one gets -EBUSY.
    EXPECT_EQ(Resp(s.OnFrame(Req(4, Code::WaitEvent, {}, 4)).replies.at(0)).status, -EBUSY);
    EXPECT_EQ(s.OnKey(5, 1).replies.size(), 0u) << "unassigned keys are not reported";
    // The release of usage 4 answers pending seq 3 straight from OnKey.
    const auto released = s.OnKey(4, 0);
    EXPECT_EQ(released.verdict, KeyFilter::Verdict::Report);
    r = Resp(released.replies.at(0));
    EXPECT_EQ(r.seq, 3u);
    EXPECT_EQ(r.out, (std::vector<uint8_t>{4, 0, 7, 0}));

    EXPECT_TRUE(s.OnFrame(Req(5, Code::WaitEvent, {}, 4)).replies.empty());
    // Cancel's input is the little-endian seq of the pending wait.
    auto cancel = s.OnFrame(Req(6, Code::Cancel, {5, 0, 0, 0}));
    // Two replies, in order: the cancelled wait with -ECANCELED, then the cancel's own
    // acknowledgement.
    ASSERT_EQ(cancel.replies.size(), 2u);
    EXPECT_EQ(Resp(cancel.replies[0]).seq, 5u);
    EXPECT_EQ(Resp(cancel.replies[0]).status, -ECANCELED);
    EXPECT_EQ(Resp(cancel.replies[1]).seq, 6u);
    EXPECT_FALSE(s.WaitPending());
    EXPECT_EQ(s.OnFrame(Req(7, Code::Cancel, {5, 0, 0, 0})).replies.size(), 1u) << "late cancel is only acknowledged";
    // An out_cap of 2 is smaller than one 4-byte event, so the wait is refused with -EINVAL.
    EXPECT_EQ(Resp(s.OnFrame(Req(8, Code::WaitEvent, {}, 2)).replies.at(0)).status, -EINVAL);
}

TEST(FilterSession, QueueKeepsTheNewestAndFlushEmptiesIt)
{
    FilterSession s;
    (void)s.OnFrame(Req(1, Code::LoadTable, TableWith(4)));
    // 300 alternating presses and releases of usage 4, each reported and queued.
    for (int i = 0; i < 300; ++i)
        (void)s.OnKey(4, i % 2 == 0 ? 1 : 0);
    // The queue keeps Capacity events and counts the older ones it pushed out as dropped.
    EXPECT_EQ(s.Queue().Size(), EventQueue::Capacity);
    EXPECT_EQ(s.Queue().Dropped(), 300u - EventQueue::Capacity);
    // Event 44 (a press) is now the oldest.
    EXPECT_EQ(Resp(s.OnFrame(Req(2, Code::WaitEvent, {}, 4)).replies.at(0)).out[3], 1);
    (void)s.OnFrame(Req(3, Code::FlushEvents));
    // FlushEvents leaves the queue empty.
    EXPECT_EQ(s.Queue().Size(), 0u);
}

TEST(FilterSession, BrokenFramesAreRefusedOrDropTheClient)
{
    FilterSession s;
    auto bad = Req(9, Code::LoadTable, {1, 2, 3, 4});
    // Cutting the last byte leaves a readable header with a wrong length. The request is answered
    // under its seq with -EINVAL, and the client stays.
    bad.pop_back();
    const auto answered = s.OnFrame(bad);
    EXPECT_FALSE(answered.drop_client);
    EXPECT_EQ(Resp(answered.replies.at(0)).seq, 9u);
    EXPECT_EQ(Resp(answered.replies.at(0)).status, -EINVAL);
    // Three bytes carry no readable seq, so nothing can be answered and the client is dropped.
    EXPECT_TRUE(s.OnFrame(std::vector<uint8_t>{1, 2, 3}).drop_client);
    EXPECT_TRUE(s.Filter().Empty());

    (void)s.OnFrame(Req(1, Code::LoadTable, TableWith(4)));
    (void)s.OnKey(4, 1);
    (void)s.OnFrame(Req(2, Code::WaitEvent, {}, 4));
    // Reset clears table and queue even with a key held and a wait pending.
    s.Reset();
    EXPECT_TRUE(s.Filter().Empty());
    EXPECT_EQ(s.Queue().Size(), 0u);
}
