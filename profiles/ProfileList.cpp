/*
 * Keeps the list box, an Entry vector in the same order, and the selected index in step with the
 * store. Every change goes through Append, Select and MakeCurrent, so the entries, the box rows
 * and m_selected stay aligned by index. MakeCurrent loads a profile's keys on the key page and,
 * when asked, applies them to the virtual device. Only Delete also queues the key table upload to
 * the keyboard.
 */
#include "profiles/ProfileList.h"

#include "profiles/ProfileDialogs.h"
#include "profiles/ProfileKeys.h"
#include "profiles/ProfileListBox.h"
#include "store/ConfigStore.h"
#include "store/ProfileDisplayName.h"
#include "store/ProfileListLoader.h"
#include "store/TextLookup.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr const wchar_t* Section = L"KB.DIALOG";
constexpr int TooManyProfilesText = 295;
constexpr int DeleteQuestionText = 290;
constexpr int DeleteTitleText = 291;
constexpr int BadNameText = 330;
constexpr int BadNameTitleText = 33;

} // namespace

ProfileList::ProfileList(ConfigStore& store, TextLookup& texts, ProfileListBox& list, ProfileDialogs& dialogs,
                         ProfileKeys& keys, BlockedWords blocked)
    : m_store(store), m_texts(texts), m_list(list), m_dialogs(dialogs), m_keys(keys), m_blocked(std::move(blocked))
{
}

tarn::CString ProfileList::Word()
{
    return m_texts.LoadText(Section, ProfileWordText);
}

int32_t ProfileList::Load()
{
    return ProfileListLoader::Load(m_store, m_texts, *this);
}

// Clears the box and the selection. Each record's stored name is turned into its shown text using
// the current language and the profile word.
void ProfileList::FillProfiles(const std::vector<ProfileRecord>& profiles)
{
    m_list.ResetContent();
    m_entries.clear();
    m_selected = -1;
    const tarn::CString word = Word();
    for (const ProfileRecord& p : profiles)
        Append(ProfileDisplayName(p.name, m_language, word), p.profile);
}

void ProfileList::ShowActiveProfile(int32_t profile)
{
    // A profile that is not listed gives index -1, which leaves the box without a selection,
    // though its keys are still loaded.
    Select(IndexOf(profile));
    // A fill loads the keys; the virtual device's table follows with the first device task.
    MakeCurrent(profile, false);
}

// Each entry's shown text is passed through ProfileDisplayName again with the current word and
// language, and the box row at the same index is updated.
void ProfileList::ApplyTexts()
{
    const tarn::CString word = Word();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].text = ProfileDisplayName(m_entries[i].text, m_language, word);
        m_list.SetItemText(static_cast<int>(i), m_entries[i].text);
    }
}

int32_t ProfileList::Add()
{
    const tarn::CString word = Word();
    // At MaxProfiles nothing is added; the user is told, the profile word serves as the title, and
    // 0 is returned.
    if (m_entries.size() >= MaxProfiles) {
        m_dialogs.ShowMessage(m_texts.LoadText(Section, TooManyProfilesText), word, ProfileDialogs::OneButton);
        return 0;
    }
    std::vector<tarn::CString> shown;
    for (const Entry& e : m_entries)
        shown.push_back(e.text);
    ProfileRecord record;
    // The new name is chosen against the names currently shown.
    record.name = ProfileListLoader::NewProfileName(word, shown);
    const int32_t profile = m_store.AddProfile(record);
    // A store failure leaves the list untouched and returns 0.
    if (profile <= 0)
        return 0;
    Append(record.name, profile);
    Select(static_cast<int>(m_entries.size()) - 1);
    MakeCurrent(profile, true);
    return profile;
}

