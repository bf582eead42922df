#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace corvane::test {

// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when the object goes. Each one is new (mkdtemp), so tests running side by side never share one.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / ("corvane-" + tag + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Empty only when the folder could not be made.
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }
    std::string String() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

} // namespace corvane::test
