#pragma once

#include "keys/MacroCapture.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// A script of keyboard-hook keys to record a macro from text, one key a line:
//     TIME_MS KIND VK SCAN FLAGS
// KIND is down, up, sysdown or sysup; numbers are decimal or 0x-hex; "#" starts a comment.
struct MacroScriptKey {
    uint64_t at_ms = 0;
    HookKey key;
};

struct MacroScript {
    std::vector<MacroScriptKey> keys;
    // Empty when every line was read; else the reason, with `error_line` counting from 1.
    std::string error;
    int error_line = 0;

    static MacroScript Parse(std::string_view text);
};

} // namespace corvane
