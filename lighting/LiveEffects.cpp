#include "lighting/LiveEffects.h"

#include "catalogue/LayoutState.h"
#include "device/Family.h"
#include "lighting/LightKeyboardView.h"
#include "lighting/ScreenLight.h"

#include <algorithm>

namespace corvane {

LiveEffects::LiveEffects(Parts parts)
    : visualizer_(parts.visualizer),
      screen_(parts.screen),
      transfer_(parts.transfer),
      view_(parts.view),
      take_over_(std::move(parts.take_over_music_settings)),
      image_(std::make_unique<Visualizer::Image>())
{
}

void LiveEffects::ShowMusic(MusicControls controls)
{
    music_ = controls;
    Update();
}

void LiveEffects::ShowScreen(bool shown)
{
    screen_shown_ = shown;
    Update();
}

void LiveEffects::TakeOverMusicSettings()
{
    if (take_over_)
        take_over_();
}

void LiveEffects::SetPageCurrent(bool current)
{
    page_current_ = current;
    Update();
}

void LiveEffects::PausePicture(bool paused)
{
    picture_paused_ = paused;
    Update();
}

void LiveEffects::Update()
{
    // Family B shows the firmware's own music effect: nobody looks at the picture, so it is not painted.
    visualizer_.SetActive(page_current_ && music_ == MusicControls::FamilyA && !picture_paused_);
    screen_.SetActive(page_current_ && screen_shown_);
}

void LiveEffects::SetUpPage(const LayoutState& layout)
{
    {
        std::lock_guard guard(positions_lock_);
        positions_ = MusicImagePositionsFor(layout.row_count, layout.col_count);
    }
    screen_.SetUp(layout.col_count, layout.row_count);
}

bool LiveEffects::IdlePass(const LayoutState& layout, int connection_mode)
{
    if (!page_current_ || !HasLiveFrames(layout.device_type))
        return false;
    if (screen_shown_) {
        const ScreenGrid::Grid grid = screen_.Grid();
        return transfer_.StreamLiveFrame(
            layout, [&](int row, int col) { return grid[static_cast<size_t>(col * ScreenGrid::GridRows + row)]; }, view_,
            connection_mode);
    }
    if (music_ != MusicControls::FamilyA)
        return false;
    MusicImagePositions positions;
    {
        std::lock_guard guard(positions_lock_);
        positions = positions_;
    }
    visualizer_.CopyImage(*image_);
    const Visualizer::Image& image = *image_;
    return transfer_.StreamLiveFrame(
        layout,
        [&](int row, int col) {
            const int x = std::clamp(positions.column[static_cast<size_t>(col)], 0, MusicPalette::Columns - 1);
            const int y = std::clamp(positions.row[static_cast<size_t>(row)], 0, MusicPalette::Rows - 1);
            return image[static_cast<size_t>(y * MusicPalette::Columns + x)];
        },
        view_, connection_mode);
}

} // namespace corvane
