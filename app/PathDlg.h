#pragma once

#include "tarnui/windows/MDialog.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace corvane {

// Where the desktop has no file dialog: the user types or edits the file's path.
class PathDlg : public TarnUI::MDialog {
public:
    static constexpr const wchar_t* Caption = L"PathDlg";
    static constexpr int Width = 520;
    static constexpr int Height = 200;
    enum Control : unsigned { Title = 30, Prompt = 31, Path = 32, Ok = 33, Cancel = 34 };
    static constexpr int PromptText = 215;
    static constexpr int CancelText = 216;
    using TextSource = std::function<tarn::CString(int)>;

    PathDlg(tarn::CString title, TextSource texts);

    // Modal over `owner`; nothing when cancelled or closed.
    std::optional<std::filesystem::path> Ask(tarn::HWND owner);

    int OnInitDialog() override;
    void InitUI(TarnUI::CRect client) override;
    tarn::LRESULT OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam) override;

private:
    tarn::CString m_title;
    TextSource m_texts;
    tarn::CString m_path;
};

} // namespace corvane
