#include "app/DesktopFileChooser.h"

#include "tarnui/platform/FileDialog.h"

namespace corvane {

std::optional<std::filesystem::path> ChooseFileOnDesktop(tarn::HWND owner, bool save, const tarn::CString& filterName,
                                                         const tarn::CString& pattern)
{
    tarn::FileDialogRequest request;
    request.owner = owner;
    request.save = save;
    request.filters.push_back({filterName.GetString(), pattern.GetString()});
    std::wstring chosen;
    if (tarn::ShowFileDialog(request, chosen) != tarn::FileDialogOutcome::Chosen || chosen.empty())
        return std::nullopt;
    return std::filesystem::path(tarn::CString(chosen.c_str()).ToUtf8());
}

} // namespace corvane
