// tarnui_gallery: shows every control of the library's first family in each of its states, on
// the program's skin, for looking at changes by eye. Closes with the window.
#include "tools/gallery/GalleryDialog.h"

#include "tarnui/core/Manager.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int, char** argv)
{
    using namespace TarnUI;
    // The skin folder sits beside the program's executables in the build tree.
    std::filesystem::path folder = std::filesystem::path(CORVANE_PROGRAM_DIR);
    if (!std::filesystem::exists(folder / "skins"))
        folder = std::filesystem::absolute(argv[0]).parent_path();
    Manager::SetProgramFolder(tarn::CString::FromUtf8(folder.string() + "/"));
    corvane::gallery::GalleryDialog gallery;
    if (!gallery.Create(nullptr, L"TarnUI gallery", tarn::WS_POPUP | tarn::WS_VISIBLE, 0,
                        CRect(100, 100, 100 + gallery.kWidth, 100 + gallery.kHeight))) {
        std::fprintf(stderr, "tarnui_gallery: the window could not be made (is DISPLAY set?)\n");
        return 1;
    }
    std::printf("tarnui_gallery: %d controls\n", gallery.ControlCount());
    return static_cast<int>(gallery.ShowModal());
}
