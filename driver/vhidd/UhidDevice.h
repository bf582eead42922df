#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane::vhid {

// vhidev through /dev/uhid: created with the five collections, it turns each 64-byte buffer the
// program writes to its hidraw node into the input report the buffer names.
class UhidDevice {
public:
    UhidDevice() = default;
    ~UhidDevice();
    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;

    bool Create();
    void Destroy();
    bool Exists() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    // Handles what the kernel sent; false when the node went bad (the device is then destroyed).
    bool OnReadable();
    uint64_t Refused() const { return m_refused; }

private:
    bool WriteEvent(const void* event, std::size_t size);

    int m_fd = -1;
    uint64_t m_refused = 0;
};

} // namespace corvane::vhid
