/*
 * Serves the current language's texts through two interfaces, by section and number for TextLookup
 * and by number alone for UiTexts, each call read from one shared Language object.
 */
#pragma once

#include "app/Language.h"
#include "keys/UiTexts.h"
#include "store/TextLookup.h"

namespace corvane {

// The current language's texts, as the feature flows ask for them.
class ProgramTexts : public TextLookup, public UiTexts {
public:
    explicit ProgramTexts(corvane::Language& language) : m_language(language) {}
    tarn::CString LoadText(std::wstring_view section, int number) override
    {
        return m_language.LoadText(section, number);
    }
    tarn::CString Text(int number) const override { return m_language.LoadText(number); }
    int Language() const override { return m_language.Current(); }
    corvane::Language& Current() { return m_language; }

private:
    // Held by reference, so the Language must outlive this object.
    corvane::Language& m_language;
};

} // namespace corvane
