#pragma once

#include "testsupport/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace corvane::test {

// A fresh home with its own config, data and runtime folders, put into the environment for the
// life of the object, so nothing reaches the real user's files.
class TempHome {
public:
    explicit TempHome(const std::string& tag) : m_folder(tag)
    {
        for (const char* sub : {"home", "config", "data", "runtime"})
            std::filesystem::create_directories(m_folder / sub);
        Set("HOME", Home());
        Set("XDG_CONFIG_HOME", Config());
        Set("XDG_DATA_HOME", Data());
        Set("XDG_RUNTIME_DIR", Runtime());
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    std::filesystem::path Root() const { return m_folder.Path(); }
    std::filesystem::path Home() const { return m_folder / "home"; }
    std::filesystem::path Config() const { return m_folder / "config"; }
    std::filesystem::path Data() const { return m_folder / "data"; }
    std::filesystem::path Runtime() const { return m_folder / "runtime"; }

private:
    static void Set(const char* name, const std::filesystem::path& value) { ::setenv(name, value.c_str(), 1); }

    TempFolder m_folder;

};

} // namespace corvane::test
