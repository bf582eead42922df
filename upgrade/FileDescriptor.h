#pragma once

#include <string_view>
#include <utility>

namespace corvane {

// An open file descriptor, closed when the object goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    // Writes every byte, going on after interruptions; false on any error.
    [[nodiscard]] bool WriteAll(std::string_view bytes) const;
    // Closes now, so that a late write error is seen; false when closing failed.
    bool Close();

private:
    int m_fd;
};

} // namespace corvane
