#include "profiles/ProfileFile.h"
#include "store/ConfigStore.h"
#include "xml/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// One store for the whole run in a temporary folder, started afresh now and then so it stays small.
class FuzzStore {
public:
    FuzzStore() : m_folder(std::filesystem::temp_directory_path() / ("corvane-profile-fuzz-" + std::to_string(::getpid())))
    {
        Renew();
    }
    ~FuzzStore()
    {
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    corvane::ConfigStore& Next()
    {
        if (++m_runs % 500 == 0)
            Renew();
        return store;
    }

    corvane::ConfigStore store;

private:
    void Renew()
    {
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
        std::filesystem::create_directories(m_folder / "db", ec);
        store.OpenForDevice(m_folder, L"fuzz");
    }
    std::filesystem::path m_folder;
    unsigned m_runs = 0;
};



} // namespace

// Imports arbitrary bytes as a profile file, then exports what was imported again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzStore fuzz;
    corvane::ConfigStore& store = fuzz.Next();
    corvane::XmlDocument doc;
    if (!doc.LoadFromMemory({reinterpret_cast<const std::byte*>(data), size}))
        return 0;
    const auto result = corvane::ProfileFile::ReadDocument(store, doc, L"fuzz", nullptr);
    if (result.profile > 0)
        (void)corvane::ProfileFile::ExportText(store, result.profile, L"fuzz");
    return 0;
}
