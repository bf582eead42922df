#pragma once

#include <array>

// The key function picker's row of media and application buttons, left to right: each button's
// icon in the skin folder (drawn at 20 x 20) and the function value it picks.
namespace tarn {

struct MediaIcon {
    const wchar_t* file;
    int value;
};

inline constexpr int kMediaIconSize = 20;

inline constexpr std::array<MediaIcon, 18> kMediaIcons = {{
    {L"icon//icon_pc.png", 249},
    {L"icon//icon_cal.png", 242},
    {L"icon//icon_email.png", 240},
    {L"icon//icon_multimedia.png", 232},
    {L"icon//icon_playpause.png", 238},
    {L"icon//icon_stop.png", 236},
    {L"icon//icon_pre.png", 237},
    {L"icon//icon_next.png", 239},
    {L"icon//icon_vol_down.png", 233},
    {L"icon//icon_vol_up.png", 234},
    {L"icon//icon_vol_mute.png", 235},
    {L"icon//icon_home.png", 241},
    {L"icon//icon_web_refresh.png", 246},
    {L"icon//icon_web_stop.png", 245},
    {L"icon//icon_web_backward.png", 243},
    {L"icon//icon_web_foreward.png", 244},
    {L"icon//icon_favorites.png", 248},
    {L"icon//icon_web_search.png", 247},
}};

} // namespace tarn
