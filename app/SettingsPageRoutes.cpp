/*
 * Routes the settings page's clicks to the language choice, the factory reset and the two update
 * buttons, and serves as the ResetUi the reset drives. The reset is handed this page's own
 * adapters: m_autostart, which works through the check and the dialog's click handling, and
 * m_tasks, which queues waiting tasks on the dialog.
 */
#include "app/SettingsPageRoutes.h"

#include "app/CUIMessageBox.h"
#include "app/FactoryReset.h"
#include "app/KeyboardDlg.h"
#include "app/Language.h"
#include "app/MainWindowIds.h"
#include "tarnui/controls/CCheckButton.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/UpgradeButton.h"
#include "tarnui/core/Notification.h"

namespace corvane {

namespace {

using TarnUI::Notify::Click;
// The lighting page's colour-set selector.
constexpr unsigned ColourSetCombo = 101;

} // namespace

SettingsPageRoutes::SettingsPageRoutes(KeyboardDlg& dialog, Language& language)
    : m_dialog(dialog),
      m_language(language),
      m_keyTable(dialog.Core().Vhid(), [&dialog] { return std::pair<int32_t, int32_t>(dialog.CurrentProfile(), dialog.CurrentFnLayer()); })
{
}

bool SettingsPageRoutes::OnMessage(unsigned id, unsigned code)
{
    using namespace MainId;
    // Any non-click notification returns false, even for this page's control ids.
    if (code != Click)
        return false;
    switch (id) {
    case LanguageCombo:
        OnLanguageChosen();
        return true;
    case FactoryResetButton:
        OnFactoryReset();
        return true;
    case ProgramUpdateButton:
        m_dialog.Core().Updates().OnProgramButton();
        return true;
    case FirmwareUpdateButton:
        m_dialog.Core().Updates().OnFirmwareButton();
        return true;
    default:
        return false;
    }
}

void SettingsPageRoutes::OnLanguageChosen()
{
    auto* combo = dynamic_cast<TarnUI::MComboBox*>(m_dialog.GetControl(MainId::LanguageCombo));
    if (!combo)
        return;
    const int lcid = static_cast<int>(combo->GetCurData());
    // Without a chosen entry there is nothing to store.
    if (lcid != Language::English && lcid != Language::Turkish)
        return;
    // Only the two supported language ids reach Choose, which is given this page as well.
    m_language.Choose(lcid, *this);
}

void SettingsPageRoutes::OnFactoryReset()
{
    // A result of 2 leaves everything as it was; any other result goes on to the reset.
    if (m_dialog.ShowMessageBox(m_dialog.Text(TextNumber::FactoryResetQuestion), m_dialog.Text(TextNumber::FactoryResetTitle),
                                CUIMessageBox::YesNo)
        == 2)
        return;
    ProgramCore& core = m_dialog.Core();
    FactoryReset reset({m_language.Settings(), m_language, *this, m_autostart, core.StoreReset(), core, m_keyTable, m_tasks});
    // The reset runs over every keyboard model in the catalogue, not only the connected one.
    reset.Run(core.GetCatalogue().KeyboardModels());
}

void SettingsPageRoutes::SetUpgradeStatus(int control, int status)
{
    // Nothing happens when the id is not an upgrade button.
    if (auto* button = dynamic_cast<TarnUI::UpgradeButton*>(m_dialog.GetControl(static_cast<unsigned>(control))))
        button->SetUpgradeStatus(status);
}

void SettingsPageRoutes::ApplyAllTexts()
{
    m_dialog.ApplyAllTexts();
}

void SettingsPageRoutes::SelectLanguage(int lcid)
{
    if (auto* combo = dynamic_cast<TarnUI::MComboBox*>(m_dialog.GetControl(MainId::LanguageCombo)))
        combo->SelectData(lcid);
}

void SettingsPageRoutes::SelectFirstColourSet()
{
    if (auto* combo = dynamic_cast<TarnUI::MComboBox*>(m_dialog.GetControl(ColourSetCombo)))
        combo->SetCurSel(0);
}

void SettingsPageRoutes::SetAutostartCheck(bool checked)
{
    if (auto* check = dynamic_cast<TarnUI::CCheckButton*>(m_dialog.GetControl(MainId::AutostartCheck)))
        check->SetCheck(checked ? 1 : 0);
}

bool SettingsPageRoutes::CheckAutostart::IsOn()
{
    auto* check = dynamic_cast<TarnUI::CCheckButton*>(m_page.m_dialog.GetControl(MainId::AutostartCheck));
    // A missing check reads as off.
    return check && check->GetCheck() != 0;
}

bool SettingsPageRoutes::CheckAutostart::Apply(bool on)
{
    m_page.SetAutostartCheck(on);
    // A synthetic click lets the dialog's autostart handler write the entry as a real click would;
    // Apply returns true whatever that handler managed.
    m_page.m_dialog.OnMessage(MainId::AutostartCheck, Click, 0, 0);
    return true;
}

void SettingsPageRoutes::WaitTasks::QueueTaskWithWait(int code)
{
    // The dialog's wait token is not passed back to the caller.
    m_dialog.QueueTaskWithWait(code);
}

} // namespace corvane
