#pragma once

#include "tools/skin/KeyboardArt.h"

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::skin {

// A keyboard picture as the program's layout loader asks for it.
struct KeyboardPicture {
    std::string name; // skin-relative, as given to the keyboard view ("keyboard/k201.png")
    int width = 0;
    int height = 0;
    std::vector<KeyCap> keys;
};

// The keyboard picture of every model of dataDir's config.xml, read through the program's own
// layout loader, once per picture name.
std::vector<KeyboardPicture> ShippedKeyboards(const std::filesystem::path& dataDir);

} // namespace corvane::skin
