#pragma once

#include <array>
#include <cstddef>

// The pictures of the skin folder that the library itself asks for. The build draws every one of
// them (tools/skin/); a test checks that each exists with a size its frame count divides.
namespace tarn {

struct SkinPicture {
    // Relative to the skin folder, as the code passes it.
    const wchar_t* name;
    // State frames of equal size, side by side.
    int frames;
    // The frames lie one above the other instead (the horizontal scroll bar).
    bool stacked = false;
};

enum class LibraryPicture : size_t {
    TipBackground,
    TipArrowLeft,
    TipArrowRight,
    TipArrowTop,
    ScrollVertical,
    ScrollHorizontal,
    Count
};

inline constexpr std::array<SkinPicture, static_cast<size_t>(LibraryPicture::Count)> kLibraryPictures = {{
    {L"img_tip_bk.png", 1},          // balloon and key tip background, a nine-grid of border 6
    {L"img_tip_arrow_left.png", 1},  // the balloon's arrows: loaded, never drawn
    {L"img_tip_arrow_right.png", 1},
    {L"img_tip_arrow_top.png", 1},
    {L"img_scroll_v.png", 4},        // track, thumb hovered, thumb, spare; 6-pixel caps
    {L"img_scroll_h.png", 4, true},
}};

constexpr const SkinPicture& Skin(LibraryPicture picture)
{
    return kLibraryPictures[static_cast<size_t>(picture)];
}

} // namespace tarn
