#include "vhid/VhidTranscript.h"

#include <cstdio>

namespace corvane {

void VhidTranscript::Add(std::string head, std::span<const uint8_t> bytes)
{
    std::lock_guard guard(m_lock);
    const Clock::Millis now = m_clock.Now();
    const long long pause = m_started ? (now - m_last).count() : 0;
    m_started = true;
    m_last = now;
    std::string line = std::move(head) + " " + std::to_string(pause);
    for (uint8_t b : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", b);
        line += hex;
    }
    m_lines.push_back(std::move(line));
}

void VhidTranscript::RecordWrite(std::span<const uint8_t> bytes) { Add("vhidev write", bytes); }

void VhidTranscript::RecordControl(uint32_t code, std::span<const uint8_t> in)
{
    char head[32];
    std::snprintf(head, sizeof head, "vhidflt 0x%X", static_cast<unsigned>(code));
    Add(head, in);
}

std::vector<std::string> VhidTranscript::Lines() const
{
    std::lock_guard guard(m_lock);
    return m_lines;
}

int RecordingFilter::Control(uint32_t code, std::span<const uint8_t> in, std::vector<uint8_t>* out)
{
    m_transcript.RecordControl(code, in);
    return m_inner.Control(code, in, out);
}

std::unique_ptr<HidDevice> RecordingHidBus::OpenPath(const std::string& path)
{
    class Device : public HidDevice {
    public:
        Device(std::unique_ptr<HidDevice> inner, VhidTranscript& transcript)
            : m_inner(std::move(inner)), m_transcript(transcript)
        {
        }
        int Write(std::span<const uint8_t> report) override
        {
            m_transcript.RecordWrite(report);
            return m_inner->Write(report);
        }
        int SendFeatureReport(std::span<const uint8_t> report) override { return m_inner->SendFeatureReport(report); }
        int GetFeatureReport(std::span<uint8_t> buffer) override { return m_inner->GetFeatureReport(buffer); }

    private:
        std::unique_ptr<HidDevice> m_inner;
        VhidTranscript& m_transcript;
    };
    auto inner = m_inner.OpenPath(path);
    if (!inner)
        return nullptr;
    return std::make_unique<Device>(std::move(inner), m_transcript);
}

} // namespace corvane
