#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// A zip entry's name made safe to write below a folder: its parts, none of them empty, ".",
// "..", or holding a separator, a colon or a NUL.
struct ZipEntryName {
    std::vector<std::string> parts;
    // The name ended with a separator: a folder, not a file.
    bool folder = false;

    // Splits at both "/" and "\" and drops empty and "." parts. A name with a ".." part, a ":",
    // a NUL or an absolute start is refused (nothing), as is one with no parts left.
    [[nodiscard]] static std::optional<ZipEntryName> Clean(std::string_view name);
};

} // namespace corvane
