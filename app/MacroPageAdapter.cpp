/*
 * Presents the main window's macro page to the macro logic. Each call finds a control by id in the
 * dialog and acts on it only when it exists and is of the expected kind. The constructor limits
 * the edit boxes, skins the combos and fills their lists. It then shows only the key input, with
 * the stop button hidden. Recording state is kept here so EnableControls can hold the list, new
 * and import controls off while a recording runs.
 */
#include "app/MacroPageAdapter.h"

#include "app/DesktopFileChooser.h"
#include "app/PopupMenu.h"
#include "app/SkinPictures.h"
#include "keys/UiTexts.h"
#include "tarnui/controls/CRadioButton.h"
#include "tarnui/controls/CRecordList.h"
#include "tarnui/controls/DListBox.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/MEdit.h"
#include "tarnui/windows/MDialog.h"

namespace corvane {

namespace {

enum : unsigned {
    MacroList = 198,
    EventKind = 200,
    KeyBox = 204,
    NumberBox = 205,
    ChoiceList = 206,
    RepeatBox = 214,
    FixedDelayBox = 219,
    RecordButton = 221,
    StopButton = 222,
    EventList = 233,
};
constexpr unsigned MenuMessage = 1827;
constexpr unsigned EditorRadios[] = {201, 202, 203};
constexpr unsigned EditorInputs[] = {KeyBox, ChoiceList, NumberBox};
constexpr unsigned DelayRadios[] = {216, 217, 218};
// What stays usable with no macro shown: the list, new and import.
constexpr unsigned AlwaysEnabled[] = {MacroList, 208, 211};

} // namespace

MacroPageAdapter::MacroPageAdapter(TarnUI::MDialog& window, const UiTexts& texts, ShowBox showMessage)
    : m_window(window), m_texts(texts), m_showMessage(std::move(showMessage))
{
    // The key box takes up to 60 characters of any text, the number box 4 digits, the repeat box 2
    // and the fixed delay box 4.
    const struct {
        unsigned id;
        int limit;
        bool digits;
    } edits[] = {{KeyBox, 60, false}, {NumberBox, 4, true}, {RepeatBox, 2, true}, {FixedDelayBox, 4, true}};
    for (const auto& e : edits) {
        if (auto* edit = dynamic_cast<TarnUI::MEdit*>(Control(e.id))) {
            edit->SetLimitText(e.limit);
            edit->SetNumberOnly(e.digits ? 1 : 0);
        }
    }
    for (unsigned id : {EventKind, ChoiceList}) {
        if (auto* combo = dynamic_cast<TarnUI::MComboBox*>(Control(id)))
            combo->SetImage(Skin(ProgramPicture::ComboBox).name, Skin(ProgramPicture::ComboBox).frames);
    }
    FillEditorLists();
    // Starts on the first editor radio, so only the key box shows.
    ShowEditorInput(EditorRadios[0]);
    Show(StopButton, false);
}

void MacroPageAdapter::FillEditorLists()
{
    const struct {
        unsigned id;
        std::vector<int> texts;
    } lists[] = {{EventKind, {302, 303}}, {ChoiceList, {307, 308, 309}}};
    for (const auto& list : lists) {
        auto* combo = dynamic_cast<TarnUI::MComboBox*>(Control(list.id));
        if (!combo)
            continue;
        // Keeps the position across a refill, with no selection becoming the first entry. Entry
        // data is 1-based, so the second text carries 2.
        const int selected = std::max(combo->GetCurSel(), 0);
        combo->DelAllItems();
        for (size_t i = 0; i < list.texts.size(); ++i)
            combo->AddItem(m_texts.Text(list.texts[i]), static_cast<long>(i + 1));
        combo->SetCurSel(selected);
    }
}

TarnUI::MControl* MacroPageAdapter::Control(unsigned id)
{
    return m_window.GetControl(id);
}

void MacroPageAdapter::ResetMacros()
{
    if (auto* list = dynamic_cast<TarnUI::DListBox*>(Control(MacroList)))
        list->DeleteAllItems();
}

void MacroPageAdapter::AddMacro(const tarn::CString& text, int32_t macro)
{
    if (auto* list = dynamic_cast<TarnUI::DListBox*>(Control(MacroList)))
        list->AddString(text, macro, 0);
}

void MacroPageAdapter::DeleteMacro(int index)
{
    if (auto* list = dynamic_cast<TarnUI::DListBox*>(Control(MacroList)))
        list->DeleteItem(index);
}

void MacroPageAdapter::SetMacroText(int index, const tarn::CString& text)
{
    if (auto* list = dynamic_cast<TarnUI::DListBox*>(Control(MacroList)))
        list->ModifyItemString(index, text);
}

void MacroPageAdapter::SetMacroSel(int index)
{
    if (auto* list = dynamic_cast<TarnUI::DListBox*>(Control(MacroList))) {
        list->SetCurSel(index);
        list->UpdateControl(1);
    }
}

void MacroPageAdapter::EditMacroName(int index)
{
    if (auto* list = dynamic_cast<TarnUI::DListBox*>(Control(MacroList))) {
        list->ShowEdit(index);
        list->SetControlFocus(1);
    }
}

void MacroPageAdapter::OfferMenu(const tarn::CString& text, int command)
{
    OpenPopupMenu(m_window.GetSafeHwnd(), MenuMessage, {{text, command}});
}

void MacroPageAdapter::ShowEvents(const std::vector<MacroEventRecord>& items, int selected)
{
    auto* list = dynamic_cast<TarnUI::CRecordList*>(Control(EventList));
    if (!list)
        return;
    // The whole list is rebuilt on each call, then the given row is selected.
    list->DeleteAllItems();
    for (const MacroEventRecord& item : items)
        list->AddString(item.desc, item.type, item.value, item.delay_time);
    list->SetCurSel(selected);
    list->UpdateControl(1);
}

void MacroPageAdapter::ShowEditorInput(int button)
{
    // Radios and inputs pair by index: 201 shows the key box, 202 the choice list and 203 the
    // number box, and any other value hides all three. Only the matching radio is checked here.
    for (size_t i = 0; i < 3; ++i) {
        const bool shown = static_cast<int>(EditorRadios[i]) == button;
        if (shown) {
            if (auto* radio = dynamic_cast<TarnUI::CRadioButton*>(Control(EditorRadios[i])))
                radio->SetCheck(1);
        }
        Show(EditorInputs[i], shown);
    }
    // Switching to the choice list resets it to its first entry, and switching to the number box
    // clears it, so no old value carries over.
    if (button == static_cast<int>(EditorRadios[1])) {
        if (auto* combo = dynamic_cast<TarnUI::MComboBox*>(Control(ChoiceList)))
            combo->SetCurSel(0);
    } else if (button == static_cast<int>(EditorRadios[2])) {
        SetEditText(NumberBox, tarn::CString());
    }
}

void MacroPageAdapter::SetKeyBoxText(const tarn::CString& text)
{
    SetEditText(KeyBox, text);
}

tarn::CString MacroPageAdapter::RepeatText()
{
    return EditText(RepeatBox);
}

void MacroPageAdapter::SetRepeatText(const tarn::CString& text)
{
    SetEditText(RepeatBox, text);
}

int MacroPageAdapter::DelayMode()
{
    // Answers the first checked radio's mode, 1..3; with none checked it answers 1.
    for (int mode = 1; mode <= 3; ++mode) {
        if (auto* radio = dynamic_cast<TarnUI::CRadioButton*>(Control(DelayRadios[mode - 1])); radio && radio->GetCheck())
            return mode;
    }
    return 1;
}

void MacroPageAdapter::SetDelayMode(int mode)
{
    // Out-of-range modes fall back to 1, and only that mode's radio is checked here.
    if (mode < 1 || mode > 3)
        mode = 1;
    if (auto* radio = dynamic_cast<TarnUI::CRadioButton*>(Control(DelayRadios[mode - 1])))
        radio->SetCheck(1);
}

tarn::CString MacroPageAdapter::FixedDelayText()
{
    return EditText(FixedDelayBox);
}

void MacroPageAdapter::SetFixedDelayText(const tarn::CString& text)
{
    SetEditText(FixedDelayBox, text);
}

void MacroPageAdapter::EnableFixedDelay(bool enable)
{
    Enable(FixedDelayBox, enable);
}

void MacroPageAdapter::EnableControls(bool enable)
{
    // Ids 199..234 span the page; the fixed delay box is decided separately below.
    for (unsigned id = 199; id <= 234; ++id) {
        if (id == FixedDelayBox)
            continue;
        Enable(id, enable);
    }
    // These three follow the recording state, not enable. They stay on when not recording even if
    // enable is false, and off during recording even if enable is true.
    for (unsigned id : AlwaysEnabled)
        Enable(id, !m_recording);
    // The fixed delay box is usable only in delay mode 3, that is with radio 218 checked.
    if (enable)
        Enable(FixedDelayBox, DelayMode() == 3);
    else
        Enable(FixedDelayBox, false);
}

void MacroPageAdapter::ShowRecording(bool recording)
{
    m_recording = recording;
    Show(RecordButton, !recording);
    Show(StopButton, recording);
    // While recording, every control is off except stop. Ending a recording only swaps the
    // buttons, and the rest stay as they are until EnableControls runs.
    if (recording) {
        EnableControls(false);
        Enable(StopButton, true);
    }
}

void MacroPageAdapter::ShowMessage(const tarn::CString& text, const tarn::CString& title)
{
    m_showMessage(text, title);
}

std::optional<std::filesystem::path> MacroPageAdapter::ChooseFile(bool save, const tarn::CString& filterName,
                                                                  const tarn::CString& pattern)
{
    // The chooser's texts are looked up by number in the page's text table.
    return ChooseFileOnDesktop(m_window.GetSafeHwnd(), save, filterName, pattern,
                               [this](int number) { return m_texts.Text(number); });
}

tarn::CString MacroPageAdapter::EditText(unsigned id)
{
    auto* edit = dynamic_cast<TarnUI::MEdit*>(Control(id));
    // Empty when the control is missing or not an edit box.
    return edit ? edit->GetEditText() : tarn::CString();
}

void MacroPageAdapter::SetEditText(unsigned id, const tarn::CString& text)
{
    if (auto* edit = dynamic_cast<TarnUI::MEdit*>(Control(id)))
        edit->SetEditText(text.GetString());
}

void MacroPageAdapter::Show(unsigned id, bool visible)
{
    if (TarnUI::MControl* control = Control(id))
        control->SetVisible(visible ? 1 : 0);
}

void MacroPageAdapter::Enable(unsigned id, bool enable)
{
    if (TarnUI::MControl* control = Control(id))
        control->SetEnabled(enable ? 1 : 0);
}

} // namespace corvane
