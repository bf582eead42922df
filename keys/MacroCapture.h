#pragma once

#include <cstdint>
#include <functional>

namespace corvane {

// One key as the keyboard hook reports it while a macro is recorded.
struct HookKey {
    uint32_t message = 0; // 256 / 260 press, 257 / 261 release (normal and system keys)
    uint32_t virtual_key = 0;
    uint32_t scan_code = 0;
    uint32_t flags = 0;   // 0x01 extended, 0x80 released
};

// One key press or release of the raw key watch the key box listens to.
struct RawKeyEvent {
    uint32_t virtual_key = 0;
    uint32_t message = 0; // 256 / 260 press, 257 / 261 release
};

// What the macro page needs from the desktop: every key to itself while recording (no other
// program sees them), the keys of the whole desktop while the key box takes one, and a clock.
class MacroCapture {
public:
    virtual ~MacroCapture() = default;
    // False when the keyboard cannot be taken (another program holds it).
    [[nodiscard]] virtual bool StartCapture(std::function<void(const HookKey&)> onKey) = 0;
    virtual void StopCapture() = 0;
    // False when the desktop cannot report raw keys.
    [[nodiscard]] virtual bool StartRawWatch(std::function<void(const RawKeyEvent&)> onKey) = 0;
    virtual void StopRawWatch() = 0;
    // Milliseconds on a monotonic scale.
    virtual uint64_t NowMs() const = 0;
};

} // namespace corvane
