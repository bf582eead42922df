/*
 * Gathers every skin picture from the program's, the library's and the media icons' tables, in
 * that order, and provides two helpers: one turns a wide picture name into UTF-8, the other turns
 * a skin-relative name into a normalised path under the skin folder.
 */
#include "tools/skin/SkinManifest.h"

#include "app/SkinPictures.h"
#include "tarnui/keyboard/MediaIcons.h"
#include "tarnui/platform/CString.h"

namespace corvane::skin {

std::vector<tarn::SkinPicture> SkinManifest()
{
    std::vector<tarn::SkinPicture> pictures(kProgramPictures.begin(), kProgramPictures.end());
    pictures.insert(pictures.end(), tarn::kLibraryPictures.begin(), tarn::kLibraryPictures.end());
    for (const tarn::MediaIcon& icon : tarn::kMediaIcons)
        pictures.push_back({icon.file, 1});
    return pictures;
}

std::string Utf8Name(const wchar_t* name)
{
    return tarn::CString(name).ToUtf8();
}

std::filesystem::path SkinFile(const std::filesystem::path& skinDir, const std::string& name)
{
    return (skinDir / name).lexically_normal();
}

} // namespace corvane::skin
