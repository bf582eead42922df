/*
 * Asks the user to type a file path in a framed, layered pop-up and returns that path. Ask creates
 * the window over its owner, centres it and runs it modally. OnInitDialog loads the prompt
 * background, and InitUI lays out the title and prompt labels, the edit box and the two buttons.
 * OnMessage stores the trimmed text of an Ok click in m_path, and Ask reads m_path only after the
 * modal loop returns OK.
 */
#include "app/PathDlg.h"

#include "app/SkinPictures.h"
#include "tarnui/controls/MEdit.h"
#include "tarnui/controls/MText.h"
#include "tarnui/core/Notification.h"
#include "tarnui/platform/WinUser.h"

namespace corvane {

using TarnUI::CRect;

namespace {

constexpr tarn::DWORD PopupStyle = tarn::WS_POPUP | tarn::WS_VISIBLE | tarn::WS_CLIPSIBLINGS | tarn::WS_CLIPCHILDREN;
using TarnUI::Notify::Click;
constexpr unsigned VCentre = 4;
constexpr uint32_t White = 0xFFFFFFFF;
constexpr int OkText = 20;

} // namespace

PathDlg::PathDlg(tarn::CString title, TextSource texts) : m_title(std::move(title)), m_texts(std::move(texts)) {}

std::optional<std::filesystem::path> PathDlg::Ask(tarn::HWND owner)
{
    if (!Create(owner, Caption, PopupStyle, tarn::WS_EX_TOOLWINDOW, CRect(0, 0, Width, Height)))
        return std::nullopt;
    CenterWindow();
    // A cancel, a close, or an OK that left m_path empty all give nothing.
    if (ShowModal(tarn::SW_SHOWNORMAL) != kDoOK || m_path.IsEmpty())
        return std::nullopt;
    return std::filesystem::path(m_path.ToUtf8());
}

int PathDlg::OnInitDialog()
{
    SetLayeredWindow(1);
    LoadBKImage(Skin(ProgramPicture::PromptBackground).name);
    SetBackMode(TarnUI::BackModeFrame, 30);
    MDialog::OnInitDialog();
    BringToTop();
    return 1;
}

void PathDlg::InitUI(CRect client)
{
    const int w = client.Width();
    const int h = client.Height();
    // Sizes follow the client: for a 520 x 200 client the labels span x 20 to 500, Ok sits at 270
    // to 380 and Cancel at 390 to 500, both at y 155 to 185.
    for (const auto& [id, rect, text] : {std::tuple{Title, CRect(20, 12, w - 20, 42), m_title},
                                         std::tuple{Prompt, CRect(20, 55, w - 20, 80), m_texts(PromptText)}}) {
        // A failed creation or another control type skips the styling without an error.
        if (auto* label = dynamic_cast<TarnUI::MText*>(CreateControl(L"MText", id, rect, text.GetString()))) {
            label->SetTextColor(tarn::gp::Color(White));
            label->SetAlignment(0, VCentre);
        }
    }
    CreateControl(L"MEdit", Path, CRect(20, 85, w - 20, 115), L"");
    const SkinPicture apply = Skin(ProgramPicture::ApplyButton);
    for (const auto& [id, rect, text] : {std::tuple{Ok, CRect(w - 250, h - 45, w - 140, h - 15), m_texts(OkText)},
                                         std::tuple{Cancel, CRect(w - 130, h - 45, w - 20, h - 15), m_texts(CancelText)}}) {
        if (auto* button = dynamic_cast<TarnUI::MControlFont*>(CreateControl(L"MButton", id, rect, text.GetString()))) {
            button->SetImage(apply.name, apply.frames);
            button->SetTextColor(tarn::gp::Color(White));
        }
    }
}

tarn::LRESULT PathDlg::OnMessage(unsigned id, unsigned code, tarn::WPARAM, tarn::LPARAM)
{
    if (code != Click)
        return 0;
    if (id == Ok) {
        auto* edit = dynamic_cast<TarnUI::MEdit*>(GetControl(Path));
        // A missing edit control leaves m_path empty, which keeps the dialog open just as an empty
        // entry does.
        m_path = edit ? edit->GetEditText().Trim() : tarn::CString();
        // Nothing typed: the dialog stays for a path or a cancel.
        if (!m_path.IsEmpty())
            DoOK();
    } else if (id == Cancel) {
        DoCancel();
    }
    return 0;
}

} // namespace corvane
