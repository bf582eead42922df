#pragma once

#include "tools/skin/Canvas.h"

// One dark theme with one accent. The accent is the azure the library itself uses for selected
// tab captions and menu hover, so pictures and drawn text agree.
namespace corvane::skin::theme {

inline constexpr Rgba Accent = Rgba::Hex(0x11A9FD);
inline constexpr Rgba AccentLight = Rgba::Hex(0x5CC6FF);
inline constexpr Rgba AccentDeep = Rgba::Hex(0x0C7FC0);
inline constexpr Rgba AccentMuted = Rgba::Hex(0x2A4E66);

inline constexpr Rgba Window = Rgba::Hex(0x101216);
inline constexpr Rgba WindowLow = Rgba::Hex(0x0B0C0F);
inline constexpr Rgba Raised = Rgba::Hex(0x181B20);
inline constexpr Rgba Control = Rgba::Hex(0x232830);
inline constexpr Rgba ControlHover = Rgba::Hex(0x2B313B);
inline constexpr Rgba ControlPressed = Rgba::Hex(0x1A1E24);
inline constexpr Rgba ControlDisabled = Rgba::Hex(0x1A1C20);
inline constexpr Rgba Field = Rgba::Hex(0x14171B);

inline constexpr Rgba Line = Rgba::Hex(0x353C46);
inline constexpr Rgba LineStrong = Rgba::Hex(0x4B5461);
inline constexpr Rgba LineFaint = Rgba::Hex(0x262B32);
inline constexpr Rgba LineDisabled = Rgba::Hex(0x2A2E34);

inline constexpr Rgba Text = Rgba::Hex(0xE8EBEF);
inline constexpr Rgba TextDim = Rgba::Hex(0x9AA3AE);
inline constexpr Rgba TextDisabled = Rgba::Hex(0x505761);
inline constexpr Rgba White = Rgba::Hex(0xFFFFFF);

// The balloon draws near-black text and the key tip white text on the same picture: a deep
// accent keeps both readable (about 4.3:1 each).
inline constexpr Rgba Tip = Rgba::Hex(0x0C7FC0);

// The wait dialog's own background colour.
inline constexpr Rgba WaitBackground = Rgba::Hex(0x333333);

// Push-button states: normal, hover, pressed, disabled.
enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

} // namespace corvane::skin::theme
