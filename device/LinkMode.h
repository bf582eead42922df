#pragma once

namespace corvane {

// How the keyboard is reached: config.xml's `mode` of a device mode and the connection mode the
// device reports.
namespace LinkMode {
inline constexpr int None = -1;
inline constexpr int Cable = 0;
inline constexpr int Wireless1 = 1;
inline constexpr int Wireless2 = 2;
} // namespace LinkMode

constexpr bool IsWireless(int link_mode) { return link_mode == LinkMode::Wireless1 || link_mode == LinkMode::Wireless2; }

} // namespace corvane
