#pragma once

#include "keys/FunctionPickerView.h"
#include "keys/KeyPageDialogs.h"
#include "keys/KeyboardKeysView.h"
#include "keys/SoftwareKeyTable.h"
#include "keys/UiTexts.h"
#include "profiles/ProfileDialogs.h"
#include "profiles/ProfileFileViews.h"
#include "profiles/ProfileKeys.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfileListBox.h"
#include "tools/corvanectl/DeviceRun.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace corvane {
class TextLookup;
}

namespace corvane::ctl {

// The program's custom key page as the tool stands it up: the profile list and the key page
// over the store, with nobody to show them to. What the program would say in a message box is
// kept for stderr; questions are answered yes; the key table of the virtual device is the
// program's, so the tool leaves it alone.
class ProfileRun : public ProfileListBox, public ProfileDialogs, public ProfileKeys, public ProfileFileViews,
                   public KeyboardKeysView, public FunctionPickerView, public KeyPageDialogs,
                   public SoftwareKeyTable, public UiTexts {
public:
    explicit ProfileRun(const CommandLine& cmd);
    ~ProfileRun() override;

    // Opens the database and the keyboard (when there is one) and loads the profile list.
    // Answers 0, or the exit status after a message on `err`.
    int Open(std::FILE* err);

    DeviceRun& Device() { return m_run; }
    ProfileList& List() { return *m_list; }
    int32_t Active() const { return m_active; }

    // One "profile NUMBER ACTIVE NAME SHOWN" line per profile in table order, or only the line
    // of profile `only`.
    void PrintProfiles(std::FILE* out, int32_t only = 0);
    // The last message the program would have shown, on `err`; answers 1.
    int Refused(std::FILE* err, const char* fallback);

    // Set before an export or import: the file the dialog would have given.
    std::optional<std::filesystem::path> file;
    // Set before a key function is stored: the key clicked and the picker entry pressed.
    int selectedKey = 0;
    std::optional<PickerEntry> pressed;
    // Runs the custom key dialog for (key, profile, category); 1 when it stored a function.
    std::function<int(int, int32_t, int)> customKeyDialog;

    // ProfileListBox
    void ResetContent() override {}
    void AddString(const tarn::CString&, int32_t) override {}
    void DeleteString(int) override {}
    void SetItemText(int, const tarn::CString&) override {}
    void SetCurSel(int) override {}
    void ShowEdit(int) override {}
    void EnableKeyView(bool) override {}
    // ProfileDialogs and KeyPageDialogs
    int ShowMessage(const tarn::CString& text, const tarn::CString& title, int type) override;
    void QueueKeyTableUploadWithWait() override;
    void OpenKeyMenu(const std::vector<KeyMenuItem>&) override {}
    int RunCustomKeyDialog(int key_code, int32_t profile, int category) override;
    // ProfileKeys
    void LoadProfileKeys(int32_t profile) override { m_run.SetProfile(profile); }
    void ApplyKeyChanges() override {}
    // ProfileFileViews
    std::optional<std::filesystem::path> ChooseFile(bool, const tarn::CString&, const tarn::CString&) override
    {
        return file;
    }
    bool ConfirmOverwrite(const std::filesystem::path&) override { return true; }
    void ShowSystemMessage(const tarn::CString& text, const tarn::CString& caption) override;
    void AddMacroToList(const tarn::CString&, int32_t) override {}
    // KeyboardKeysView
    int GetSelectedKey() override { return selectedKey; }
    void ClearSelection() override { selectedKey = 0; }
    void SetKeyCheck(int, int) override {}
    void ResetAllItemCheck(int) override {}
    void ResetTipKey() override {}
    void SetTipKey(int, const tarn::CString&, const tarn::CString&) override {}
    void Redraw() override {}
    // FunctionPickerView
    void SetItemCheckByItemData(int, int, int) override { pressed.reset(); }
    bool GetCurItemData(PickerEntry& entry) override;
    // SoftwareKeyTable
    void ApplySoftwareKeyTable(int32_t, int32_t) override {}
    // UiTexts
    tarn::CString Text(int number) const override;
    int Language() const override { return m_language; }

private:
    DeviceRun m_run;
    std::unique_ptr<ProfileList> m_list;
    int32_t m_active = 0;
    TextLookup* m_texts = nullptr;
    int m_language = 1033;
    tarn::CString m_message;
};

} // namespace corvane::ctl
