/*
 * Keeps process-wide UI settings (module instance, default font family and pixel width, program
 * folder, device name) and a list of registered windows in one static record guarded by a single
 * mutex. The getters and setters for stored fields each lock it for one read or write. The program
 * folder comes from the running executable's path on first request unless set earlier. The skin
 * folder is built from that folder plus the fixed theme. The message loop drops each message while
 * Alt and F4 are both held and dispatches the rest.
 */
#include "tarnui/core/Manager.h"

#include "tarnui/platform/WinUser.h"

#include <algorithm>

#include <filesystem>
#include <mutex>

namespace TarnUI {

using tarn::CString;

namespace {

// One instance per process; lock guards every field, including the window list.
struct Settings {
    std::mutex lock;
    tarn::HINSTANCE instance = nullptr;
    CString fontName = L"SourceHanSansCN-Regular";
    int fontWidth = 14;
    CString programFolder;
    CString deviceName = L"Keyboard";
    std::vector<MWindow*> windows;
};

Settings& Get()
{
    // A function-local static is built on the first call, and C++ makes that construction
    // thread-safe.
    static Settings s;
    return s;
}

CString ExecutableFolder()
{
    std::error_code ec;
    // Resolves the /proc/self/exe link to the running executable, so "/opt/app/bin/tarn" gives
    // "/opt/app/bin/"; on failure the relative current folder is used.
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
    // Filled lazily under the lock: the first call with nothing stored resolves the executable
    // folder and later calls return it; storing an empty folder makes the next call resolve again.
    if (Get().programFolder.IsEmpty())
        Get().programFolder = ExecutableFolder();
    return Get().programFolder;
}

void Manager::SetProgramFolder(const CString& folder)
{
    std::lock_guard lock(Get().lock);
    Get().programFolder = folder;
    // Ensures one trailing slash so GetSkinFolder can append directly: "/data" becomes "/data/",
    // "/data/" is kept, and an empty string stays empty.
    if (!folder.IsEmpty() && folder.GetAt(folder.GetLength() - 1) != L'/')
        Get().programFolder += L"/";
}

CString Manager::GetSkinFolder()
{
    // GetProgramFolder takes the lock itself; the concatenation runs after it returns, so the
    // non-recursive mutex is never locked twice.
    return GetProgramFolder() + L"skins/" + GetTheme();
}

void Manager::SetFont(const CString& family, int pixels)
{
    std::lock_guard lock(Get().lock);
    Get().fontName = family;
    Get().fontWidth = pixels;
}

void Manager::SetDeviceName(const CString& name)
{
    std::lock_guard lock(Get().lock);
    Get().deviceName = name;
}

CString Manager::GetDeviceName()
{
    std::lock_guard lock(Get().lock);
    return Get().deviceName;
}

void Manager::AddWnd(MWindow* window)
{
    std::lock_guard lock(Get().lock);
    auto& list = Get().windows;
    // Null pointers and windows already listed are ignored, so each window appears at most once.
    if (window && std::find(list.begin(), list.end(), window) == list.end())
        list.push_back(window);
}

void Manager::DeleteWnd(MWindow* window)
{
    std::lock_guard lock(Get().lock);
    // Removes every entry equal to window; an unlisted window leaves the list unchanged.
    std::erase(Get().windows, window);
}

std::vector<MWindow*> Manager::GetWindows()
{
    std::lock_guard lock(Get().lock);
    // Returns a copy of the pointers taken under the lock, so callers can walk it while other
    // threads add or remove windows.
    return Get().windows;
}

int Manager::PreTranslateMessage(const tarn::MSG*)
{
    // Nonzero only while both Alt and F4 are held down (the high bit of each key state); the
    // message itself is not examined.
    return (tarn::GetKeyState(tarn::VK_MENU) & 0x8000) && (tarn::GetKeyState(tarn::VK_F4) & 0x8000) ? 1 : 0;
}

int Manager::MessageLoop()
{
    tarn::MSG msg;
    // Runs until GetMessageW returns zero or a negative value; a message claimed by
    // PreTranslateMessage is neither translated nor dispatched.
    while (tarn::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (PreTranslateMessage(&msg))
            continue;
        tarn::TranslateMessage(&msg);
        tarn::DispatchMessageW(&msg);
    }
    // Returns the wParam of the last message GetMessageW filled in.
    return static_cast<int>(msg.wParam);
}

} // namespace TarnUI
