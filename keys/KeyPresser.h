#pragma once

#include <cstdint>

namespace corvane {

// Presses and releases keys as if typed, by HID keyboard usage.
class KeyPresser {
public:
    virtual ~KeyPresser() = default;
    virtual void PressKey(uint8_t usage) = 0;
    virtual void ReleaseKey(uint8_t usage) = 0;
};

} // namespace corvane
