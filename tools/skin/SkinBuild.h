#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace corvane::skin {

struct SkinOptions {
    std::filesystem::path data;  // holds config.xml and layouts/
    std::filesystem::path skin;  // the skin folder written
    std::string font;            // the product font file; empty or missing: the system's sans-serif
    std::filesystem::path sheet; // the contact sheet; empty: none
    std::filesystem::path icons; // the desktop icon theme folder ("hicolor" is made in it); empty: none
    std::filesystem::path preview; // a mock-up of the main window from the pictures; empty: none
};

// Draws every picture of the manifest and every shipped keyboard. Fails, naming the picture,
// when a name has no drawing, a drawing has no name, or a file cannot be written.
[[nodiscard]] bool BuildSkin(const SkinOptions& options, std::ostream& errors);

} // namespace corvane::skin
