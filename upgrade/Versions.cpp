/*
 * Compares dot-separated version texts part by part as decimal numbers. It also checks that a text
 * is short and made only of letters, digits, '.', '_' and '-' before that text names files.
 */
#include "upgrade/Versions.h"

#include "tarnui/platform/Numbers.h"

#include <vector>

namespace corvane {

namespace {

std::vector<std::wstring_view> SplitAtDots(std::wstring_view text)
{
    std::vector<std::wstring_view> parts;
    while (true) {
        // Example: "1.2" gives {"1","2"}, and a trailing dot adds an empty last part.
        const size_t dot = text.find(L'.');
        parts.push_back(text.substr(0, dot));
        if (dot == std::wstring_view::npos)
            return parts;
        text.remove_prefix(dot + 1);
    }
}

bool IsVersionCharacter(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'.' || c == L'_'
           || c == L'-';
}

} // namespace

int CompareVersions(std::wstring_view current, std::wstring_view offered)
{
    const std::vector<std::wstring_view> mine = SplitAtDots(current);
    const std::vector<std::wstring_view> theirs = SplitAtDots(offered);
    // Differing part counts answer 2 without comparing anything. Example: "1.2" against "1.2.0".
    if (mine.size() != theirs.size())
        return 2;
    for (size_t i = 0; i < mine.size(); ++i) {
        const int32_t a = tarn::ReadDecimal(mine[i]);
        const int32_t b = tarn::ReadDecimal(theirs[i]);
        if (a != b)
            return a > b ? -1 : 1;
    }
    return 0;
}

bool IsUsableVersionText(std::wstring_view text)
{
    // Texts of one to ten characters with no ".." pass this check.
    if (text.empty() || text.size() > 10 || text.find(L"..") != std::wstring_view::npos)
        return false;
    for (wchar_t c : text) {
        if (!IsVersionCharacter(c))
            return false;
    }
    return true;
}

bool IsFirmwareNewer(int keyboard_number, std::wstring_view server_text)
{
    return keyboard_number >= 0 && keyboard_number < tarn::ReadDecimal(server_text);
}

} // namespace corvane
