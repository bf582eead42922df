/*
 * Keeps a lower-cased list of blocked words and tests names against it by substring search. Load
 * reads the file line by line, and the constructor trims each word and drops empty ones. Lower
 * maps the Turkish capitals itself and leaves every other character to towlower.
 */
#include "profiles/BlockedWords.h"

#include <cwctype>
#include <fstream>
#include <string>

namespace corvane {

BlockedWords::BlockedWords(std::vector<tarn::CString> words)
{
    for (tarn::CString& word : words) {
        word.Trim();
        if (!word.IsEmpty())
            m_words.push_back(Lower(word));
    }
}

BlockedWords BlockedWords::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<tarn::CString> words;
    std::string line;
    while (std::getline(in, line)) {
        // A UTF-8 byte order mark at the start of a line is removed before the comment check, so a
        // "#" right after it still marks a comment.
        if (line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        // Only a "#" in the first column marks a comment; blank lines pass here and the
        // constructor drops them after trimming.
        if (!line.empty() && line[0] == '#')
            continue;
        words.push_back(tarn::CString::FromUtf8(line));
    }
    return BlockedWords(std::move(words));
}

tarn::CString BlockedWords::Lower(const tarn::CString& text)
{
    std::wstring out(text.view());
    for (wchar_t& c : out) {
        switch (c) {
        // Plain "I" is mapped here rather than by towlower, which under a Turkish locale would
        // give the dotless i.
        case L'I': c = L'i'; break;
        case L'\u0130': c = L'i'; break;      // capital I with dot
        case L'\u00C7': c = L'\u00E7'; break; // C cedilla
        case L'\u011E': c = L'\u011F'; break; // G breve
        case L'\u00D6': c = L'\u00F6'; break; // O diaeresis
        case L'\u015E': c = L'\u015F'; break; // S cedilla
        case L'\u00DC': c = L'\u00FC'; break; // U diaeresis
        default: c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); break;
        }
    }
    return tarn::CString(out);
}

bool BlockedWords::Contains(const tarn::CString& name) const
{
    const tarn::CString lower = Lower(name);
    for (const tarn::CString& word : m_words) {
        // Find returns a negative position when the word is absent.
        if (lower.Find(word.view()) >= 0)
            return true;
    }
    return false;
}

} // namespace corvane
