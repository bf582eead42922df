#pragma once

#include "tarnui/core/SkinPicture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::skin {

// Every picture the code asks for, from the code's own tables: the program's windows
// (app/SkinPictures.h), the library (tarnui/core/SkinPicture.h) and the key function picker's
// media icons (tarnui/keyboard/MediaIcons.h).
std::vector<tarn::SkinPicture> SkinManifest();

std::string Utf8Name(const wchar_t* name);
// Where a skin-relative name lands under the skin folder ("icon//x.png" is "icon/x.png").
std::filesystem::path SkinFile(const std::filesystem::path& skinDir, const std::string& name);

} // namespace corvane::skin
