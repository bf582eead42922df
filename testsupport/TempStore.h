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

    // Stores one key's function as the program would; answers the row's id.
    int32_t AddKey(int32_t profile, int key, int type, int value, const wchar_t* desc, int layer = 0)
    {
        KeyMacroRecord r;
        r.profile = profile;
        r.fn_layer = layer;
        r.key_code = key;
        r.macro_type = type;
        r.macro_value = value;
        r.macro_desc = desc;
        return store.SaveKeyAssignment(r);
    }

    ConfigStore store;

private:
    TempFolder m_folder;
};

} // namespace corvane::test
