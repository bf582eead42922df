/*
 * Wires the custom key page. Create looks up the profile list and picker and builds nothing
 * without them. The constructor joins the adapters, key assignment, profile list, profile files
 * and key-action runner. OnMessage routes control notifications by id. After each handled
 * notification, key action or load, the page copies key assignment's current profile into the
 * atomic that other threads read. The dialog callbacks open message boxes, menus, file choosers
 * and the custom key dialog over the main window.
 */
#include "app/KeyPageRoutes.h"

#include "app/CustomKeyDlg.h"
#include "app/DesktopFileChooser.h"
#include "app/MainWindowIds.h"
#include "app/PopupMenu.h"
#include "app/ProgramCore.h"
#include "app/ProgramServices.h"
#include "app/ProgramTexts.h"
#include "tarnui/controls/DListBox.h"
#include "tarnui/core/Notification.h"
#include "tarnui/keyboard/KeyFuncControl.h"
#include "tarnui/windows/MDialog.h"

namespace corvane {

namespace {

using TarnUI::Notify::Click;
using TarnUI::Notify::EditEnded;
// Ids of the five profile buttons, which OnMessage handles in one shared case.
constexpr unsigned AddButton = 60, DeleteButton = 61, RenameButton = 62, ImportButton = 63, ExportButton = 64;
constexpr unsigned ProfileListId = 66, PickerId = 69;

} // namespace

std::unique_ptr<KeyPageRoutes> KeyPageRoutes::Create(Window window, ProgramCore& core, ProgramTexts& texts,
                                                     KeyboardKeysView* keyView, const BlockedWords& blocked)
{
    auto* list = dynamic_cast<TarnUI::DListBox*>(window.dialog.GetControl(ProfileListId));
    auto* picker = dynamic_cast<TarnUI::KeyFuncControl*>(window.dialog.GetControl(PickerId));
    // The key view control itself may be missing; only the list, the picker and the key view
    // interface are required.
    if (!list || !picker || !keyView)
        return nullptr;
    TarnUI::MControl* view = window.dialog.GetControl(MainId::KeyView);
    return std::make_unique<KeyPageRoutes>(std::move(window), Controls{*list, *picker, view}, core, texts, *keyView,
                                           blocked);
}

// Members are built in declaration order, and the initialisers rely on it. m_table's lambda reads
// m_keys only when called. m_keys takes m_picker and m_table, both built before it. m_profileKeys
// is handed m_profiles before m_profiles is built, so it may only keep that reference until then.
KeyPageRoutes::KeyPageRoutes(Window window, Controls controls, ProgramCore& core, ProgramTexts& texts,
                             KeyboardKeysView& keyView, const BlockedWords& blocked)
    : m_window(std::move(window)),
      m_core(core),
      m_texts(texts),
      m_listBox(controls.profiles, controls.keyView),
      m_picker(controls.picker),
      m_table(core.Vhid(), [this] { return std::pair<int32_t, int32_t>(m_keys.CurrentProfile(), m_keys.FnLayer()); }),
      m_keys(core.Store(), texts, keyView, m_picker, *this, m_table),
      m_profileKeys(m_keys, m_profiles),
      m_profiles(core.Store(), texts, m_listBox, *this, m_profileKeys, blocked),
      m_files(core.Store(), texts, *this),
      m_actions(core.Store(), core.VirtualDevice(), core.GetClock(), core.Services().Launcher(), m_profileKeys)
{
    // The picker and the profile list get their language once here; ApplyTexts repeats this after
    // a language change.
    m_picker.Fill(texts);
    m_profiles.SetLanguage(texts.Language());
}

KeyPageRoutes::~KeyPageRoutes() = default;

bool KeyPageRoutes::OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam)
{
    switch (id) {
    case AddButton:
    case DeleteButton:
    case RenameButton:
    case ImportButton:
    case ExportButton:
        // Other notifications from these buttons are claimed but do nothing, and the profile is
        // not noted.
        if (code != Click)
            return true;
        if (id == AddButton)
            m_profiles.Add();
        else if (id == DeleteButton)
            m_profiles.Delete();
        else if (id == RenameButton)
            m_profiles.StartRename();
        else if (id == ImportButton)
            m_files.Import(m_profiles);
        else
            m_files.Export(m_profiles);
        break;
    case ProfileListId:
        if (code == Click) {
            // A click carries the clicked row in wparam. A finished edit names its row in lparam,
            // and that row's text becomes the new name.
            m_profiles.Switch(static_cast<int>(static_cast<long>(wparam)));
        } else if (code == EditEnded) {
            auto* list = dynamic_cast<TarnUI::DListBox*>(m_window.dialog.GetControl(ProfileListId));
            if (list)
                m_profiles.FinishRename(list->GetItemText(static_cast<int>(lparam)));
        }
        break;
    case MainId::KeyView:
        m_keys.OnKeyboardNotify(static_cast<int>(code));
        break;
    case PickerId:
        m_keys.OnPickerNotify();
        break;
    case MainId::KeyResetButton:
        if (code == Click)
            m_keys.RestoreProfileKeys();
        break;
    // Ids this page does not own answer false, so the window can offer them to other pages.
    default:
        return false;
    }
    // Any handled notification may have changed the profile, so the atomic is refreshed after each
    // one.
    NoteProfile();
    return true;
}

