#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane::vhid {

// The filter's control codes as the program sends them, and the daemon's own.
namespace Code {
constexpr uint32_t LoadTable = 0x0022A000;
constexpr uint32_t ApplyTable = 0x00226008;
constexpr uint32_t FlushEvents = 0x0022600C;
constexpr uint32_t WaitEvent = 0x00226044;
constexpr uint32_t Cancel = 0xFFFF0001;      // in: the u32 seq of the pending request
constexpr uint32_t RemoveDevice = 0xFFFF0010;
constexpr uint32_t CreateDevice = 0xFFFF0011;
constexpr uint32_t Hello = 0xFFFF0020;
} // namespace Code

constexpr uint32_t Magic = 0x31464856; // "VHF1"
constexpr std::size_t HeaderSize = 20;
constexpr std::size_t MaxPayload = 1024;
constexpr std::size_t MaxFrame = HeaderSize + MaxPayload;
// The answer's flags: the call finished at once, so the program counts it as not delivered.
constexpr uint32_t FlagCompletedAtOnce = 1;

struct Request {
    uint32_t seq = 0;
    uint32_t code = 0;
    uint32_t out_cap = 0;
    std::vector<uint8_t> in;
};

struct Response {
    uint32_t seq = 0;
    int32_t status = 0; // 0 or -errno
    uint32_t flags = 0;
    std::vector<uint8_t> out;
};

enum class DecodeError { None, Short, BadMagic, BadLength, TooLarge };

// Little-endian frames; one frame is one socket message. Decoding refuses a frame whose lengths
// disagree with its size or exceed MaxPayload, so nothing is read past the message.
std::vector<uint8_t> EncodeRequest(const Request& request);
std::vector<uint8_t> EncodeResponse(const Response& response);
[[nodiscard]] DecodeError DecodeRequest(std::span<const uint8_t> frame, Request& out);
[[nodiscard]] DecodeError DecodeResponse(std::span<const uint8_t> frame, Response& out);

// Reads the seq of a frame whose header is at least readable, so a refused request can still
// be answered; nullopt when even that is missing.
std::optional<uint32_t> PeekSeq(std::span<const uint8_t> frame);

} // namespace corvane::vhid
