/*
 * Picks a file path through tarn's file dialog, falling back to PathDlg only when the dialog
 * reports NotAvailable. For saves through PathDlg, an existing file is replaced only after a
 * yes/no box.
 */
#include "app/DesktopFileChooser.h"

#include "app/CUIMessageBox.h"
#include "app/PathDlg.h"
#include "tarnui/platform/FileDialog.h"

namespace corvane {

namespace {

constexpr int ReplaceText = 217;

} // namespace

std::optional<std::filesystem::path> ChooseFileOnDesktop(tarn::HWND owner, bool save, const tarn::CString& filterName,
                                                         const tarn::CString& pattern,
                                                         const std::function<tarn::CString(int)>& texts)
{
    tarn::FileDialogRequest request;
    request.owner = owner;
    request.save = save;
    request.filters.push_back({filterName.GetString(), pattern.GetString()});
    std::wstring chosen;
    switch (tarn::ShowFileDialog(request, chosen)) {
    case tarn::FileDialogOutcome::Chosen:
        if (chosen.empty())
            return std::nullopt;
        // The wide name is converted to UTF-8 to build the path.
        return std::filesystem::path(tarn::CString(chosen.c_str()).ToUtf8());
    case tarn::FileDialogOutcome::Cancelled:
        return std::nullopt;
    case tarn::FileDialogOutcome::NotAvailable:
        break;
    }
    PathDlg dialog(filterName, texts);
    std::optional<std::filesystem::path> path = dialog.Ask(owner);
    std::error_code ec;
    // Only a save to an existing path asks. A yes (1) keeps the path, while no or closing the box
    // drops it. An error from exists counts as not existing, so no question is asked.
    if (path && save && std::filesystem::exists(*path, ec)
        && ShowMessage(texts(ReplaceText), owner, filterName, CUIMessageBox::YesNo, texts) != 1)
        return std::nullopt;
    return path;
}

} // namespace corvane
