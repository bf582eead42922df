#pragma once

#include "tarnui/platform/CString.h"
#include "tarnui/platform/WinTypes.h"

#include <filesystem>
#include <optional>

namespace corvane {

// The desktop's save or open dialog with one filter, owned by `owner`; nothing when the user
// cancelled or no desktop dialog could be shown. A save dialog asks before it overwrites.
std::optional<std::filesystem::path> ChooseFileOnDesktop(tarn::HWND owner, bool save, const tarn::CString& filterName,
                                                         const tarn::CString& pattern);

} // namespace corvane
