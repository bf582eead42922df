/*
 * Picks the LCID once, at construction: the one given on the command line, else the program's
 * saved startup setting, else the first-start choice for the environment's language. Each text is
 * then read from that language's .lan file under the program directory.
 */
#include "tools/corvanectl/LanguageTexts.h"

#include "app/Language.h"
#include "platform/IniFile.h"
#include "platform/SettingsFile.h"
#include "platform/UiLanguage.h"

#include <string>

namespace corvane::ctl {

namespace {

int ChosenLcid(const std::filesystem::path& configHome, const tarn::CString& deviceName)
{
    const SettingsFile settings(configHome, deviceName);
    std::error_code ec;
    // Reading a missing settings file would create it.
    if (std::filesystem::is_regular_file(settings.Path(), ec)) {
        // A stored 0 counts as no choice and falls through to the first-start rule.
        if (const int stored = settings.ReadStartupLcid(); stored != 0)
            return stored;
    }
    return Language::FirstStartChoice(UiLanguage::FromEnvironment());
}

} // namespace

LanguageTexts::LanguageTexts(std::filesystem::path programDir, const std::filesystem::path& configHome,
                             const tarn::CString& deviceName, std::optional<int> chosen)
    : m_programDir(std::move(programDir)), m_lcid(chosen ? *chosen : ChosenLcid(configHome, deviceName))
{
}

tarn::CString LanguageTexts::LoadText(std::wstring_view section, int number)
{
    // The file name is the LCID in decimal, so LCID 1031 reads language/1031.lan; the file is read
    // again on every call.
    const std::filesystem::path file = m_programDir / "language" / (std::to_string(m_lcid) + ".lan");
    // The entry's key within the section is the text number in decimal.
    return IniFile::ReadString(file, section, tarn::CString::Formatted(L"%d", number).view());
}

} // namespace corvane::ctl
