/*
 * Gives the custom key dialog's logic (m_logic) a window. InitUI builds every control once, and
 * OnMessage forwards clicks, list choices and edit text into the logic. The logic drives the
 * window back through the CustomKeyDialogView methods: filling the combo boxes, swapping the value
 * list for a labelled input, showing messages, picking a program file and closing. The logic is
 * built in the constructor with this window as its view but only initialised in OnInitDialog. Run
 * shows the dialog modally and reports whether Close was called with 1.
 */
#include "app/CustomKeyDlg.h"

#include "app/CUIMessageBox.h"
#include "app/SkinPictures.h"
#include "keys/UiTexts.h"
#include "tarnui/controls/CArea.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/MEdit.h"
#include "tarnui/controls/MText.h"
#include "tarnui/core/Notification.h"
#include "tarnui/platform/FileDialog.h"
#include "tarnui/platform/WinUser.h"

namespace corvane {

using TarnUI::CRect;

namespace {

constexpr tarn::DWORD PopupStyle = tarn::WS_POPUP | tarn::WS_VISIBLE | tarn::WS_CLIPSIBLINGS | tarn::WS_CLIPCHILDREN;
using TarnUI::Notify::Click;
using TarnUI::Notify::EditEnded;
using TarnUI::Notify::TextChanged;
constexpr unsigned Centre = 1;
constexpr unsigned VCentre = 4;
constexpr uint32_t White = 0xFFFFFFFF;

} // namespace

// m_texts is declared before m_logic, so it is already set when the logic is built with it.
CustomKeyDlg::CustomKeyDlg(ConfigStore& store, const UiTexts& texts, int key_code, int32_t profile, int category)
    : m_texts(texts), m_logic(store, texts, *this, key_code, profile, category)
{
}

int CustomKeyDlg::Run(tarn::HWND owner)
{
    if (!Create(owner, Caption, PopupStyle, tarn::WS_EX_TOOLWINDOW, CRect(0, 0, Width, Height)))
        return 0;
    CenterWindow();
    const unsigned result = ShowModal(tarn::SW_SHOWNORMAL);
    // Needs both kDoOK from ShowModal and m_stored from Close(1); any other way of ending the
    // dialog gives 0.
    return result == kDoOK && m_stored ? 1 : 0;
}

int CustomKeyDlg::OnInitDialog()
{
    SetLayeredWindow(1);
    LoadBKImage(Skin(ProgramPicture::PromptBackground).name);
    SetBackMode(TarnUI::BackModeFrame, 30);
    MDialog::OnInitDialog();
    // The logic starts after the base initialisation and before the box is brought to the top.
    m_logic.Init();
    BringToTop();
    return 1;
}

void CustomKeyDlg::InitUI(CRect client)
{
    const int w = client.Width();
    const int h = client.Height();
    // Text helper: white, vertically centred, with horizontal alignment 0 or Centre as passed; a
    // control that fails to create is skipped.
    const auto text = [this](unsigned id, CRect rect, const tarn::CString& caption, unsigned align) {
        if (auto* t = dynamic_cast<TarnUI::MText*>(CreateControl(L"MText", id, rect, caption.GetString()))) {
            t->SetTextColor(tarn::gp::Color(White));
            t->SetAlignment(align, VCentre);
        }
    };
    text(Title, CRect(20, 10, w - 70, 45), m_texts.Text(TitleText), 0);
    const SkinPicture close = Skin(ProgramPicture::CloseButton);
    if (auto* button = dynamic_cast<TarnUI::MControlFont*>(
            CreateControl(L"CImageButton", CloseButton, CRect(w - 50, 12, w - 20, 42), L"")))
        button->SetImage(close.name, close.frames);
    // The tinted area and the KeyCap text share one rectangle, 50,130 to 170,198, so the key name
    // sits on the tinted box.
    if (auto* cap = dynamic_cast<TarnUI::CArea*>(CreateControl(L"CArea", KeyCapArea, CRect(50, 130, 170, 198), L"")))
        cap->SetTransparent(60, 60, 0x000000);
    text(KeyCap, CRect(50, 130, 170, 198), L"", Centre);
    text(CategoryLabel, CRect(200, 130, 320, 160), m_texts.Text(TitleText), 0);
    const SkinPicture combo = Skin(ProgramPicture::ComboBox);
    // The value list and the input share the place 410,160 to 610,198; ShowValueList and
    // ShowValueInput show one and hide the other.
    for (const auto& [id, rect] : {std::pair{Categories, CRect(200, 160, 400, 198)}, std::pair{Values, CRect(410, 160, 610, 198)}}) {
        if (auto* box = dynamic_cast<TarnUI::MComboBox*>(CreateControl(L"MComboBox", id, rect, L"")))
            box->SetImage(combo.name, combo.frames);
    }
    text(InputLabel, CRect(410, 130, 610, 160), L"", 0);
    CreateControl(L"MEdit", Input, CRect(410, 160, 610, 198), L"");
    const SkinPicture apply = Skin(ProgramPicture::ApplyButton);
    for (const auto& [id, rect, caption] :
         {std::tuple{Browse, CRect(410, 210, 530, 245), m_texts.Text(CustomKeyDialog::BrowseText)},
          std::tuple{Apply, CRect(w - 170, h - 50, w - 50, h - 12), m_texts.Text(ApplyText)}}) {
        if (auto* button = dynamic_cast<TarnUI::MControlFont*>(CreateControl(L"MButton", id, rect, caption.GetString()))) {
            button->SetImage(apply.name, apply.frames);
            button->SetTextColor(tarn::gp::Color(White));
        }
    }
    // The dialog starts in list mode; the input, its label and Browse appear only through
    // ShowValueInput.
    SetVisible(InputLabel, false);
    SetVisible(Input, false);
    SetVisible(Browse, false);
}

tarn::LRESULT CustomKeyDlg::OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM)
{
    switch (id) {
    case CloseButton:
        if (code == Click)
            m_logic.Cancel();
        break;
    case Categories:
        if (code == Click)
            m_logic.SelectCategory(static_cast<int>(wparam));
        break;
    case Values:
        if (code == Click)
            m_logic.SelectValue(static_cast<int>(wparam));
        break;
    case Input:
        // Both live typing and the end of an edit push the box's text into the logic.
        if (code == TextChanged || code == EditEnded) {
            if (auto* edit = dynamic_cast<TarnUI::MEdit*>(GetControl(Input)))
                m_logic.SetInputText(edit->GetEditText());
        }
        break;
    case Browse:
        if (code == Click)
            m_logic.Browse();
        break;
    case Apply:
        if (code == Click) {
            // The box may still be open with what the user typed last.
            if (auto* edit = dynamic_cast<TarnUI::MEdit*>(GetControl(Input)); edit && edit->IsVisible())
                m_logic.SetInputText(edit->GetEditText());
            m_logic.Apply();
        }
        break;
    default:
        break;
    }
    // Every message is answered 0, handled or not.
    return 0;
}

