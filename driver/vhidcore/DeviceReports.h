#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane::vhid {

// vhidev: five top-level collections. The program writes 64-byte buffers to the vendor
// collection (report 5); byte 1 names the input report to emit and the bytes after it are its data.
constexpr uint16_t VendorId = 0xDEED;
constexpr uint16_t ProductId = 0xFEED;
constexpr uint16_t VendorUsagePage = 0xFF00;
constexpr uint16_t VendorUsage = 0x0001;
constexpr uint8_t SendReportId = 5;
constexpr std::size_t SendSize = 64;

enum Channel : uint8_t { Keyboard = 1, Mouse = 2, Consumer = 3, System = 4 };

// Data bytes of an input report (without its id); 0 for an id that is not a channel.
std::size_t ChannelDataSize(uint8_t report_id);

// The HID report descriptor the daemon gives the kernel for vhidev.
std::span<const uint8_t> ReportDescriptor();

// A `Send` buffer as the kernel hands it over: the input report to emit (id first), or nullopt
// for anything that is not exactly 64 bytes starting 05 with a channel id 1..4.
std::optional<std::vector<uint8_t>> DecodeSend(std::span<const uint8_t> output);

} // namespace corvane::vhid
