/*
 * Writes and reads the frames passed between daemon and client: five little-endian 32-bit words,
 * then a payload. Both decoders run CheckFrame first, which proves the size, magic and declared
 * length before any field is read. Each Encode and Decode pair is inverse for its struct. PeekSeq
 * reads only the first two words, so a refused frame can still be answered under its seq.
 */
#include "driver/vhidcore/VhidProtocol.h"

namespace corvane::vhid {

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    // Lowest byte first: 0x01020304 becomes 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t Get32(std::span<const uint8_t> in, std::size_t at)
{
    // Each byte is widened to uint32_t before shifting, so the shift by 24 stays unsigned. Callers
    // ensure at + 3 is inside the span.
    return static_cast<uint32_t>(in[at]) | static_cast<uint32_t>(in[at + 1]) << 8
        | static_cast<uint32_t>(in[at + 2]) << 16 | static_cast<uint32_t>(in[at + 3]) << 24;
}

// The two frames share their shape: magic, seq, two words, a length, then that many bytes.
DecodeError CheckFrame(std::span<const uint8_t> frame, std::size_t& length)
{
    // The size is checked first, so the reads at offsets 0 and 16 stay inside the frame.
    if (frame.size() < HeaderSize)
        return DecodeError::Short;
    if (Get32(frame, 0) != Magic)
        return DecodeError::BadMagic;
    length = Get32(frame, 16);
    // TooLarge wins over BadLength, so a frame that declares 1025 bytes and carries exactly 1025
    // is still refused as too large.
    if (length > MaxPayload)
        return DecodeError::TooLarge;
    // Exact match required: declaring 8 with 4 present, or 4 with 8, both give BadLength.
    if (frame.size() != HeaderSize + length)
        return DecodeError::BadLength;
    return DecodeError::None;
}

} // namespace

std::vector<uint8_t> EncodeRequest(const Request& request)
{
    std::vector<uint8_t> out;
    // Header and payload fit in one allocation.
    out.reserve(HeaderSize + request.in.size());
    Put32(out, Magic);
    Put32(out, request.seq);
    Put32(out, request.code);
    Put32(out, request.out_cap);
    // The payload length at offset 16, which CheckFrame later compares with the frame's real size.
    Put32(out, static_cast<uint32_t>(request.in.size()));
    out.insert(out.end(), request.in.begin(), request.in.end());
    return out;
}

std::vector<uint8_t> EncodeResponse(const Response& response)
{
    std::vector<uint8_t> out;
    out.reserve(HeaderSize + response.out.size());
    Put32(out, Magic);
    Put32(out, response.seq);
    // A negative status travels as its two's-complement bits and is restored by the int32_t cast
    // in DecodeResponse.
    Put32(out, static_cast<uint32_t>(response.status));
    Put32(out, response.flags);
    Put32(out, static_cast<uint32_t>(response.out.size()));
    out.insert(out.end(), response.out.begin(), response.out.end());
    return out;
}

DecodeError DecodeRequest(std::span<const uint8_t> frame, Request& out)
{
    std::size_t length = 0;
    // On any error, out is left untouched.
    if (const DecodeError e = CheckFrame(frame, length); e != DecodeError::None)
        return e;
    out.seq = Get32(frame, 4);
    out.code = Get32(frame, 8);
    out.out_cap = Get32(frame, 12);
    // CheckFrame already proved that the bytes after the header number exactly length.
    out.in.assign(frame.begin() + HeaderSize, frame.end());
    return DecodeError::None;
}

DecodeError DecodeResponse(std::span<const uint8_t> frame, Response& out)
{
    std::size_t length = 0;
    if (const DecodeError e = CheckFrame(frame, length); e != DecodeError::None)
        return e;
    out.seq = Get32(frame, 4);
    out.status = static_cast<int32_t>(Get32(frame, 8));
    out.flags = Get32(frame, 12);
    out.out.assign(frame.begin() + HeaderSize, frame.end());
    return DecodeError::None;
}

std::optional<uint32_t> PeekSeq(std::span<const uint8_t> frame)
{
    // Only magic and seq are needed, 8 bytes, so a frame with a wrong length or a cut header still
    // yields its seq.
    if (frame.size() < 8 || Get32(frame, 0) != Magic)
        return std::nullopt;
    return Get32(frame, 4);
}

} // namespace corvane::vhid