void KeyPageRoutes::OnMenuCommand(int command)
{
    m_keys.OnMenuCommand(command);
}

OtherDataResult KeyPageRoutes::RunKeyAction(int id)
{
    // A profile-switch action can change the current profile, so it is noted after the action
    // runs.
    const OtherDataResult result = m_actions.Run(id);
    NoteProfile();
    return result;
}

void KeyPageRoutes::Load()
{
    m_profiles.SetLanguage(m_texts.Language());
    // The language is set before the list loads, so entries load named in it. ApplyKeyChanges runs
    // only after the list has settled its profile.
    m_profiles.Load();
    m_keys.ApplyKeyChanges();
    NoteProfile();
}

void KeyPageRoutes::ApplyTexts()
{
    m_picker.Fill(m_texts);
    m_profiles.SetLanguage(m_texts.Language());
    m_profiles.ApplyTexts();
    // The tips carry the categories' captions.
    if (m_keys.CurrentProfile() > 0)
        m_keys.ShowProfileKeys(m_keys.CurrentProfile());
}

int KeyPageRoutes::ShowMessage(const tarn::CString& text, const tarn::CString& title, int type)
{
    return m_window.showMessage(text, title, type);
}

void KeyPageRoutes::OpenKeyMenu(const std::vector<KeyMenuItem>& items)
{
    OpenPopupMenu(m_window.dialog.GetSafeHwnd(), MenuMessage, items);
}

int KeyPageRoutes::RunCustomKeyDialog(int key_code, int32_t profile, int category)
{
    CustomKeyDlg dialog(m_core.Store(), m_texts, key_code, profile, category);
    // m_dialogOpen points at this stack object only while Run blocks, and it is cleared before the
    // dialog is destroyed. OpenDialog therefore answers null once the dialog has gone.
    m_dialogOpen = &dialog;
    const int result = dialog.Run(m_window.dialog.GetSafeHwnd());
    m_dialogOpen = nullptr;
    return result;
}

void KeyPageRoutes::QueueKeyTableUploadWithWait()
{
    m_window.queueKeyUploadWithWait();
}

std::optional<std::filesystem::path> KeyPageRoutes::ChooseFile(bool save, const tarn::CString& filterName,
                                                               const tarn::CString& pattern)
{
    // The chooser's labels come from the page's texts by number.
    return ChooseFileOnDesktop(m_window.dialog.GetSafeHwnd(), save, filterName, pattern,
                               [this](int number) { return m_texts.Text(number); });
}

void KeyPageRoutes::ShowSystemMessage(const tarn::CString& text, const tarn::CString& caption)
{
    // System messages always use the one-button box.
    m_window.showMessage(text, caption, KeyPageDialogs::OneButton);
}

void KeyPageRoutes::AddMacroToList(const tarn::CString& name, int32_t macro)
{
    // addMacroToList is optional; without it this call does nothing.
    if (m_window.addMacroToList)
        m_window.addMacroToList(name, macro);
}

} // namespace corvane
