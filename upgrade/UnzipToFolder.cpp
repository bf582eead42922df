/*
 * Extracts a zip with minizip below a folder that is opened once as a descriptor. Every path step
 * is then taken with mkdirat and openat relative to that descriptor, never through the folder's
 * name. Run walks the entries, and for each one Extraction reads the name, cleans it with
 * ZipEntryName::Clean, checks the type and mode bits, opens the parent folders one by one and
 * writes the file. m_written is shared across all entries, so the size cap holds for the whole
 * archive. A failing entry does not stop the walk; it only makes Run answer false.
 */
#include "upgrade/UnzipToFolder.h"

#include "upgrade/FileDescriptor.h"
#include "upgrade/ZipEntryName.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>
#include <vector>

namespace corvane {

namespace {

// The host system byte of the zip "version made by" field; 3 means Unix, whose entries carry a
// mode in the external attributes.
constexpr unsigned UnixHost = 3;

class Extraction {
public:
    Extraction(unzFile zip, int root) : m_zip(zip), m_root(root) {}

    bool CurrentEntry()
    {
        unz_file_info64 info{};
        // The first call only learns size_filename. The second reads the name with room for a
        // terminator.
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        std::vector<char> raw(info.size_filename + 1, '\0');
        if (unzGetCurrentFileInfo64(m_zip, &info, raw.data(), static_cast<uLong>(raw.size()), nullptr, 0, nullptr, 0)
            != UNZ_OK)
            return false;
        const auto name = ZipEntryName::Clean(std::string_view(raw.data(), info.size_filename));
        // Bit 0 of the general-purpose flag marks an encrypted entry.
        if (!name || (info.flag & 1) != 0)
            return false;
        // For Unix-made entries, the high 16 bits hold st_mode; other hosts give 0. Example: a
        // regular file stored with 0100755 keeps type S_IFREG and its exec bits, while a link
        // stored with 0120777 fails the type check.
        const auto unix_mode = static_cast<mode_t>((info.version >> 8) == UnixHost ? info.external_fa >> 16 : 0);
        const mode_t type = unix_mode & S_IFMT;
        if (type != 0 && type != S_IFREG && type != S_IFDIR)
            return false;

        // A folder entry creates every part, and a file creates all but its leaf. Example:
        // "bin/tool" gives parts {bin, tool}, so one folder is entered.
        const size_t folders = name->folder ? name->parts.size() : name->parts.size() - 1;
        // The root is duplicated so the loop's FileDescriptor can own and close each level without
        // closing m_root.
        FileDescriptor dir(::dup(m_root));
        for (size_t i = 0; i < folders && dir.Get() >= 0; ++i)
            dir = EnterFolder(dir.Get(), name->parts[i]);
        if (dir.Get() < 0)
            return false;
        if (name->folder)
            return true;
        // Any execute bit in the stored mode gives 0755, otherwise 0644; the process umask still
        // applies at creation.
        return WriteFile(dir.Get(), name->parts.back(), (unix_mode & 0111) != 0 ? 0755 : 0644);
    }

private:
    static FileDescriptor EnterFolder(int parent, const std::string& part)
    {
        // EEXIST is accepted here, and the openat below then refuses anything that is not a real
        // folder.
        if (::mkdirat(parent, part.c_str(), 0755) != 0 && errno != EEXIST)
            return FileDescriptor();
        // A link in the folder's place stops here rather than leading elsewhere.
        return FileDescriptor(::openat(parent, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }

    bool WriteFile(int dir, const std::string& leaf, mode_t mode)
    {
        // Whatever was there, a link included, goes first; the new file is created afresh.
        if (::unlinkat(dir, leaf.c_str(), 0) != 0 && errno != ENOENT)
            return false;
        FileDescriptor file(::openat(dir, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file.Get() < 0)
            return false;
        // Close runs only after a complete copy, so a late write error still counts; on any
        // failure the half-written file is unlinked.
        const bool whole = CopyCurrent(file) && file.Close();
        if (!whole)
            ::unlinkat(dir, leaf.c_str(), 0);
        return whole;
    }

    bool CopyCurrent(const FileDescriptor& file)
    {
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            return false;
        std::vector<char> buffer(64 * 1024);
        bool ok = true;
        while (ok) {
            const int n = unzReadCurrentFile(m_zip, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (n <= 0) {
                // A negative count is a read or inflate error; 0 ends the entry.
                ok = n == 0;
                break;
            }
            m_written += static_cast<uint64_t>(n);
            // The total is raised before writing, so the block that crosses the cap is never
            // written.
            ok = m_written <= UnzipToFolder::MaxUnpackedBytes && file.WriteAll(std::string_view(buffer.data(), static_cast<size_t>(n)));
        }
        // Closing checks the entry's CRC.
        return unzCloseCurrentFile(m_zip) == UNZ_OK && ok;
    }

    unzFile m_zip;
    int m_root;
    uint64_t m_written = 0;
};

} // namespace

bool UnzipToFolder::Run(const std::filesystem::path& zip, const std::filesystem::path& folder)
{
    const FileDescriptor root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.Get() < 0)
        return false;
    unzFile archive = unzOpen64(zip.c_str());
    if (!archive)
        return false;
    Extraction extraction(archive, root.Get());
    bool all = true;
    int step = unzGoToFirstFile(archive);
    for (; step == UNZ_OK; step = unzGoToNextFile(archive))
        all = extraction.CurrentEntry() && all;
    unzClose(archive);
    // Any other final step means the walk through the central directory broke off before the last
    // entry.
    return all && step == UNZ_END_OF_LIST_OF_FILE;
}

} // namespace corvane
