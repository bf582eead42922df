/*
 * Pins the exact byte layout of a request frame and round-trips a response. It then checks that
 * each kind of malformed frame is refused with its own DecodeError by both decoders alike.
 */
#include "driver/vhidcore/VhidProtocol.h"

#include <gtest/gtest.h>

using namespace corvane::vhid;

TEST(VhidProtocol, RequestBytesAreLittleEndianAndRoundTrip)
{
    const Request req{0x01020304, Code::WaitEvent, 4, {0xAA}};
    // Words in order: magic, seq 0x01020304 as 04 03 02 01, code, out_cap 4, payload length 1,
    // then the single payload byte.
    const std::vector<uint8_t> expected = {
        0x56, 0x48, 0x46, 0x31, 0x04, 0x03, 0x02, 0x01, 0x44, 0x60, 0x22, 0x00,
        0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xAA};
    EXPECT_EQ(EncodeRequest(req), expected);
    Request back;
    ASSERT_EQ(DecodeRequest(expected, back), DecodeError::None);
    EXPECT_EQ(back.seq, req.seq);
    EXPECT_EQ(back.code, req.code);
    EXPECT_EQ(back.out_cap, 4u);
    EXPECT_EQ(back.in, req.in);

    // A negative status round-trips through the unsigned status word.
    const Response resp{7, -125, FlagCompletedAtOnce, {1, 2, 3, 4}};
    Response rback;
    ASSERT_EQ(DecodeResponse(EncodeResponse(resp), rback), DecodeError::None);
    EXPECT_EQ(rback.status, -125);
    EXPECT_EQ(rback.flags, FlagCompletedAtOnce);
    EXPECT_EQ(rback.out, resp.out);
}

TEST(VhidProtocol, MalformedFramesAreRefused)
{
    auto frame = [](uint32_t in_len, std::size_t actual) {
        std::vector<uint8_t> f = EncodeRequest({1, Code::LoadTable, 0, std::vector<uint8_t>(actual)});
        // Rewrites the low three bytes of the length word at offset 16 and leaves the payload as
        // encoded. Byte 19 stays 0, which is enough for 0xFFFFFF.
        f[16] = static_cast<uint8_t>(in_len);
        f[17] = static_cast<uint8_t>(in_len >> 8);
        f[18] = static_cast<uint8_t>(in_len >> 16);
        return f;
    };
    std::vector<uint8_t> badMagic = frame(0, 0);
    // The first 19 bytes: one short of the 20-byte header.
    const std::vector<uint8_t> cut(badMagic.begin(), badMagic.begin() + 19);
    // cut was taken before this change, so it keeps a valid magic and fails on size alone.
    badMagic[3] = 0x32;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        DecodeError error;
    } cases[] = {
        {"empty", {}, DecodeError::Short},
        {"header cut", cut, DecodeError::Short},
        {"magic", badMagic, DecodeError::BadMagic},
        {"length beyond frame", frame(8, 4), DecodeError::BadLength},
        {"trailing bytes", frame(4, 8), DecodeError::BadLength},
        {"length above bound", frame(1025, 1025), DecodeError::TooLarge},
        {"huge length", frame(0xFFFFFF, 4), DecodeError::TooLarge},
    };
    // Each case fails the same way for requests and responses, since both go through CheckFrame.
    for (const auto& c : cases) {
        Request r;
        Response s;
        EXPECT_EQ(DecodeRequest(c.bytes, r), c.error) << c.name;
        EXPECT_EQ(DecodeResponse(c.bytes, s), c.error) << c.name;
    }
    Request full;
    // A payload of exactly MaxPayload is accepted.
    EXPECT_EQ(DecodeRequest(frame(1024, 1024), full), DecodeError::None);
    // PeekSeq needs a valid magic, but not a consistent length.
    EXPECT_EQ(PeekSeq(badMagic), std::nullopt);
    EXPECT_EQ(PeekSeq(frame(8, 4)), 1u);
}
