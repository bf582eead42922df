#pragma once

#include "app/AutostartSwitch.h"
#include "app/ResetUi.h"
#include "app/VirtualHidKeyTable.h"
#include "app/WaitTaskQueue.h"

namespace corvane {

class KeyboardDlg;
class Language;

// The settings page's rows: the language choice, the factory reset with its question, and the
// two update buttons with their marks. The autostart row's own handler applies that check.
class SettingsPageRoutes : public ResetUi {
public:
    SettingsPageRoutes(KeyboardDlg& dialog, Language& language);

    // A control notification; false when it is not one of this page's.
    bool OnMessage(unsigned id, unsigned code);
    // Interface thread.
    void SetUpgradeStatus(int control, int status);

    // ResetUi
    void ApplyAllTexts() override;
    void SelectLanguage(int lcid) override;
    void SelectFirstColourSet() override;
    void SetAutostartCheck(bool checked) override;

private:
    // The reset turns autostart off through the check, as a click on it would.
    class CheckAutostart : public AutostartSwitch {
    public:
        explicit CheckAutostart(SettingsPageRoutes& page) : m_page(page) {}
        bool IsOn() override;
        bool TurnOn() override { return Apply(true); }
        bool TurnOff() override { return Apply(false); }

    private:
        bool Apply(bool on);
        SettingsPageRoutes& m_page;
    };
    class WaitTasks : public WaitTaskQueue {
    public:
        explicit WaitTasks(KeyboardDlg& dialog) : m_dialog(dialog) {}
        void QueueTaskWithWait(int code) override;

    private:
        KeyboardDlg& m_dialog;
    };

    void OnLanguageChosen();
    void OnFactoryReset();

    KeyboardDlg& m_dialog;
    Language& m_language;
    CheckAutostart m_autostart{*this};
    WaitTasks m_tasks{m_dialog};
    VirtualHidKeyTable m_keyTable;
};

} // namespace corvane
