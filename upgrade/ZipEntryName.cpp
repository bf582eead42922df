/*
 * Turns a zip entry name into the path parts it may be written as, splitting at either slash and
 * refusing any name that could reach outside the target folder.
 */
#include "upgrade/ZipEntryName.h"

namespace corvane {

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

} // namespace

std::optional<ZipEntryName> ZipEntryName::Clean(std::string_view name)
{
    // A drive prefix ("C:") and device names carry a colon; neither belongs in a package.
    if (name.empty() || IsSeparator(name.front()) || name.find_first_of(std::string_view(":\0", 2)) != name.npos)
        return std::nullopt;
    ZipEntryName out;
    out.folder = IsSeparator(name.back());
    size_t start = 0;
    // The loop runs while start <= size so the piece after a trailing separator is read too, as an
    // empty part that is dropped; "a//b/" gives parts a and b, with folder true.
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        const std::string_view part = name.substr(start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".")
            out.parts.emplace_back(part);
        start = end + 1;
    }
    if (out.parts.empty())
        return std::nullopt;
    return out;
}

} // namespace corvane
