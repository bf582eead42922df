// corvane-skin: draws the skin into the program folder at build time (see README.md).
#include "tools/skin/SkinBuild.h"

#include <cstring>
#include <iostream>

namespace {

const char* const kUsage =
    "usage: corvane-skin --data DIR --skin DIR [--font FILE] [--sheet FILE] [--icons DIR]\n"
    "  --data   folder with config.xml and layouts/ (the shipped layouts name the keyboard pictures)\n"
    "  --skin   skin folder to write (the program's skins/theme1)\n"
    "  --font   product font file for the key captions\n"
    "  --sheet  contact sheet PNG to write for review\n"
    "  --icons  folder to write the desktop icon theme into (hicolor/...)\n";

} // namespace

int main(int argc, char** argv)
{
    corvane::skin::SkinOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "corvane-skin: " << option << " needs a value\n" << kUsage;
            return 2;
        }
        const char* value = argv[++i];
        if (std::strcmp(option, "--data") == 0)
            options.data = value;
        else if (std::strcmp(option, "--skin") == 0)
            options.skin = value;
        else if (std::strcmp(option, "--font") == 0)
            options.font = value;
        else if (std::strcmp(option, "--sheet") == 0)
            options.sheet = value;
        else if (std::strcmp(option, "--icons") == 0)
            options.icons = value;
        else {
            std::cerr << "corvane-skin: unknown option " << option << "\n" << kUsage;
            return 2;
        }
    }
    if (options.data.empty() || options.skin.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (!corvane::skin::BuildSkin(options, std::cerr)) {
        std::cerr << "corvane-skin: the skin is incomplete\n";
        return 1;
    }
    return 0;
}
