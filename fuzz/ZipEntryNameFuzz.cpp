#include "upgrade/ZipEntryName.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Cleans arbitrary bytes as a zip entry name; whatever comes out must stay below the folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const auto clean = corvane::ZipEntryName::Clean(name);
    if (!clean)
        return 0;
    if (clean->parts.empty())
        std::abort();
    for (const std::string& part : clean->parts) {
        if (part.empty() || part == "." || part == ".." || part.find_first_of(std::string_view("/\\:\0", 4)) != part.npos)
            std::abort();
    }
    return 0;
}
