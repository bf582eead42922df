#include "vhid/VHidev.h"

#include "driver/vhidcore/DeviceReports.h"

#include <algorithm>

namespace corvane {

namespace {

// The name the daemon gives the device; another DEED:FEED device is not ours.
constexpr const wchar_t* DeviceName = L"vhidev";

} // namespace

VHidev::VHidev(HidTransport& bus)
    : m_bus(bus),
      m_keyboard{vhid::Keyboard, std::vector<uint8_t>(33), this},
      m_mouse{vhid::Mouse, std::vector<uint8_t>(4), this},
      m_consumer{vhid::Consumer, std::vector<uint8_t>(2), this},
      m_system{vhid::System, std::vector<uint8_t>(2), this}
{
}

std::vector<uint8_t> VHidev::SendBuffer(const uint8_t* data, std::size_t length, uint8_t report_id)
{
    std::vector<uint8_t> buffer(vhid::SendSize);
    buffer[0] = vhid::SendReportId;
    std::size_t at = 1;
    if (report_id != 0)
        buffer[at++] = report_id;
    std::copy_n(data, std::min(length, buffer.size() - at), buffer.begin() + static_cast<std::ptrdiff_t>(at));
    return buffer;
}

bool VHidev::FindVirtualDevice()
{
    std::lock_guard guard(m_lock);
    return FindLocked();
}

bool VHidev::FindLocked()
{
    if (m_device)
        return true;
    for (const HidDeviceInfo& info : m_bus.Enumerate(vhid::VendorId, vhid::ProductId)) {
        if (info.vendor_id != vhid::VendorId || info.product_id != vhid::ProductId
            || info.usage_page != vhid::VendorUsagePage || info.usage != vhid::VendorUsage
            || !(info.product_string == DeviceName))
            continue;
        if ((m_device = m_bus.OpenPath(info.path)))
            return true;
    }
    return false;
}

int VHidev::Send(const uint8_t* data, std::size_t length, uint8_t report_id)
{
    std::lock_guard guard(m_lock);
    return SendLocked(data, length, report_id);
}

int VHidev::SendLocked(const uint8_t* data, std::size_t length, uint8_t report_id)
{
    if (!m_device)
        return -1;
    const std::vector<uint8_t> buffer = SendBuffer(data, length, report_id);
    const int written = m_device->Write(buffer);
    if (written < 0)
        m_device.reset(); // gone (the daemon restarted): search again next time
    return written;
}

int VHidev::SendChannel(const Channel& channel)
{
    return channel.proxy == this ? SendLocked(channel.data.data(), channel.data.size(), channel.report_id)
                                 : channel.proxy->Send(channel.data.data(), channel.data.size(), channel.report_id);
}

void VHidev::SetInput(int kind, int code, bool pressed)
{
    std::lock_guard guard(m_lock);
    if (kind == KindKeyboard) {
        if (code < 0 || code > 255)
            return;
        const auto bit = static_cast<uint8_t>(1u << (code & 7));
        uint8_t& byte = m_keyboard.data[1 + (static_cast<std::size_t>(code) >> 3)];
        byte = static_cast<uint8_t>(pressed ? byte | bit : byte & ~bit);
        SendChannel(m_keyboard);
    } else if (kind == KindMouse) {
        if (code < 0 || code >= 8)
            return;
        const auto bit = static_cast<uint8_t>(1u << code);
        m_mouse.data[0] = static_cast<uint8_t>(pressed ? m_mouse.data[0] | bit : m_mouse.data[0] & ~bit);
        SendChannel(m_mouse);
    } else if (kind == KindConsumer) {
        const auto usage = static_cast<uint16_t>(pressed ? code : 0);
        m_consumer.data[0] = static_cast<uint8_t>(usage);
        m_consumer.data[1] = static_cast<uint8_t>(usage >> 8);
        SendChannel(m_consumer);
    }
}

void VHidev::ReleaseAll()
{
    std::lock_guard guard(m_lock);
    for (Channel* channel : {&m_keyboard, &m_mouse, &m_consumer, &m_system}) {
        std::fill(channel->data.begin(), channel->data.end(), uint8_t{0});
        SendChannel(*channel);
    }
}

} // namespace corvane
