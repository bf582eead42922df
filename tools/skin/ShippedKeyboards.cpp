/*
 * Collects the keyboard pictures of the shipped layouts by running the program's catalogue and
 * layout loader against a Recorder. Recorder stands in for both the layout sinks and the keyboard
 * view, and keeps only the image name, the picture size and the key rectangles in its picture
 * member. ShippedKeyboards resets that member before each model, loads the model's layout, and
 * keeps a picture only the first time its name appears.
 */
#include "tools/skin/ShippedKeyboards.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Layout.h"
#include "catalogue/QuietSinks.h"

#include <algorithm>

namespace corvane::skin {

namespace {

using tarn::CString;

// Takes the picture and keys a layout gives its keyboard view; ignores everything else.
class Recorder : public QuietLayoutSinks, public LayoutKeyboardView {
public:
    // Clearing drops the keys but keeps the name and size already recorded.
    void ClearItem() override { picture.keys.clear(); }
    void SetRect(int, int, int, int) override {}
    void SetKeyboardImage(const CString& path) override { picture.name = path.ToUtf8(); }
    void SetWidthAndHeight(int width, int height) override
    {
        picture.width = width;
        picture.height = height;
    }
    void AddKeyItem(const CString& name, const CString&, int, const tarn::CRect& rect, const CString&) override
    {
        // The key's name becomes the caption. The rectangle becomes an origin plus a width and
        // height.
        picture.keys.push_back({name.ToUtf8(), rect.left, rect.top, rect.Width(), rect.Height()});
    }

    KeyboardPicture picture;
};

} // namespace

std::vector<KeyboardPicture> ShippedKeyboards(const std::filesystem::path& dataDir)
{
    std::vector<KeyboardPicture> pictures;
    Recorder recorder;
    Catalogue catalogue;
    catalogue.Read(dataDir, recorder);
    for (const DeviceRecord& model : catalogue.KeyboardModels()) {
        // The reset means a model whose layout sets no image leaves an empty name, which the check
        // below skips.
        recorder.picture = {};
        Layout layout(catalogue, dataDir, recorder, recorder, {&recorder, nullptr, nullptr});
        // Models whose layout fails to load, or that name no picture, are dropped without a
        // report.
        if (!layout.LoadLayout(model.device_type) || recorder.picture.name.empty())
            continue;
        // When several models share a picture name, the first model's keys and size win, even if a
        // later layout places its keys differently.
        const bool seen = std::any_of(pictures.begin(), pictures.end(),
                                      [&](const KeyboardPicture& p) { return p.name == recorder.picture.name; });
        if (!seen)
            pictures.push_back(std::move(recorder.picture));
    }
    return pictures;
}

} // namespace corvane::skin
