/*
 * Wraps a HID transport so that each opened device is a RecordingDevice, which forwards every call
 * and then reports it through Record. Enumerate rebuilds the map from open path to interface name,
 * so a path gets its real name only if the last Enumerate listed it before OpenPath; otherwise it
 * is recorded as "cmd-1". Record appends to the transcript and echoes the formatted line, both
 * under m_lock.
 */
#include "platform/RecordingTransport.h"

#include <algorithm>

namespace corvane {

namespace {

// The USB interface number whose reports are named "live"; every other interface is named "cmd".
constexpr int LiveFrameInterface = 3;

class RecordingDevice : public HidDevice {
public:
    // The owner must outlive the device, since every forwarded call records through it.
    RecordingDevice(std::unique_ptr<HidDevice> inner, RecordingTransport& owner, std::string name)
        : m_inner(std::move(inner)), m_owner(owner), m_name(std::move(name))
    {
    }

    // As on the emulator, a write or feature report the device did not take leaves no line.
    int Write(std::span<const uint8_t> report) override
    {
        const int n = m_inner->Write(report);
        if (n > 0)
            m_owner.Record(m_name, Transcript::Op::Write, report, true);
        return n;
    }

    int SendFeatureReport(std::span<const uint8_t> report) override
    {
        const int n = m_inner->SendFeatureReport(report);
        if (n > 0)
            m_owner.Record(m_name, Transcript::Op::FeatureSet, report, true);
        return n;
    }

    int GetFeatureReport(std::span<uint8_t> buffer) override
    {
        const int n = m_inner->GetFeatureReport(buffer);
        // A read is always recorded, answered or not, with at most the first 8 bytes of the
        // buffer, which by now hold the answer. A 65-byte buffer logs 8 bytes, and when n <= 0 the
        // transcript keeps none.
        m_owner.Record(m_name, Transcript::Op::FeatureGet, buffer.first(std::min<size_t>(buffer.size(), 8)), n > 0);
        return n;
    }

private:
    std::unique_ptr<HidDevice> m_inner;
    RecordingTransport& m_owner;
    const std::string m_name;
};

} // namespace

// The inner transport and the clock are held by reference and must outlive this object.
RecordingTransport::RecordingTransport(HidTransport& inner, Clock& clock, ModeOf mode_of)
    : m_inner(inner), m_clock(clock), m_modeOf(std::move(mode_of))
{
}

std::vector<HidDeviceInfo> RecordingTransport::Enumerate(uint16_t vendor_id, uint16_t product_id)
{
    // The inner enumeration runs outside the lock; only the rebuild of the name map holds it.
    std::vector<HidDeviceInfo> found = m_inner.Enumerate(vendor_id, product_id);
    std::lock_guard guard(m_lock);
    // Names come from the latest enumeration only, so a path it does not list loses its name.
    m_names.clear();
    for (const HidDeviceInfo& info : found) {
        tarn::CString path = info.interface_path;
        // An interface counts as live when its number is 3 or its upper-cased interface path
        // contains "&MI_03". The case change is made on the local copy, not on info. Mode 0 with
        // interface 3 gives "live0", and ids that no model has give mode -1, so "cmd-1" or
        // "live-1".
        const bool live = info.interface_number == LiveFrameInterface || path.MakeUpper().Find(L"&MI_03") >= 0;
        // Collections of one node share its path; the first listed names it.
        m_names.emplace(info.path, (live ? "live" : "cmd") + std::to_string(m_modeOf(info.vendor_id, info.product_id)));
    }
    return found;
}

std::unique_ptr<HidDevice> RecordingTransport::OpenPath(const std::string& path)
{
    // A failed open returns null and records nothing.
    std::unique_ptr<HidDevice> device = m_inner.OpenPath(path);
    if (!device)
        return nullptr;
    std::string name;
    {
        std::lock_guard guard(m_lock);
        const auto it = m_names.find(path);
        // A path missing from the last enumeration falls back to "cmd-1".
        name = it != m_names.end() ? it->second : "cmd-1";
    }
    // The wrapper owns the inner device, so destroying it closes the device.
    return std::make_unique<RecordingDevice>(std::move(device), *this, std::move(name));
}

void RecordingTransport::Record(const std::string& interface, Transcript::Op op, std::span<const uint8_t> bytes,
                                bool answered)
{
    std::lock_guard guard(m_lock);
    // The clock's requested pause total is passed as the time, and Transcript subtracts the
    // previous report's value from it. The echo runs with m_lock held, so lines come out one at a
    // time in transcript order, and the echo must not call back into this transport's locked
    // methods.
    const Transcript::Entry entry = m_transcript.Record(interface, op, m_clock.RequestedPauseMs(), bytes, answered);
    if (m_echo)
        m_echo(Transcript::Format(entry));
}

} // namespace corvane
