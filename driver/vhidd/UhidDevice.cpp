/*
 * Owns the /dev/uhid handle of the virtual device. Create registers it with the report descriptor
 * and ids, OnReadable answers what the kernel sends, and Destroy, also run by the destructor,
 * unregisters it and closes the handle. An output report written to the device is decoded by
 * DecodeSend and, when accepted, sent back as an input report; a refused one only raises the
 * Refused() count.
 */
#include "driver/vhidd/UhidDevice.h"

#include "driver/vhidcore/DeviceReports.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/uhid.h>
#include <unistd.h>

namespace corvane::vhid {

UhidDevice::~UhidDevice() { Destroy(); }

bool UhidDevice::WriteEvent(const void* event, std::size_t size)
{
    return ::write(m_fd, event, size) == static_cast<ssize_t>(size);
}

bool UhidDevice::Create()
{
    // Calling Create on an existing device does nothing and succeeds.
    if (m_fd >= 0)
        return true;
    m_fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        return false;
    uhid_event ev{};
    ev.type = UHID_CREATE2;
    std::strcpy(reinterpret_cast<char*>(ev.u.create2.name), "vhidev");
    std::strcpy(reinterpret_cast<char*>(ev.u.create2.phys), "corvane/vhidev");
    const auto descriptor = ReportDescriptor();
    ev.u.create2.rd_size = static_cast<uint16_t>(descriptor.size());
    std::copy(descriptor.begin(), descriptor.end(), ev.u.create2.rd_data);
    ev.u.create2.bus = BUS_USB; // hidapi lists no virtual-bus devices
    ev.u.create2.vendor = VendorId;
    ev.u.create2.product = ProductId;
    ev.u.create2.version = 0x0100;
    // If the create event is not written in full, the handle is closed, so Exists() stays false
    // and Create can be retried.
    if (!WriteEvent(&ev, sizeof ev)) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    return true;
}

void UhidDevice::Destroy()
{
    if (m_fd < 0)
        return;
    uhid_event ev{};
    ev.type = UHID_DESTROY;
    (void)WriteEvent(&ev, sizeof ev);
    ::close(m_fd);
    m_fd = -1;
}

bool UhidDevice::OnReadable()
{
    uhid_event ev{};
    const ssize_t n = ::read(m_fd, &ev, sizeof ev);
    // EAGAIN and EINTR mean there is nothing to read for now; any other read error is reported as
    // false. A read too short to hold even the type is ignored.
    if (n < 0)
        return errno == EAGAIN || errno == EINTR;
    if (n < static_cast<ssize_t>(sizeof ev.type))
        return true;
    switch (ev.type) {
    case UHID_OUTPUT: {
        // The kernel's size field is clamped to the data buffer, so a larger value cannot read
        // past it.
        const std::size_t size = std::min<std::size_t>(ev.u.output.size, sizeof ev.u.output.data);
        const auto report = ev.u.output.rtype == UHID_OUTPUT_REPORT
            ? DecodeSend({ev.u.output.data, size})
            : std::nullopt;
        if (!report) {
            ++m_refused;
            break;
        }
        uhid_event in{};
        in.type = UHID_INPUT2;
        in.u.input2.size = static_cast<uint16_t>(report->size());
        std::copy(report->begin(), report->end(), in.u.input2.data);
        (void)WriteEvent(&in, sizeof in);
        break;
    }
    case UHID_GET_REPORT:
    case UHID_SET_REPORT: {
        // No feature reports: refuse at once so a reader of the node is not left waiting. Both
        // replies start with the request's id and an error field.
        uhid_event reply{};
        const bool get = ev.type == UHID_GET_REPORT;
        reply.type = get ? UHID_GET_REPORT_REPLY : UHID_SET_REPORT_REPLY;
        reply.u.get_report_reply.id = get ? ev.u.get_report.id : ev.u.set_report.id;
        reply.u.get_report_reply.err = EIO;
        (void)WriteEvent(&reply, sizeof reply);
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace corvane::vhid
