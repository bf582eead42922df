/*
 * Finds the hidraw nodes with the given vendor and product ids that exist but refuse this user. It
 * lists class/hidraw under a sysfs root, reads each entry's ids from its uevent, and runs the open
 * check on the matching node under a device root. Explain turns one result into a message.
 */
#include "platform/hid/ClosedHidNodes.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace corvane {

namespace {

int TryOpen(const std::string& node)
{
    // Opens read-write without blocking and closes at once; only the errno matters.
    const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// HID_ID=BBBB:VVVVVVVV:PPPPPPPP from the HID device's uevent.
bool ReadIds(const std::filesystem::path& uevent, uint16_t& vid, uint16_t& pid)
{
    std::ifstream in(uevent);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("HID_ID=", 0) != 0)
            continue;
        // substr(7) skips "HID_ID=". For "0003:00003A71:00000201" the two 8-digit hex fields give
        // v 0x3A71 and p 0x201. A wrong length, a wrong separator or a field above 0xFFFF rejects
        // the entry, and only the first HID_ID line is read.
        const std::string_view id = std::string_view(line).substr(7);
        if (id.size() != 22 || id[4] != ':' || id[13] != ':')
            return false;
        uint32_t v = 0;
        uint32_t p = 0;
        const auto rv = std::from_chars(id.data() + 5, id.data() + 13, v, 16);
        const auto rp = std::from_chars(id.data() + 14, id.data() + 22, p, 16);
        if (rv.ec != std::errc() || rp.ec != std::errc() || v > 0xFFFF || p > 0xFFFF)
            return false;
        vid = static_cast<uint16_t>(v);
        pid = static_cast<uint16_t>(p);
        return true;
    }
    return false;
}

} // namespace

ClosedHidNodes::ClosedHidNodes(std::filesystem::path sysRoot, std::filesystem::path devRoot, OpenCheck check)
    : m_sysRoot(std::move(sysRoot)), m_devRoot(std::move(devRoot)), m_check(check ? std::move(check) : OpenCheck(TryOpen))
{
}

std::vector<ClosedHidNode> ClosedHidNodes::Find(const std::vector<std::pair<uint16_t, uint16_t>>& ids) const
{
    std::vector<ClosedHidNode> closed;
    std::error_code ec;
    // The error_code overload makes a missing sysRoot yield no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(m_sysRoot / "class/hidraw", ec)) {
        ClosedHidNode found;
        if (!ReadIds(entry.path() / "device/uevent", found.vid, found.pid)
            || std::find(ids.begin(), ids.end(), std::make_pair(found.vid, found.pid)) == ids.end())
            continue;
        found.node = (m_devRoot / entry.path().filename()).string();
        const int error = m_check(found.node);
        // Only a permission refusal counts; a node that opens, or one that is gone or fails
        // otherwise, is left out.
        if (error == EACCES || error == EPERM)
            closed.push_back(found);
    }
    // Shorter names come first and equal lengths go by text, so hidraw3 comes before hidraw12.
    std::sort(closed.begin(), closed.end(), [](const ClosedHidNode& a, const ClosedHidNode& b) {
        return a.node.size() != b.node.size() ? a.node.size() < b.node.size() : a.node < b.node;
    });
    return closed;
}

std::string ClosedHidNodes::Explain(const ClosedHidNode& node)
{
    char ids[16];
    // Four lower-case hex digits each, so 0x3A71 prints as 3a71.
    std::snprintf(ids, sizeof ids, "%04x:%04x", node.vid, node.pid);
    return "keyboard " + std::string(ids) + " at " + node.node
           + " is there but this user may not open it: run scripts/install-udev-rules.sh from the source tree, "
             "or install the corvane package, then plug it in again";
}

} // namespace corvane
