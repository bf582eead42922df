#include "tarnui/core/Manager.h"

#include <filesystem>
#include <mutex>

namespace TarnUI {

using tarn::CString;

namespace {

struct Settings {
    std::mutex lock;
    tarn::HINSTANCE instance = nullptr;
    CString fontName = L"SourceHanSansCN-Regular";
    int fontWidth = 14;
    CString programFolder;
};

Settings& Get()
{
    static Settings s;
    return s;
}

CString ExecutableFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return L"./";
    return CString::FromUtf8(exe.parent_path().string() + "/");
}

} // namespace

void Manager::SetInstance(tarn::HINSTANCE instance)
{
    std::lock_guard lock(Get().lock);
    Get().instance = instance;
}

tarn::HINSTANCE Manager::GetInstance()
{
    std::lock_guard lock(Get().lock);
    return Get().instance;
}

void Manager::SetFontName(const CString& family)
{
    std::lock_guard lock(Get().lock);
    Get().fontName = family;
}

CString Manager::GetFontName()
{
    std::lock_guard lock(Get().lock);
    return Get().fontName;
}

void Manager::SetFontWidth(int pixels)
{
    std::lock_guard lock(Get().lock);
    Get().fontWidth = pixels;
}

int Manager::GetFontWidth()
{
    std::lock_guard lock(Get().lock);
    return Get().fontWidth;
}

CString Manager::GetTheme()
{
    return L"theme1/";
}

CString Manager::GetProgramFolder()
{
    std::lock_guard lock(Get().lock);
    if (Get().programFolder.IsEmpty())
        Get().programFolder = ExecutableFolder();
    return Get().programFolder;
}

void Manager::SetProgramFolder(const CString& folder)
{
    std::lock_guard lock(Get().lock);
    Get().programFolder = folder;
    if (!folder.IsEmpty() && folder.GetAt(folder.GetLength() - 1) != L'/')
        Get().programFolder += L"/";
}

CString Manager::GetSkinFolder()
{
    return GetProgramFolder() + L"skins/" + GetTheme();
}

} // namespace TarnUI
