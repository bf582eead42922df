#pragma once

#include <cstdint>
#include <filesystem>

namespace corvane {

// Unpacks every entry of a zip archive below `folder`, in order, and answers true only when
// every entry was written whole. An entry fails, and is left out, when its name would leave
// the folder (see ZipEntryName), when it is a link or another special file, when it is
// encrypted or corrupt, or when its path meets a link already in the folder: links are
// replaced, never followed. The folder must exist.
class UnzipToFolder {
public:
    // All entries together may not unpack to more than this.
    static constexpr uint64_t MaxUnpackedBytes = 2ull * 1024 * 1024 * 1024;

    [[nodiscard]] static bool Run(const std::filesystem::path& zip, const std::filesystem::path& folder);
};

} // namespace corvane
