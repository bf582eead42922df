#pragma once

#include "tarnui/core/SkinPicture.h"
#include "tools/skin/Canvas.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvane::skin {

// A drawn picture: the file's bytes, and what the contact sheet shows of it (the strip, or
// each image of an icon or animation).
struct Artwork {
    std::vector<uint8_t> bytes;
    std::vector<Surface> views;
};

Artwork PngArtwork(Surface surface);

// Draws a picture with the frame count its table gives.
using Artist = std::function<Artwork(const tarn::SkinPicture&)>;

// The drawing of every picture name the skin knows.
class ArtBook {
public:
    void Add(const std::wstring& name, Artist artist);
    const Artist* Find(const std::wstring& name) const;
    std::vector<std::wstring> Names() const;

private:
    std::map<std::wstring, Artist> m_art;
};

// A strip of frameWidth x frameHeight frames, side by side (or stacked, as the picture says);
// draw paints frame i with the context's origin at the frame's top-left corner.
Surface Strip(const tarn::SkinPicture& picture, int frameWidth, int frameHeight,
              const std::function<void(cairo_t*, int)>& draw);

// A picture of one w x h frame.
Artist Single(int w, int h, std::function<void(cairo_t*)> draw);
// A strip of w x h frames, as many as the picture's table gives.
Artist Frames(int w, int h, std::function<void(cairo_t*, int)> draw);

void AddControlArt(ArtBook& book);
void AddIconArt(ArtBook& book);
void AddPanelArt(ArtBook& book);
void AddAnimationArt(ArtBook& book);

} // namespace corvane::skin
