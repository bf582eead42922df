// corvane-scrollbars: draws the library's own scroll-bar pictures (resources 101 and 102) into a
// folder at build time.
#include "tarnui/core/SkinPicture.h"
#include "tools/skin/ScrollBars.h"

#include <iostream>
#include <string>

// Writes both library scroll-bar pictures into the one folder given.
int main(int argc, char** argv)
{
    // Exactly one argument is accepted. The exit code is 2 for a usage error, 1 when a file cannot
    // be written and 0 on success.
    if (argc != 2) {
        std::cerr << "usage: corvane-scrollbars FOLDER   (writes scroll_h.png and scroll_v.png)\n";
        return 2;
    }
    const std::string folder = argv[1];
    using corvane::skin::ScrollBar;
    using corvane::skin::WriteFile;
    const tarn::SkinPicture& vertical = tarn::Skin(tarn::LibraryPicture::ScrollVertical);
    const tarn::SkinPicture& horizontal = tarn::Skin(tarn::LibraryPicture::ScrollHorizontal);
    // Because || short-circuits, a failure on scroll_v.png stops the run before scroll_h.png is
    // tried. The path is joined with a plain "/".
    if (!WriteFile(folder + "/scroll_v.png", ScrollBar(vertical).Png()) ||
        !WriteFile(folder + "/scroll_h.png", ScrollBar(horizontal).Png())) {
        std::cerr << "corvane-scrollbars: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