void CustomKeyDlg::SetKeyName(const tarn::CString& name)
{
    SetText(KeyCap, name);
}

void CustomKeyDlg::FillCombo(unsigned id, const std::vector<CustomKeyEntry>& entries, int selected)
{
    // A missing control leaves everything unchanged.
    auto* box = dynamic_cast<TarnUI::MComboBox*>(GetControl(id));
    if (!box)
        return;
    box->DelAllItems();
    for (const CustomKeyEntry& entry : entries)
        box->AddItem(entry.text, entry.data);
    // Old items are removed first so a refill never appends; items go in order, so `selected` is a
    // position in `entries`.
    box->SetCurSel(selected);
}

void CustomKeyDlg::FillCategories(const std::vector<CustomKeyEntry>& entries, int selected)
{
    FillCombo(Categories, entries, selected);
}

void CustomKeyDlg::ShowValueList(const std::vector<CustomKeyEntry>& entries, int selected)
{
    FillCombo(Values, entries, selected);
    SetVisible(Values, true);
    SetVisible(InputLabel, false);
    SetVisible(Input, false);
    SetVisible(Browse, false);
}

void CustomKeyDlg::ShowValueInput(const tarn::CString& label, const tarn::CString& text, bool browse)
{
    SetVisible(Values, false);
    SetText(InputLabel, label);
    if (auto* edit = dynamic_cast<TarnUI::MEdit*>(GetControl(Input)))
        edit->SetEditText(text.GetString());
    SetVisible(InputLabel, true);
    SetVisible(Input, true);
    // Browse is shown only when the logic asks for it.
    SetVisible(Browse, browse);
}

void CustomKeyDlg::ShowMessage(const tarn::CString& text, const tarn::CString& title)
{
    // A one-button box over this dialog whose answer is dropped; its caption comes from the same
    // UiTexts.
    corvane::ShowMessage(text, GetSafeHwnd(), title, CUIMessageBox::OneButton,
                         [this](int number) { return m_texts.Text(number); });
}

std::optional<tarn::CString> CustomKeyDlg::ChooseProgram(const tarn::CString& title)
{
    // Any outcome other than Chosen with a non-empty path answers nothing, a cancel included.
    tarn::FileDialogRequest request;
    request.owner = GetSafeHwnd();
    request.title = title.GetString();
    std::wstring chosen;
    // Without a desktop dialog the user types the path into the input instead.
    if (tarn::ShowFileDialog(request, chosen) != tarn::FileDialogOutcome::Chosen || chosen.empty())
        return std::nullopt;
    return tarn::CString(chosen.c_str());
}

void CustomKeyDlg::Close(int result)
{
    // m_stored is set before closing because Run reads it after ShowModal returns; any result
    // other than 1 cancels.
    m_stored = result == 1;
    if (m_stored)
        DoOK();
    else
        DoCancel();
}

void CustomKeyDlg::SetVisible(unsigned id, bool visible)
{
    // Both helpers ignore ids that have no control; SetText also skips a control that is not an
    // MControlFont.
    if (TarnUI::MControl* control = GetControl(id))
        control->SetVisible(visible ? 1 : 0);
}

void CustomKeyDlg::SetText(unsigned id, const tarn::CString& text)
{
    if (auto* control = dynamic_cast<TarnUI::MControlFont*>(GetControl(id)))
        control->SetTitle(text.GetString());
}

} // namespace corvane
