/*
 * Emulates the virtual input device on the bus. While present it lists five collections on one
 * path and hands out handles tagged with the current generation. Each written buffer goes through
 * vhid::DecodeSend; decoded reports are all kept, along with the latest one per report id.
 * SetPresent(false) bumps the generation and clears the latest reports, so handles opened earlier
 * fail even after the device returns.
 */
#include "emulator/EmulatedVHidev.h"

#include "driver/vhidcore/DeviceReports.h"

namespace corvane {

namespace {

class Handle : public HidDevice {
public:
    Handle(EmulatedVHidev& device, uint64_t generation) : m_device(device), m_generation(generation) {}
    // Writes carry the generation captured at open. Feature reports are always refused.
    int Write(std::span<const uint8_t> report) override { return m_device.OnWrite(report, m_generation); }
    int SendFeatureReport(std::span<const uint8_t>) override { return -1; }
    int GetFeatureReport(std::span<uint8_t>) override { return -1; }

private:
    EmulatedVHidev& m_device;
    const uint64_t m_generation;
};

} // namespace

std::vector<HidDeviceInfo> EmulatedVHidev::Collections() const
{
    std::lock_guard guard(m_lock);
    if (!m_present)
        return {};
    // All five entries share one path and differ only in usage page and usage.
    const uint16_t pages[5][2] = {{0x01, 0x06}, {0x01, 0x02}, {0x0C, 0x01}, {0x01, 0x80}, {vhid::VendorUsagePage, vhid::VendorUsage}};
    std::vector<HidDeviceInfo> out;
    for (const auto& page : pages) {
        HidDeviceInfo info;
        info.path = Path;
        info.interface_path = L"\\\\?\\HID#VID_DEED&PID_FEED#EMULATED";
        info.vendor_id = vhid::VendorId;
        info.product_id = vhid::ProductId;
        info.product_string = L"vhidev";
        info.usage_page = page[0];
        info.usage = page[1];
        out.push_back(info);
    }
    return out;
}

std::unique_ptr<HidDevice> EmulatedVHidev::Open()
{
    std::lock_guard guard(m_lock);
    if (!m_present)
        return nullptr;
    return std::make_unique<Handle>(*this, m_generation);
}

void EmulatedVHidev::SetPresent(bool present)
{
    std::lock_guard guard(m_lock);
    // Only a present-to-absent change bumps the generation; repeated calls with the same value
    // change nothing.
    if (m_present && !present) {
        ++m_generation;
        for (auto& last : m_last)
            last.clear(); // the kernel drops a removed device's held input
    }
    m_present = present;
}

bool EmulatedVHidev::Present() const
{
    std::lock_guard guard(m_lock);
    return m_present;
}

uint64_t EmulatedVHidev::Generation() const
{
    std::lock_guard guard(m_lock);
    return m_generation;
}

int EmulatedVHidev::OnWrite(std::span<const uint8_t> buffer, uint64_t generation)
{
    std::lock_guard guard(m_lock);
    if (!m_present || generation != m_generation)
        return -1;
    const auto report = vhid::DecodeSend(buffer);
    // A refused buffer still reports its full size as written, so only Refused() shows the
    // refusal.
    if (!report) {
        ++m_refused;
        return static_cast<int>(buffer.size());
    }
    m_last[report->front()] = *report;
    m_reports.push_back(*report);
    return static_cast<int>(buffer.size());
}

std::vector<std::vector<uint8_t>> EmulatedVHidev::Reports() const
{
    std::lock_guard guard(m_lock);
    return m_reports;
}

int EmulatedVHidev::Refused() const
{
    std::lock_guard guard(m_lock);
    return m_refused;
}

std::vector<uint8_t> EmulatedVHidev::LastReport(uint8_t report_id) const
{
    std::lock_guard guard(m_lock);
    return report_id < m_last.size() ? m_last[report_id] : std::vector<uint8_t>();
}

std::vector<int> EmulatedVHidev::HeldKeys() const
{
    std::lock_guard guard(m_lock);
    std::vector<int> held;
    const auto& kb = m_last[vhid::Keyboard];
    // Bytes from index 2 on form a bitmap: bit b of byte i is usage (i-2)*8+b. For example,
    // kb[3]=0x01 gives usage 8.
    for (std::size_t i = 2; i < kb.size(); ++i)
        for (int bit = 0; bit < 8; ++bit)
            if (kb[i] & (1 << bit))
                held.push_back(static_cast<int>((i - 2) * 8) + bit);
    return held;
}

} // namespace corvane
