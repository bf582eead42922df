#pragma once

#include "tarnui/platform/CString.h"
#include "tarnui/platform/WinTypes.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace corvane {

// The desktop's save or open dialog with one filter, owned by `owner`; where the desktop has
// none, the program's own dialog for typing the path, which asks before a save replaces a file.
// Nothing when the user cancelled. `texts` gives the program's texts by number.
std::optional<std::filesystem::path> ChooseFileOnDesktop(tarn::HWND owner, bool save, const tarn::CString& filterName,
                                                         const tarn::CString& pattern,
                                                         const std::function<tarn::CString(int)>& texts);

} // namespace corvane
