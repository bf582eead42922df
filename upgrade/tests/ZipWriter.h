#pragma once

#include <filesystem>
#include <string>

namespace corvane::test {

// Writes zip archives for tests with minizip, names taken as they are, hostile ones included.
class ZipWriter {
public:
    struct Entry {
        std::string name;
        std::string content;
        // With a value, the entry is marked as made on Unix with this st_mode (type and bits).
        unsigned unix_mode = 0;
        // Stored rather than deflated, so a test can find the bytes and spoil them.
        bool stored = false;
    };

    explicit ZipWriter(const std::filesystem::path& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool Add(const Entry& entry);
    bool Close();

    // Writes a whole archive; false when minizip could not.
    static bool Write(const std::filesystem::path& path, std::initializer_list<Entry> entries);
    // The bytes of a whole archive, for a server to hand out; empty when it could not be made.
    static std::string Archive(std::initializer_list<Entry> entries);

private:
    void* m_zip = nullptr;
};

} // namespace corvane::test
