#pragma once

#include "tarnui/platform/CString.h"

#include <filesystem>
#include <vector>

namespace corvane {

// Words a profile name may not contain, in any letter case. The list is product data, one
// word a line; blank lines and lines starting with "#" are skipped.
class BlockedWords {
public:
    static constexpr const char* FileName = "blocked_words.txt";

    BlockedWords() = default;
    explicit BlockedWords(std::vector<tarn::CString> words);

    // A missing or unreadable file gives an empty list.
    static BlockedWords Load(const std::filesystem::path& file);

    // Whether any word occurs as one run of letters in the lower-cased name.
    bool Contains(const tarn::CString& name) const;
    size_t Size() const { return m_words.size(); }

    // Lower case for the check, the Turkish capitals included whatever the C library's locale.
    static tarn::CString Lower(const tarn::CString& text);

private:
    std::vector<tarn::CString> m_words;
};

} // namespace corvane
