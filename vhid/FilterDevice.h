#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace corvane {

// The filter vhidflt as the program calls it: control codes with an input buffer and, for the
// key-event wait, an output buffer.
class FilterDevice {
public:
    virtual ~FilterDevice() = default;

    // Opens the device; true when it is (or already was) open.
    virtual bool Open() = 0;

    // 1 when the call was delivered (it pended and then completed); 0 when it failed, finished
    // at once, or was cancelled. Only the key-event wait pends, and only it can be cancelled.
    virtual int Control(uint32_t code, std::span<const uint8_t> in, std::vector<uint8_t>* out) = 0;
    // Ends a pending wait, and every wait begun after it, until ResetCancel. Any thread.
    virtual void Cancel() = 0;
    virtual void ResetCancel() = 0;
    virtual bool IsOpen() const = 0;
};

} // namespace corvane
