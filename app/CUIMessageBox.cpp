/*
 * Builds a layered, skinned message box on MDialog and runs it modally. InitUI lays out the title,
 * the message and the buttons chosen by the box's type. OnMessage turns button clicks into the
 * dialog's OK or cancel close. ShowMessage creates, centres and runs one box and folds its close
 * code into 1 or 2.
 */
#include "app/CUIMessageBox.h"

#include "tarnui/controls/MButton.h"
#include "tarnui/controls/MText.h"
#include "tarnui/core/Notification.h"
#include "tarnui/platform/WinUser.h"

namespace corvane {

using TarnUI::CRect;

namespace {

constexpr unsigned Centre = 1;
constexpr unsigned VCentre = 4;
constexpr unsigned White = 0xFFFFFFFF;

TarnUI::MButton* MakeButton(TarnUI::MDialog& dialog, unsigned id, CRect rect, const tarn::CString& text)
{
    // A null control from CreateControl is handed back unstyled; the callers here ignore the
    // result.
    auto* button = static_cast<TarnUI::MButton*>(dialog.CreateControl(L"MButton", id, rect, text.GetString()));
    if (button) {
        button->SetImage(L"btn_apply.png", 4);
        button->SetFontWidth(14);
        button->SetTextColor(tarn::gp::Color(White));
    }
    return button;
}

} // namespace

CUIMessageBox::CUIMessageBox(tarn::CString title, tarn::CString message, int type, TextSource texts)
    : m_title(std::move(title)), m_message(std::move(message)), m_type(type), m_texts(std::move(texts))
{
}

int CUIMessageBox::OnInitDialog()
{
    SetLayeredWindow(1);
    LoadBKImage(L"bk_prompt.png");
    SetBackMode(TarnUI::BackModeFrame, 30);
    MDialog::OnInitDialog();
    BringToTop();
    return 1;
}

void CUIMessageBox::InitUI(CRect client)
{
    // For a 380 by 200 client the message band spans y 70 to 130 and the buttons sit at y 160 to
    // 190.
    const int w = client.Width();
    const int h = client.Height();
    if (auto* title = static_cast<TarnUI::MText*>(CreateControl(L"MText", Title, CRect(20, 15, w - 20, 40), m_title.GetString()))) {
        title->SetFontWidth(16);
        title->SetAlignment(Centre, VCentre);
        title->SetTextColor(tarn::gp::Color(White));
    }
    if (auto* text = static_cast<TarnUI::MText*>(
            CreateControl(L"MText", Message, CRect(20, h / 2 - 30, w - 20, h / 2 + 30), m_message.GetString()))) {
        text->SetFontWidth(16);
        text->SetAlignment(Centre, VCentre);
        text->EnableMultiLine(1);
        text->SetTextColor(tarn::gp::Color(White));
    }
    // Without a text source every caption is an empty string, rather than a call on an empty
    // std::function, which would throw bad_function_call.
    const auto caption = [this](int number) { return m_texts ? m_texts(number) : tarn::CString(); };
    // Any type other than OneButton and YesNo creates no buttons.
    if (m_type == OneButton) {
        MakeButton(*this, FirstButton, CRect(60, h - 40, w - 60, h - 10), caption(20));
    } else if (m_type == YesNo) {
        // Each yes/no button is 100 wide, 20 from the centre: for w 380 they span x 70 to 170 and
        // 210 to 310.
        MakeButton(*this, FirstButton, CRect(w / 2 - 120, h - 40, w / 2 - 20, h - 10), caption(23));
        MakeButton(*this, SecondButton, CRect(w / 2 + 20, h - 40, w / 2 + 120, h - 10), caption(25));
    }
}

tarn::LRESULT CUIMessageBox::OnMessage(unsigned id, unsigned code, tarn::WPARAM, tarn::LPARAM)
{
    // Only clicks act; every other notification is ignored and answered 0.
    if (code != TarnUI::Notify::Click)
        return 0;
    if (id == FirstButton)
        DoOK();
    else if (id == SecondButton)
        DoCancel();
    return 0;
}

int ShowMessage(const tarn::CString& message, tarn::HWND owner, const tarn::CString& title, int type,
                const CUIMessageBox::TextSource& texts)
{
    // The box lives only for this call; the unique_ptr destroys it once ShowModal has returned.
    auto box = std::make_unique<CUIMessageBox>(title, message, type, texts);
    if (!box->Create(owner, L"MessageBox", tarn::WS_POPUP | tarn::WS_VISIBLE | tarn::WS_CLIPSIBLINGS | tarn::WS_CLIPCHILDREN,
                     tarn::WS_EX_TOOLWINDOW, CRect(0, 0, CUIMessageBox::Width, CUIMessageBox::Height)))
        return 2;
    box->CenterWindow();
    // Only the first button's close code counts as yes; "no", WM_CLOSE and the rest are 2.
    return box->ShowModal(tarn::SW_SHOWNORMAL) == TarnUI::MDialog::kDoOK ? 1 : 2;
}

} // namespace corvane
