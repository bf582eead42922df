/*
 * WriteAll loops over short writes, retries EINTR and treats a zero-byte write as failure, so it
 * cannot spin forever.
 */
#include "upgrade/FileDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace corvane {

bool FileDescriptor::WriteAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool FileDescriptor::Close()
{
    const int fd = m_fd;
    // Cleared before closing, so a second Close, or the destructor, closes nothing.
    m_fd = -1;
    return fd < 0 || ::close(fd) == 0;
}

} // namespace corvane
