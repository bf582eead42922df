#pragma once

#include "store/ConfigStore.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane::test {

// A store of its own in a temporary data folder, removed afterwards.
class TempStore {
public:
    explicit TempStore(const wchar_t* model = L"model") : m_folder("store")
    {
        std::filesystem::create_directories(m_folder / "db");
        EXPECT_TRUE(store.OpenForDevice(m_folder.Path(), model));
    }
    ~TempStore() { store.Close(); }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const std::filesystem::path& Folder() const { return m_folder.Path(); }

    ConfigStore store;

private:
    TempFolder m_folder;
};

} // namespace corvane::test
