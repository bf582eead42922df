#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// A typed sequence of key events for the tool: "KEY down|up ...", KEY being a key code
// (decimal or 0x hex, 1..65535), a letter A..Z or a digit 0..9 (their keyboard usages).
struct ScriptedKey {
    uint16_t code = 0;
    bool pressed = false;
    bool operator==(const ScriptedKey&) const = default;
};

[[nodiscard]] bool ParseKeyEvents(std::span<const std::string> words, std::vector<ScriptedKey>& out, std::string& error);

} // namespace corvane
