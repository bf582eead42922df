/*
 * Takes sole hold of one keyboard's evdev node and repeats it through a uinput clone built from
 * the same device, so the desktop still gets the keys the verdict passes. Grab opens the node
 * without blocking and, only when no key is down, creates the libevdev handle, grabs it and clones
 * it; the caller then polls Fd() and CloneFd(). OnReadable drains the node, pairing each key event
 * with the MSC_SCAN that came before it, while OnCloneReadable passes LED writes on the clone back
 * to the hardware.
 */
#include "driver/vhidd/GrabbedKeyboard.h"

#include <cerrno>
#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace corvane::vhid {

namespace {

// Compared with the upper 16 bits of an MSC_SCAN value; on a match the lower 16 bits become the
// usage.
constexpr uint32_t KeyboardPage = 0x07;

} // namespace

GrabbedKeyboard::GrabbedKeyboard(std::string node, KeyVerdict verdict) : m_node(std::move(node)), m_verdict(std::move(verdict))
{
}

GrabbedKeyboard::~GrabbedKeyboard()
{
    if (m_clone)
        libevdev_uinput_destroy(m_clone);
    if (m_dev) {
        libevdev_grab(m_dev, LIBEVDEV_UNGRAB);
        libevdev_free(m_dev);
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

bool GrabbedKeyboard::AnyKeyDown(int fd)
{
    // EVIOCGKEY fills one bit per key code, so KEY_MAX / 8 + 1 bytes cover every code and any
    // nonzero byte means some key is down; a failing ioctl counts as no key down.
    unsigned char keys[KEY_MAX / 8 + 1] = {};
    if (::ioctl(fd, EVIOCGKEY(sizeof keys), keys) < 0)
        return false;
    for (unsigned char byte : keys)
        if (byte)
            return true;
    return false;
}

GrabbedKeyboard::GrabResult GrabbedKeyboard::Grab()
{
    m_fd = ::open(m_node.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        return GrabResult::Failed;
    if (AnyKeyDown(m_fd)) {
        ::close(m_fd);
        m_fd = -1;
        return GrabResult::KeysDown;
    }
    // Whatever step fails, all that was taken is undone, so Fd() and CloneFd() both give -1 and
    // Grab can be tried again.
    if (libevdev_new_from_fd(m_fd, &m_dev) != 0 || libevdev_grab(m_dev, LIBEVDEV_GRAB) != 0
        || libevdev_uinput_create_from_device(m_dev, LIBEVDEV_UINPUT_OPEN_MANAGED, &m_clone) != 0) {
        if (m_dev)
            libevdev_free(m_dev);
        m_dev = nullptr;
        m_clone = nullptr;
        ::close(m_fd);
        m_fd = -1;
        return GrabResult::Failed;
    }
    const int cloneFd = libevdev_uinput_get_fd(m_clone);
    ::fcntl(cloneFd, F_SETFL, ::fcntl(cloneFd, F_GETFL) | O_NONBLOCK);
    return GrabResult::Grabbed;
}

int GrabbedKeyboard::CloneFd() const { return m_clone ? libevdev_uinput_get_fd(m_clone) : -1; }

void GrabbedKeyboard::Handle(uint16_t type, uint16_t code, int32_t value)
{
    if (type == EV_MSC && code == MSC_SCAN) {
        m_scan = static_cast<uint32_t>(value);
    } else if (type == EV_KEY) {
        // Example: scan 0x00070004 gives usage 0x0004; a scan on another page, or a key event with
        // no MSC_SCAN since the last key or SYN_REPORT, gives 0.
        const uint16_t usage = (m_scan >> 16) == KeyboardPage ? static_cast<uint16_t>(m_scan & 0xFFFF) : 0;
        m_scan = 0;
        // A refused key is not written, but the MSC and SYN events around it still reach the
        // clone.
        if (!m_verdict(usage, value))
            return;
    } else if (type == EV_SYN && code == SYN_REPORT) {
        m_scan = 0;
    }
    libevdev_uinput_write_event(m_clone, type, code, value);
}

bool GrabbedKeyboard::OnReadable()
{
    input_event ev{};
    for (;;) {
        int rc = libevdev_next_event(m_dev, LIBEVDEV_READ_FLAG_NORMAL, &ev);
        if (rc == LIBEVDEV_READ_STATUS_SYNC) {
            // Events were dropped: catch up with the device's state as libevdev replays it.
            while (rc == LIBEVDEV_READ_STATUS_SYNC) {
                Handle(ev.type, ev.code, ev.value);
                rc = libevdev_next_event(m_dev, LIBEVDEV_READ_FLAG_SYNC, &ev);
            }
            continue;
        }
        if (rc == -EAGAIN)
            return true;
        if (rc != LIBEVDEV_READ_STATUS_SUCCESS)
            return false;
        Handle(ev.type, ev.code, ev.value);
    }
}

void GrabbedKeyboard::OnCloneReadable()
{
    input_event ev{};
    while (::read(CloneFd(), &ev, sizeof ev) == static_cast<ssize_t>(sizeof ev)) {
        if (ev.type == EV_LED)
            libevdev_kernel_set_led_value(m_dev, ev.code, ev.value ? LIBEVDEV_LED_ON : LIBEVDEV_LED_OFF);
    }
}

} // namespace corvane::vhid
