/*
 * Maps picture file names to artists, which draw a picture for its table entry and return the file
 * bytes along with the views for the contact sheet. Single and Frames wrap a drawing routine into
 * such an artist, and Strip lays its frames out on one surface.
 */
#include "tools/skin/ArtBook.h"

#include <utility>

namespace corvane::skin {

Artwork PngArtwork(Surface surface)
{
    Artwork art;
    art.bytes = surface.Png();
    art.views.push_back(std::move(surface));
    return art;
}

void ArtBook::Add(const std::wstring& name, Artist artist)
{
    // A second Add for the same name replaces the first.
    m_art[name] = std::move(artist);
}

const Artist* ArtBook::Find(const std::wstring& name) const
{
    const auto found = m_art.find(name);
    // The pointer refers into the map and stays valid until the map is changed.
    return found == m_art.end() ? nullptr : &found->second;
}

std::vector<std::wstring> ArtBook::Names() const
{
    std::vector<std::wstring> names;
    for (const auto& entry : m_art)
        names.push_back(entry.first);
    return names;
}

Surface Strip(const tarn::SkinPicture& picture, int frameWidth, int frameHeight,
              const std::function<void(cairo_t*, int)>& draw)
{
    // A frame count below 1 draws one frame. For example, 3 frames of 20 x 20 side by side give a
    // 60 x 20 strip with frame 2's origin at x = 40, and the clip keeps each frame inside its
    // cell.
    const int frames = picture.frames < 1 ? 1 : picture.frames;
    Surface strip(picture.stacked ? frameWidth : frameWidth * frames,
                  picture.stacked ? frameHeight * frames : frameHeight);
    cairo_t* cr = strip.cr();
    for (int i = 0; i < frames; ++i) {
        cairo_save(cr);
        if (picture.stacked)
            cairo_translate(cr, 0, i * frameHeight);
        else
            cairo_translate(cr, i * frameWidth, 0);
        cairo_rectangle(cr, 0, 0, frameWidth, frameHeight);
        cairo_clip(cr);
        draw(cr, i);
        cairo_restore(cr);
    }
    return strip;
}

Artist Single(int w, int h, std::function<void(cairo_t*)> draw)
{
    return [=](const tarn::SkinPicture&) {
        Surface s(w, h);
        draw(s.cr());
        return PngArtwork(std::move(s));
    };
}

Artist Frames(int w, int h, std::function<void(cairo_t*, int)> draw)
{
    return [=](const tarn::SkinPicture& picture) { return PngArtwork(Strip(picture, w, h, draw)); };
}

} // namespace corvane::skin
