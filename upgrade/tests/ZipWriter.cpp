#include "upgrade/tests/ZipWriter.h"

#include "testsupport/TempFolder.h"
#include "upgrade/tests/FileBytes.h"

#include <zip.h>
#include <zlib.h>

namespace corvane::test {

ZipWriter::ZipWriter(const std::filesystem::path& path) : m_zip(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}

ZipWriter::~ZipWriter()
{
    Close();
}

bool ZipWriter::Add(const Entry& entry)
{
    if (!m_zip)
        return false;
    zip_fileinfo info{};
    info.external_fa = static_cast<uLong>(entry.unix_mode) << 16;
    const uLong made_by = entry.unix_mode != 0 ? (3u << 8) | 20u : 20u;
    const int method = entry.stored ? 0 : Z_DEFLATED;
    if (zipOpenNewFileInZip4_64(m_zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                made_by, 0, 0)
        != ZIP_OK)
        return false;
    const bool written = entry.content.empty()
                         || zipWriteInFileInZip(m_zip, entry.content.data(), static_cast<unsigned>(entry.content.size()))
                                == ZIP_OK;
    return zipCloseFileInZip(m_zip) == ZIP_OK && written;
}

bool ZipWriter::Close()
{
    if (!m_zip)
        return true;
    const bool ok = zipClose(m_zip, nullptr) == ZIP_OK;
    m_zip = nullptr;
    return ok;
}

bool ZipWriter::Write(const std::filesystem::path& path, std::initializer_list<Entry> entries)
{
    ZipWriter writer(path);
    bool ok = true;
    for (const Entry& e : entries)
        ok = writer.Add(e) && ok;
    return writer.Close() && ok;
}

std::string ZipWriter::Archive(std::initializer_list<Entry> entries)
{
    const TempFolder scratch("zip");
    const std::filesystem::path zip = scratch / "archive.zip";
    return Write(zip, entries) ? FileBytes(zip) : std::string();
}

} // namespace corvane::test
