#pragma once

#include "store/ConfigStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace corvane::test {

// A store of its own in a temporary data folder, removed afterwards.
class TempStore {
public:
    explicit TempStore(const wchar_t* model = L"model")
    {
        static std::atomic<int> counter{0};
        m_folder = std::filesystem::temp_directory_path()
                   / ("corvane-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_folder / "db");
        EXPECT_TRUE(store.OpenForDevice(m_folder, model));
    }
    ~TempStore()
    {
        store.Close();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }

    ConfigStore store;

private:
    std::filesystem::path m_folder;
};

} // namespace corvane::test
