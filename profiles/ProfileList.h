#pragma once

#include "profiles/BlockedWords.h"
#include "store/ProfileListView.h"
#include "tarnui/platform/CString.h"

#include <cstdint>
#include <vector>

namespace corvane {

class ConfigStore;
class ProfileDialogs;
class ProfileKeys;
class ProfileListBox;
class TextLookup;

// The custom key page's profile list: filling it, add, delete, rename, switch, and the switch
// by key. Every change that alters the current profile loads its keys into the key page and
// puts them into effect.
class ProfileList : private ProfileListView {
public:
    static constexpr int MaxProfiles = 200;
    static constexpr int ProfileWordText = 65;

    struct Entry {
        tarn::CString text; // as the list shows it
        int32_t profile = 0;
    };

    ProfileList(ConfigStore& store, TextLookup& texts, ProfileListBox& list, ProfileDialogs& dialogs,
                ProfileKeys& keys, BlockedWords blocked);

    // The interface language (an LCID) whose display rule names are shown with.
    void SetLanguage(int language) { m_language = language; }
    int Language() const { return m_language; }

    // Empties and fills the list from the store (a store without profiles gets its three first
    // ones); selects and loads the active profile. Answers it, 0 when the list stays empty.
    int32_t Load();
    // The texts were applied again: every entry's shown text goes through the display rule.
    void ApplyTexts();

    // The add button. Answers the new profile, 0 when none was added.
    int32_t Add();
    // The delete button, after a yes. True when the profile was deleted.
    bool Delete();
    // The rename button: opens the in-place editor on the selected entry.
    void StartRename();
    // The in-place editor ended with a changed text. True when the name was stored.
    bool FinishRename(const tarn::CString& text);
    // An entry was clicked; -1 when the click selected nothing. True when a profile became current.
    bool Switch(int index);
    // A profile-switch key was pressed: the profile's keys are shown and put into effect, while
    // the list's selection and the store's active mark stay. False for a profile that is gone.
    bool SwitchByKey(int32_t profile);
    // Moves the list's selection to a profile's entry without switching to it, as the tool
    // does before a rename, delete or export. False when the list has no such profile.
    bool SelectProfile(int32_t profile);
    // An imported profile: added at the end, selected, made active and current.
    void AddImported(const tarn::CString& name, int32_t profile);

    const std::vector<Entry>& Entries() const { return m_entries; }
    int Selected() const { return m_selected; }
    const Entry* SelectedEntry() const;
    int32_t CurrentProfile() const { return m_current; }
    int32_t FnLayer() const { return 0; }

private:
    void FillProfiles(const std::vector<ProfileRecord>& profiles) override;
    void ShowActiveProfile(int32_t profile) override;

    tarn::CString Word();
    void Select(int index);
    void Append(const tarn::CString& text, int32_t profile);
    // Current, then the key page loads it; with `apply` the keys are put into effect too.
    void MakeCurrent(int32_t profile, bool apply);
    int IndexOf(int32_t profile) const;

    ConfigStore& m_store;
    TextLookup& m_texts;
    ProfileListBox& m_list;
    ProfileDialogs& m_dialogs;
    ProfileKeys& m_keys;
    BlockedWords m_blocked;
    int m_language = 1033;
    std::vector<Entry> m_entries;
    int m_selected = -1;
    int32_t m_current = 0;
};

} // namespace corvane