bool ProfileList::Delete()
{
    // The last remaining profile cannot be deleted, so after an erase at least one entry exists to
    // select.
    if (m_entries.size() <= 1 || m_selected < 0)
        return false;
    // ShowMessage answers 2 for No or any other close, and that cancels the delete.
    if (m_dialogs.ShowMessage(m_texts.LoadText(Section, DeleteQuestionText), m_texts.LoadText(Section, DeleteTitleText),
                              ProfileDialogs::YesNo)
        == 2)
        return false;
    const int index = m_selected;
    if (!m_store.DeleteProfile(m_entries[static_cast<size_t>(index)].profile))
        return false;
    // The entry and the box row go at the same index. The selection then moves to the previous
    // row, or to 0: deleting index 2 of 3 selects 1, and deleting index 0 selects the new 0.
    m_entries.erase(m_entries.begin() + index);
    m_list.DeleteString(index);
    Select(index > 0 ? index - 1 : 0);
    // The keyboard's own table is written too: the one profile change that reaches it.
    MakeCurrent(m_entries[static_cast<size_t>(m_selected)].profile, true);
    m_dialogs.QueueKeyTableUploadWithWait();
    return true;
}

void ProfileList::StartRename()
{
    if (m_selected >= 0)
        m_list.ShowEdit(m_selected);
}

bool ProfileList::FinishRename(const tarn::CString& text)
{
    if (m_selected < 0)
        return false;
    Entry& entry = m_entries[static_cast<size_t>(m_selected)];
    // An empty name or one containing a blocked word is refused, and the user is told why.
    const bool refused = m_blocked.Contains(text) || text.IsEmpty();
    if (refused)
        m_dialogs.ShowMessage(m_texts.LoadText(Section, BadNameText), m_texts.LoadText(Section, BadNameTitleText),
                              ProfileDialogs::OneButton);
    // On refusal or a failed store rename, the row goes back to the name the store holds.
    if (refused || !m_store.RenameProfile(entry.profile, text)) {
        tarn::CString stored;
        m_store.GetProfileName(entry.profile, stored);
        entry.text = stored;
        m_list.SetItemText(m_selected, entry.text);
        return false;
    }
    // The typed text stays as it is until the next fill.
    entry.text = text;
    m_list.SetItemText(m_selected, entry.text);
    return true;
}

bool ProfileList::Switch(int index)
{
    // An index out of range, such as -1 for no selection, clears m_selected and disables the key
    // view.
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) {
        m_selected = -1;
        m_list.EnableKeyView(false);
        return false;
    }
    m_list.EnableKeyView(true);
    m_selected = index;
    const int32_t profile = m_entries[static_cast<size_t>(index)].profile;
    // Unlike SwitchByKey, this records the choice as the store's active profile.
    m_store.SetActiveProfile(profile);
    MakeCurrent(profile, true);
    return true;
}

bool ProfileList::SwitchByKey(int32_t profile)
{
    // Changes neither the selection nor the store's active profile; it only loads and applies the
    // keys of a listed profile.
    if (IndexOf(profile) < 0)
        return false;
    MakeCurrent(profile, true);
    return true;
}

bool ProfileList::SelectProfile(int32_t profile)
{
    const int index = IndexOf(profile);
    if (index < 0)
        return false;
    // Selects the row without loading or applying keys.
    Select(index);
    return true;
}

void ProfileList::AddImported(const tarn::CString& name, int32_t profile)
{
    // The imported profile goes last, becomes selected and active in the store, and has its keys
    // applied.
    Append(name, profile);
    Select(static_cast<int>(m_entries.size()) - 1);
    m_store.SetActiveProfile(profile);
    MakeCurrent(profile, true);
}

const ProfileList::Entry* ProfileList::SelectedEntry() const
{
    // Null when nothing is selected; the pointer is valid only until m_entries changes.
    return m_selected < 0 ? nullptr : &m_entries[static_cast<size_t>(m_selected)];
}

void ProfileList::Select(int index)
{
    m_selected = index;
    m_list.SetCurSel(index);
}

void ProfileList::Append(const tarn::CString& text, int32_t profile)
{
    m_entries.push_back({text, profile});
    m_list.AddString(text, profile);
}

void ProfileList::MakeCurrent(int32_t profile, bool apply)
{
    m_current = profile;
    m_keys.LoadProfileKeys(profile);
    if (apply)
        m_keys.ApplyKeyChanges();
}

int ProfileList::IndexOf(int32_t profile) const
{
    // Linear search by profile id; -1 when the profile is not listed.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.profile == profile; });
    return it == m_entries.end() ? -1 : static_cast<int>(it - m_entries.begin());
}

} // namespace corvane
