/*
 * Turns each capture packet into one level and sends it to the keyboard, but only while a music
 * mode is shown.
 */
#include "lighting/MusicLevel.h"

#include "device/LightOperations.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr uint32_t Cyan = 0xFFFF00;

} // namespace

int MusicLevel::Of(const int16_t* samples, size_t count, float gain)
{
    int level = 0;
    // Example: with count 100 it reads samples[90]; -12800 gives 50, and gain 2.0 makes that 100.
    // The loudest sample, -32768, gives 128 before the gain.
    if (samples && count >= 10) {
        const int s = samples[count - 10];
        level = ((s < 0 ? -s : s) & 0xFFFF) >> 8;
    }
    return std::clamp(static_cast<int>(static_cast<float>(level) * gain), 0, 255);
}

MusicLevel::MusicLevel(LightOperations& light, Hooks hooks) : light_(light), hooks_(std::move(hooks)) {}

int MusicLevel::OnPacket(const int16_t* samples, size_t count)
{
    // A missing shown hook counts as hidden; clearing view_painted_ makes the next showing paint
    // the cyan again.
    if (!hooks_.shown || !hooks_.shown()) {
        view_painted_ = false;
        return -1;
    }
    const int level = Of(samples, count, gain_);
    // The view only needs its cyan once per showing; repainting it every packet costs a rebuild.
    if (!view_painted_ && hooks_.paint_view) {
        hooks_.paint_view(Cyan);
        view_painted_ = true;
    }
    (void)light_.SendMusicLevel(effect_, level);
    return level;
}

} // namespace corvane
