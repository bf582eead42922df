#pragma once

#include "store/ConfigStore.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace corvane::fuzz {

// One store for the whole run in a temporary folder, started afresh now and then so it stays small.
class FuzzStore {
public:
    explicit FuzzStore(const char* tag)
        : m_folder(std::filesystem::temp_directory_path()
                   / (std::string("corvane-") + tag + "-fuzz-" + std::to_string(::getpid())))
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
        if (!store.OpenForDevice(m_folder, L"fuzz"))
            std::abort(); // a harness without its store would only find false crashes
    }
    std::filesystem::path m_folder;
    unsigned m_runs = 0;
};

} // namespace corvane::fuzz
