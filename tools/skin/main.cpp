// corvane-skin: draws the skin into the program folder at build time (see README.md).
#include "tools/skin/SkinBuild.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv)
{
    corvane::skin::SkinOptions options;
    CLI::App app{"Draws every picture of the skin, the keyboard pictures of the shipped layouts, a contact sheet "
                 "and the desktop icons.",
                 "corvane-skin"};
    // --data and --skin are required, so CLI11 rejects a run without them before BuildSkin is
    // reached.
    app.add_option("--data", options.data, "folder with config.xml and layouts/")->required();
    app.add_option("--skin", options.skin, "skin folder to write (the program's skins/theme1)")->required();
    app.add_option("--font", options.font, "product font file for the key captions");
    app.add_option("--sheet", options.sheet, "contact sheet PNG to write for review");
    app.add_option("--icons", options.icons, "folder to write the desktop icon theme into (hicolor/...)");
    app.add_option("--preview", options.preview, "mock-up PNG of the main window made from the pictures");
    // On a parse error or --help, this macro returns from main with CLI11's own exit code.
    CLI11_PARSE(app, argc, argv);
    // BuildSkin writes its own reasons to the stream; the extra line and status 1 let a build step
    // stop on an incomplete skin.
    if (!corvane::skin::BuildSkin(options, std::cerr)) {
        std::cerr << "corvane-skin: the skin is incomplete\n";
        return 1;
    }
    return 0;
}
