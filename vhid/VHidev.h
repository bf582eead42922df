#pragma once

#include "platform/HidTransport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane {

// Where a channel sends its report.
class IVHidevProxy {
public:
    virtual ~IVHidevProxy() = default;
    virtual int Send(const uint8_t* data, std::size_t length, uint8_t report_id) = 0;
};

// The program's end of the virtual input device vhidev: four input channels (keyboard bit map,
// mouse buttons, consumer usage, and a system channel only ever cleared), each written as one
// 64-byte buffer to the device's vendor collection. Every thread shares one instance; one lock
// covers finding the device, the channels and each write.
class VHidev : public IVHidevProxy {
public:
    static constexpr int KindMouse = 5;
    static constexpr int KindKeyboard = 7;
    static constexpr int KindConsumer = 12;

    struct Channel {
        uint8_t report_id = 0;
        std::vector<uint8_t> data;
        IVHidevProxy* proxy = nullptr;
    };

    explicit VHidev(HidTransport& bus);

    // True when the device is open. An open handle is kept while writes to it succeed; a failed
    // write drops it, and the next call searches the bus again.
    bool FindVirtualDevice();
    // 05, the report id when not 0, then the data, zero-filled to 64 bytes; the write's result.
    int Send(const uint8_t* data, std::size_t length, uint8_t report_id) override;
    void SetInput(int kind, int code, bool pressed);
    // Keyboard, mouse, consumer and system channels cleared and sent, in that order.
    void ReleaseAll();

    // The 64-byte buffer `Send` writes.
    static std::vector<uint8_t> SendBuffer(const uint8_t* data, std::size_t length, uint8_t report_id);

private:
    int SendLocked(const uint8_t* data, std::size_t length, uint8_t report_id);
    int SendChannel(const Channel& channel);
    bool FindLocked();

    HidTransport& m_bus;
    std::mutex m_lock;
    std::unique_ptr<HidDevice> m_device;
    Channel m_keyboard;
    Channel m_mouse;
    Channel m_consumer;
    Channel m_system;
};

} // namespace corvane
