#pragma once

#include "platform/Clock.h"
#include "platform/HidTransport.h"
#include "platform/Transcript.h"

#include <functional>
#include <map>
#include <mutex>

namespace corvane {

// Passes every call on to the bus and keeps each report in a transcript, named and timed the way
// the emulator names and times its own: "cmd<mode>" or "live<mode>", the pause being what was
// requested of the clock since the report before. corvanectl's --transcript and the program's
// CORVANE_TRACE=hid (HidTrace.h) both stand on it.
class RecordingTransport : public HidTransport {
public:
    // The connection mode of the catalogue's first model with these ids; -1 when none has them.
    using ModeOf = std::function<int(uint16_t vid, uint16_t pid)>;

    RecordingTransport(HidTransport& inner, Clock& clock, ModeOf mode_of);

    bool Init() override { return m_inner.Init(); }
    std::vector<HidDeviceInfo> Enumerate(uint16_t vendor_id, uint16_t product_id) override;
    std::unique_ptr<HidDevice> OpenPath(const std::string& path) override;

    const Transcript& GetTranscript() const { return m_transcript; }
    // Hands each report's line (Transcript::Format) to `echo` as it happens, also from other threads.
    void EchoTo(std::function<void(const std::string& line)> echo) { m_echo = std::move(echo); }
    void Record(const std::string& interface, Transcript::Op op, std::span<const uint8_t> bytes, bool answered);

private:
    HidTransport& m_inner;
    Clock& m_clock;
    ModeOf m_modeOf;
    std::mutex m_lock;
    std::map<std::string, std::string> m_names; // open path -> interface name, from the last enumeration
    Transcript m_transcript;
    std::function<void(const std::string&)> m_echo;
};

} // namespace corvane
