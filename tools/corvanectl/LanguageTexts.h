#pragma once

#include "store/TextLookup.h"

#include <filesystem>
#include <optional>

namespace corvane::ctl {

// The interface texts in the program's language: the one the program stored, or on a machine
// where it never ran the one it would choose at its first start. The tool only reads the
// settings; choosing a language is the program's business.
class LanguageTexts : public TextLookup {
public:
    // `chosen` (an LCID) takes the place of the program's language for this run.
    LanguageTexts(std::filesystem::path programDir, const std::filesystem::path& configHome,
                  const tarn::CString& deviceName, std::optional<int> chosen = std::nullopt);

    tarn::CString LoadText(std::wstring_view section, int number) override;
    int Lcid() const { return m_lcid; }

private:
    std::filesystem::path m_programDir;
    int m_lcid;
};

} // namespace corvane::ctl
