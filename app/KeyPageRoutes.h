#pragma once

#include "app/FunctionPickerAdapter.h"
#include "app/KeyActionRunner.h"
#include "app/KeyPageProfiles.h"
#include "app/ProfileListAdapter.h"
#include "app/VirtualHidKeyTable.h"
#include "keys/KeyAssignment.h"
#include "keys/KeyPageDialogs.h"
#include "profiles/ProfileDialogs.h"
#include "profiles/ProfileFile.h"
#include "profiles/ProfileFileViews.h"
#include "profiles/ProfileList.h"
#include "tarnui/platform/WinTypes.h"

#include <atomic>
#include <functional>
#include <memory>

namespace TarnUI {
class DListBox;
class KeyFuncControl;
class MDialog;
} // namespace TarnUI

namespace corvane {

class CustomKeyDlg;
class KeyboardKeysView;
class ProgramCore;
class ProgramTexts;

// The custom key page on the main window: the keyboard view, the function picker and the
// profile list with its buttons call key assignment, the profile list and profile files, whose
// message boxes, menus and dialogs open over the window. Also runs the key actions of message
// 1092 and the settings page's key reset, both of which act on this page's profile.
class KeyPageRoutes : public KeyPageDialogs, public ProfileDialogs, public ProfileFileViews {
public:
    // What the page asks of the rest of the window.
    struct Window {
        TarnUI::MDialog& dialog;
        std::function<int(const tarn::CString& text, const tarn::CString& title, int type)> showMessage;
        std::function<void()> queueKeyUploadWithWait;
        std::function<void(const tarn::CString& name, int32_t macro)> addMacroToList;
    };

    // The page's controls; Create answers null when the window has not made them.
    struct Controls {
        TarnUI::DListBox& profiles;
        TarnUI::KeyFuncControl& picker;
        TarnUI::MControl* keyView;
    };
    static std::unique_ptr<KeyPageRoutes> Create(Window window, ProgramCore& core, ProgramTexts& texts,
                                                 KeyboardKeysView* keyView, const BlockedWords& blocked);

    KeyPageRoutes(Window window, Controls controls, ProgramCore& core, ProgramTexts& texts, KeyboardKeysView& keyView,
                  const BlockedWords& blocked);
    ~KeyPageRoutes() override;

    // A control notification; false when it is not one of this page's.
    bool OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam);
    // Message 1825: a command of a key's pop-up menu.
    void OnMenuCommand(int command);
    // Message 1092: the stored action `id` of a program, web page, text or profile-switch key.
    OtherDataResult RunKeyAction(int id);
    // The pages' load after a connection: the profile list, the current profile's keys and the
    // software key table.
    void Load();
    // After a language change: picker names, list entries and key tips in the new language.
    void ApplyTexts();

    // Any thread: the profile whose keys are shown (the worker's key upload reads it).
    int32_t CurrentProfile() const { return m_current.load(); }
    KeyAssignment& Keys() { return m_keys; }
    ProfileList& Profiles() { return m_profiles; }
    // The custom key dialog while it runs, else null.
    CustomKeyDlg* OpenDialog() const { return m_dialogOpen; }

    // KeyPageDialogs, ProfileDialogs
    int ShowMessage(const tarn::CString& text, const tarn::CString& title, int type) override;
    void OpenKeyMenu(const std::vector<KeyMenuItem>& items) override;
    int RunCustomKeyDialog(int key_code, int32_t profile, int category) override;
    void QueueKeyTableUploadWithWait() override;

    // ProfileFileViews
    std::optional<std::filesystem::path> ChooseFile(bool save, const tarn::CString& filterName,
                                                    const tarn::CString& pattern) override;
    bool ConfirmOverwrite(const std::filesystem::path&) override { return true; }
    void ShowSystemMessage(const tarn::CString& text, const tarn::CString& caption) override;
    void AddMacroToList(const tarn::CString& name, int32_t macro) override;

private:
    void NoteProfile() { m_current = m_keys.CurrentProfile(); }

    Window m_window;
    ProgramCore& m_core;
    ProgramTexts& m_texts;
    ProfileListAdapter m_listBox;
    FunctionPickerAdapter m_picker;
    VirtualHidKeyTable m_table;
    KeyAssignment m_keys;
    KeyPageProfiles m_profileKeys;
    ProfileList m_profiles;
    ProfileFile m_files;
    KeyActionRunner m_actions;
    std::atomic<int32_t> m_current{0};
    CustomKeyDlg* m_dialogOpen = nullptr;
};

} // namespace corvane
