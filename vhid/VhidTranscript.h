#pragma once

#include "platform/Clock.h"
#include "platform/HidTransport.h"
#include "vhid/FilterDevice.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// What the program sent down the virtual input path, in order: each vhidev write as
// "vhidev write PAUSE BYTES" and each filter call as "vhidflt CODE PAUSE BYTES" (CODE in 0x hex,
// the input buffer's bytes), PAUSE being the milliseconds the clock moved since the line before.
class VhidTranscript {
public:
    explicit VhidTranscript(Clock& clock) : m_clock(clock) {}

    void RecordWrite(std::span<const uint8_t> bytes);
    void RecordControl(uint32_t code, std::span<const uint8_t> in);
    std::vector<std::string> Lines() const;

private:
    void Add(std::string head, std::span<const uint8_t> bytes);

    Clock& m_clock;
    mutable std::mutex m_lock;
    std::vector<std::string> m_lines;
    Clock::Millis m_last{0};
    bool m_started = false;
};

// The filter, with every call kept in a transcript before it goes on.
class RecordingFilter : public FilterDevice {
public:
    RecordingFilter(FilterDevice& inner, VhidTranscript& transcript) : m_inner(inner), m_transcript(transcript) {}
    bool Open() override { return m_inner.Open(); }
    int Control(uint32_t code, std::span<const uint8_t> in, std::vector<uint8_t>* out) override;
    void Cancel() override { m_inner.Cancel(); }
    void ResetCancel() override { m_inner.ResetCancel(); }
    bool IsOpen() const override { return m_inner.IsOpen(); }

private:
    FilterDevice& m_inner;
    VhidTranscript& m_transcript;
};

// A HID bus whose opened devices keep every write in a transcript.
class RecordingHidBus : public HidTransport {
public:
    RecordingHidBus(HidTransport& inner, VhidTranscript& transcript) : m_inner(inner), m_transcript(transcript) {}
    bool Init() override { return m_inner.Init(); }
    std::vector<HidDeviceInfo> Enumerate(uint16_t vendor_id, uint16_t product_id) override
    {
        return m_inner.Enumerate(vendor_id, product_id);
    }
    std::unique_ptr<HidDevice> OpenPath(const std::string& path) override;

private:
    HidTransport& m_inner;
    VhidTranscript& m_transcript;
};

} // namespace corvane
