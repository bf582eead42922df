#pragma once

#include "emulator/EmulatedHidBus.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace corvane {

// The driver pair's virtual input device on the emulated bus: it takes the program's 64-byte
// buffers as the daemon does and keeps the input reports they turn into, plus what a system
// reading the device would see as held.
class EmulatedVHidev : public EmulatedBusDevice {
public:
    static constexpr const char* Path = "emulated/vhidev";

    std::vector<HidDeviceInfo> Collections() const override;
    std::unique_ptr<HidDevice> Open() override;

    // vhidctl's remove and install; an absent device fails its open handles' writes.
    void SetPresent(bool present);
    bool Present() const;

    // Every input report emitted (id first), and the buffers refused.
    std::vector<std::vector<uint8_t>> Reports() const;
    int Refused() const;
    // The last report of a channel (id first), or empty.
    std::vector<uint8_t> LastReport(uint8_t report_id) const;
    // Keyboard usages held now, ascending.
    std::vector<int> HeldKeys() const;

    // Called by the open handles.
    int OnWrite(std::span<const uint8_t> buffer, uint64_t generation);
    uint64_t Generation() const;

private:
    mutable std::mutex m_lock;
    bool m_present = true;
    uint64_t m_generation = 1; // a remove and install makes older handles stale
    std::vector<std::vector<uint8_t>> m_reports;
    std::array<std::vector<uint8_t>, 5> m_last;
    int m_refused = 0;
};

} // namespace corvane
