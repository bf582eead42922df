/*
 * Builds the whole skin. The art modules register their artists in an ArtBook, and each manifest
 * picture is then drawn, written under the skin folder and added to a contact sheet. Artists that
 * no manifest entry named are reported next, and then each shipped keyboard is drawn and written
 * the same way. Missing drawings, duplicates and unsized keyboards are reported and clear ok while
 * the build goes on. A failed write returns false at once. Every artwork is also kept by UTF-8
 * name in drawings, which feeds the optional preview; the optional contact sheet and desktop icons
 * are written as well.
 */
#include "tools/skin/SkinBuild.h"

#include "tools/skin/AppIcon.h"
#include "tools/skin/ArtBook.h"
#include "tools/skin/ContactSheet.h"
#include "tools/skin/Preview.h"
#include "tools/skin/ShippedKeyboards.h"
#include "tools/skin/SkinManifest.h"
#include "tools/skin/Typeface.h"

#include <map>
#include <set>

namespace corvane::skin {

namespace {

std::string FrameNote(const tarn::SkinPicture& picture, const Surface& view)
{
    // Example: " 120x30, 4 frames", or " 30x120, 4 frames stacked". A single-frame picture gets
    // only its size.
    std::string note = " " + std::to_string(view.width()) + "x" + std::to_string(view.height());
    if (picture.frames > 1)
        note += ", " + std::to_string(picture.frames) + (picture.stacked ? " frames stacked" : " frames");
    return note;
}

bool WriteIcons(const std::filesystem::path& root, std::ostream& errors)
{
    const std::filesystem::path theme = root / "hicolor";
    // PNG icons go to hicolor/NxN/apps/corvane.png for 48, 128 and 256, followed by one SVG under
    // scalable. The first failure stops the rest.
    for (const int size : {48, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        if (!WriteFile((theme / folder / "apps" / "corvane.png").string(), MarkPicture(size, true).Png())) {
            errors << "cannot write the " << folder << " desktop icon under " << theme.string() << "\n";
            return false;
        }
    }
    if (!WriteFile((theme / "scalable" / "apps" / "corvane.svg").string(), MarkSvg(256))) {
        errors << "cannot write the scalable desktop icon under " << theme.string() << "\n";
        return false;
    }
    return true;
}

} // namespace

bool BuildSkin(const SkinOptions& options, std::ostream& errors)
{
    ArtBook book;
    AddControlArt(book);
    AddIconArt(book);
    AddPanelArt(book);
    AddAnimationArt(book);
    // One typeface serves the contact sheet, the keyboard legends and the preview.
    const Typeface font(options.font);
    ContactSheet sheet(font);

    bool ok = true;
    std::set<std::wstring> drawn;
    std::map<std::string, Artwork> drawings;
    const std::vector<tarn::SkinPicture> manifest = SkinManifest();
    for (const tarn::SkinPicture& picture : manifest) {
        const std::string name = Utf8Name(picture.name);
        const Artist* artist = book.Find(picture.name);
        if (!artist) {
            errors << "no drawing for " << name << "\n";
            ok = false;
            continue;
        }
        // Duplicates are detected by the wide name before drawing, so a second listing is neither
        // drawn nor written again.
        if (!drawn.insert(picture.name).second) {
            errors << name << " is listed twice\n";
            ok = false;
            continue;
        }
        // A reference into std::map stays valid as further entries are added, so art can be used
        // after later inserts.
        const Artwork& art = drawings[name] = (*artist)(picture);
        if (!WriteFile(SkinFile(options.skin, name).string(), art.bytes)) {
            errors << "cannot write " << SkinFile(options.skin, name).string() << "\n";
            return false;
        }
        // The size note is taken from the first view.
        sheet.Add(name + FrameNote(picture, art.views.front()), art.views, picture.frames, picture.stacked);
    }
    // Any artist the manifest never asked for counts as an error, but nothing more is written for
    // it.
    for (const std::wstring& name : book.Names()) {
        if (!drawn.count(name)) {
            errors << "a drawing for " << Utf8Name(name.c_str()) << ", which no table names\n";
            ok = false;
        }
    }

    for (const KeyboardPicture& keyboard : ShippedKeyboards(options.data)) {
        if (keyboard.width <= 0 || keyboard.height <= 0) {
            errors << keyboard.name << " has no size in its layout\n";
            ok = false;
            continue;
        }
        // A keyboard whose name matches an earlier entry replaces that artwork in drawings, and
        // its file overwrites the one written before.
        const Artwork& art = drawings[keyboard.name] =
            PngArtwork(DrawKeyboard(keyboard.width, keyboard.height, keyboard.keys, font));
        if (!WriteFile(SkinFile(options.skin, keyboard.name).string(), art.bytes)) {
            errors << "cannot write " << SkinFile(options.skin, keyboard.name).string() << "\n";
            return false;
        }
        sheet.Add(keyboard.name + " " + std::to_string(keyboard.width) + "x" + std::to_string(keyboard.height),
                  art.views, 1, false);
    }

    // An empty sheet path skips the sheet. The title counts every manifest entry, including those
    // that got no drawing.
    if (!options.sheet.empty() &&
        !WriteFile(options.sheet.string(), sheet.Png("Corvane skin, theme1: " + std::to_string(manifest.size()) +
                                                      " pictures and the keyboards of the shipped layouts"))) {
        errors << "cannot write " << options.sheet.string() << "\n";
        return false;
    }
    if (!options.icons.empty() && !WriteIcons(options.icons, errors))
        return false;
    if (!options.preview.empty()) {
        std::map<std::string, const Surface*> pictures;
        // The pointers point into drawings, which lives until BuildSkin returns and so outlasts
        // the DrawPreview call.
        for (const auto& [name, art] : drawings)
            pictures[name] = &art.views.front();
        if (!WriteFile(options.preview.string(), DrawPreview(pictures, font).Png())) {
            errors << "cannot write " << options.preview.string() << "\n";
            return false;
        }
    }
    // All the files can be written and this can still be false, because of the problems reported
    // above.
    return ok;
}

} // namespace corvane::skin
