/*
 * Builds the close-behaviour prompt. InitUI lays out a title, two radio buttons sharing the group
 * name exit_mode, and an apply button. OnInitDialog makes the window topmost and checks the radio
 * that matches the stored exit_mode. OnMessage writes the checked choice back on an Apply click
 * and closes with OK. Ask creates, centres and runs the dialog modally.
 */
#include "app/CloseWindowTipDlg.h"

#include "app/Language.h"
#include "platform/SettingsFile.h"
#include "tarnui/controls/CRadioButton.h"
#include "tarnui/controls/MText.h"
#include "tarnui/platform/WinConst.h"

namespace corvane {

using namespace tarn;

namespace {

constexpr tarn::DWORD kPopupStyle = tarn::WS_POPUP | tarn::WS_VISIBLE | tarn::WS_CLIPSIBLINGS | tarn::WS_CLIPCHILDREN;
constexpr unsigned kCentred = 1;
constexpr unsigned kClick = 2;

} // namespace

CloseWindowTipDlg::CloseWindowTipDlg(const SettingsFile& settings, const Language& language)
    : m_settings(settings), m_language(language)
{
}

unsigned CloseWindowTipDlg::Ask(HWND owner)
{
    if (!Create(owner, Caption, kPopupStyle, 0, CRect(0, 0, Width, Height)))
        return static_cast<unsigned>(-1);
    CenterWindow();
    return ShowModal();
}

int CloseWindowTipDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    SetWindowPos(tarn::HWND_TOPMOST, 0, 0, 0, 0, tarn::SWP_NOMOVE | tarn::SWP_NOSIZE);
    // Only exactly 2 checks the end-program radio; 0, 1 or any other value checks hide.
    const bool ends = m_settings.ReadSetting(L"exit_mode") == 2;
    if (auto* radio = dynamic_cast<TarnUI::CRadioButton*>(GetControl(ends ? EndProgram : HideToTray)))
        radio->SetCheck(1);
    return 1;
}

void CloseWindowTipDlg::InitUI(CRect client)
{
    LoadBKImage(L"bk_prompt.png");
    SetBackMode(TarnUI::BackModeFrame, 30);
    const int w = client.Width();
    const int h = client.Height();
    if (auto* title = dynamic_cast<TarnUI::MText*>(
            CreateControl(L"MText", Title, CRect(w / 2 - 130, 5, w / 2 + 130, 35), m_language.LoadText(170).GetString())))
        title->SetAlignment(kCentred);
    // The second radio is the first moved down by 35: from 30,95 to 355,125.
    const CRect first(30, 60, 355, 90);
    const struct {
        unsigned id;
        int text;
        CRect rect;
    } radios[] = {{HideToTray, 171, first}, {EndProgram, 172, CRect(first.left, first.top + 35, first.right, first.bottom + 35)}};
    for (const auto& r : radios) {
        auto* radio = dynamic_cast<TarnUI::CRadioButton*>(
            CreateControl(L"CRadioButton", r.id, r.rect, m_language.LoadText(r.text).GetString()));
        if (!radio)
            continue;
        radio->SetImage(L"btn_radiobox.png", 8);
        radio->SetGroupName(L"exit_mode");
    }
    if (auto* apply = dynamic_cast<TarnUI::MControlFont*>(
            CreateControl(L"MButton", Apply, CRect(w - 120, h - 50, w - 20, h - 20), m_language.LoadText(22).GetString())))
        apply->SetImage(L"btn_apply.png", 4);
}

LRESULT CloseWindowTipDlg::OnMessage(unsigned id, unsigned code, WPARAM, LPARAM)
{
    // Only a click on Apply acts; every other message is answered 0 and changes nothing.
    if (id != Apply || code != kClick)
        return 0;
    const auto* hide = dynamic_cast<TarnUI::CRadioButton*>(GetControl(HideToTray));
    // If the hide radio can't be found it counts as unchecked, so 2 is stored.
    m_settings.WriteSetting(L"exit_mode", hide && hide->GetCheck() ? L"1" : L"2");
    // DoOK comes after the write, so a caller that sees kDoOK finds the setting already stored.
    DoOK();
    return 0;
}

} // namespace corvane
