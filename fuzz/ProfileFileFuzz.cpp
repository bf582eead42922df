/*
 * A fuzz harness that imports arbitrary bytes as a profile file and exports any imported profile,
 * finding only crashes.
 */
#include "fuzz/FuzzStore.h"
#include "profiles/ProfileFile.h"
#include "store/ConfigStore.h"
#include "xml/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Imports arbitrary bytes as a profile file, then exports what was imported again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static corvane::fuzz::FuzzStore fuzz("profile");
    corvane::ConfigStore& store = fuzz.Next();
    corvane::XmlDocument doc;
    if (!doc.LoadFromMemory({reinterpret_cast<const std::byte*>(data), size}))
        return 0;
    const auto result = corvane::ProfileFile::ReadDocument(store, doc, L"fuzz", nullptr);
    // The export's text is discarded; only running it matters.
    if (result.profile > 0)
        (void)corvane::ProfileFile::ExportText(store, result.profile, L"fuzz");
    return 0;
}
