/*
 * Stands up the custom key page's profile list with no window. Open opens the device run, rescans,
 * and builds a ProfileList whose views, dialogs and key hooks are this object, then loads the
 * profiles. Whatever the list would show in a message box is kept in m_message so Refused can
 * print the latest one. File choices, picker answers and the key dialog come from public fields
 * that a command sets before the call.
 */
#include "tools/corvanectl/ProfileRun.h"

#include "store/ConfigStore.h"
#include "store/ProfileDisplayName.h"
#include "store/TextLookup.h"
#include "tools/corvanectl/Commands.h"

namespace corvane::ctl {

ProfileRun::ProfileRun(const CommandLine& cmd) : m_run(cmd)
{
}

ProfileRun::~ProfileRun() = default;

int ProfileRun::Open(std::FILE* err)
{
    if (const int status = m_run.Open(err))
        return status;
    m_run.Rescan();
    m_language = m_run.TextsLanguage();
    m_texts = &m_run.Texts();
    const std::filesystem::path words = m_run.ProgramDir() / BlockedWords::FileName;
    // `*this` is passed for three of the list's interfaces. The blocked words are read from the
    // file in the program folder.
    m_list = std::make_unique<ProfileList>(m_run.Store(), m_run.Texts(), *this, *this, *this, BlockedWords::Load(words));
    m_list->SetLanguage(m_language);
    // Load answers the active profile number; 0 means the database holds no profile.
    m_active = m_list->Load();
    if (m_active == 0) {
        std::fprintf(err, "corvanectl: the database holds no profiles\n");
        return ExitFailure;
    }
    return 0;
}

void ProfileRun::PrintProfiles(std::FILE* out, int32_t only)
{
    std::vector<ProfileRecord> profiles;
    m_run.Store().GetProfiles(profiles);
    const tarn::CString word = Text(ProfileList::ProfileWordText);
    for (const ProfileRecord& p : profiles) {
        if (only != 0 && p.profile != only)
            continue;
        // ACTIVE is 1 only when the record's status is 1. SHOWN is the display name built from the
        // name, the language and the profile word text.
        std::fprintf(out, "profile\t%d\t%d\t%s\t%s\n", p.profile, p.status == 1 ? 1 : 0, p.name.ToUtf8().c_str(),
                     ProfileDisplayName(p.name, m_language, word).ToUtf8().c_str());
    }
}

int ProfileRun::Refused(std::FILE* err, const char* fallback)
{
    // An empty m_message means no hook reported anything, so the caller's fallback is printed.
    std::fprintf(err, "corvanectl: %s\n", m_message.IsEmpty() ? fallback : m_message.ToUtf8().c_str());
    return ExitFailure;
}

int ProfileRun::ShowMessage(const tarn::CString& text, const tarn::CString&, int)
{
    m_message = text;
    // Answering 1 answers every question yes.
    return 1;
}

void ProfileRun::ShowSystemMessage(const tarn::CString& text, const tarn::CString&)
{
    m_message = text;
}

void ProfileRun::QueueKeyTableUploadWithWait()
{
    // Deleting writes the new current profile's keys into the keyboard, when one is there.
    if (m_run.KeyboardReady()) {
        // The keyboard is set to the list's current profile before the key map is uploaded.
        m_run.SetProfile(m_list->CurrentProfile());
        m_run.Tasks().UploadKeyMap();
    }
}

int ProfileRun::RunCustomKeyDialog(int key_code, int32_t profile, int category)
{
    return customKeyDialog ? customKeyDialog(key_code, profile, category) : 0;
}

bool ProfileRun::GetCurItemData(PickerEntry& entry)
{
    // With no entry set in `pressed`, the picker reports that nothing is selected.
    if (!pressed)
        return false;
    entry = *pressed;
    return true;
}

tarn::CString ProfileRun::Text(int number) const
{
    // Before Open sets m_texts, every text comes back empty.
    return m_texts ? m_texts->LoadText(L"KB.DIALOG", number) : tarn::CString();
}

} // namespace corvane::ctl
