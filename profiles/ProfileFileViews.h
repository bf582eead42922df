#pragma once

#include "tarnui/platform/CString.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace corvane {

// The windows profile export and import reach.
class ProfileFileViews {
public:
    virtual ~ProfileFileViews() = default;
    // A save or open file dialog owned by the main window with one filter; nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseFile(bool save, const tarn::CString& filterName,
                                                            const tarn::CString& pattern) = 0;
    // Asked before an export replaces an existing file; a dialog that already asked answers true.
    virtual bool ConfirmOverwrite(const std::filesystem::path& path) = 0;
    // The plain system message box with an OK button.
    virtual void ShowSystemMessage(const tarn::CString& text, const tarn::CString& caption) = 0;
    // An imported macro joins the macro page's list and is selected there.
    virtual void AddMacroToList(const tarn::CString& name, int32_t macro) = 0;
};

} // namespace corvane
