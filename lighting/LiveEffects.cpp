/*
 * Chooses which live source lights the keyboard and streams its frames. Update turns the music
 * visualizer on only for family A music on the current, unpaused page, and turns the screen
 * sampler on for a shown screen mode on the current page. SetUpPage builds, under positions_lock_,
 * a map from each keyboard matrix cell to a pixel of the music picture. IdlePass copies that map
 * under the same lock before reading pixels, and it prefers the screen over music.
 */
#include "lighting/LiveEffects.h"

#include "catalogue/LayoutState.h"
#include "device/Family.h"
#include "lighting/LightKeyboardView.h"
#include "lighting/ScreenLight.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr size_t MatrixRows = LayoutState::MatrixRows;
constexpr size_t MatrixCols = LayoutState::MatrixCols;
constexpr size_t MatrixCells = MatrixRows * MatrixCols;

} // namespace

LiveEffects::LiveEffects(Parts parts)
    : visualizer_(parts.visualizer),
      screen_(parts.screen),
      transfer_(parts.transfer),
      view_(parts.view),
      take_over_(std::move(parts.take_over_music_settings)),
      changed_(std::move(parts.changed)),
      pixel_at_(MatrixCells) // before a set-up every key reads the top left pixel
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

// Every setter ends here, so both sources follow the page's current state, and the changed
// callback then runs.
void LiveEffects::Update()
{
    // Family B shows the firmware's own music effect: nobody looks at the picture, so it is not painted.
    visualizer_.SetActive(page_current_ && music_ == MusicControls::FamilyA && !picture_paused_);
    screen_.SetActive(page_current_ && screen_shown_);
    if (changed_)
        changed_();
}

void LiveEffects::SetUpPage(const LayoutState& layout)
{
    // Positions are clamped into the palette's grid, and each cell stores y * Columns + x as its
    // pixel index.
    const MusicImagePositions positions = MusicImagePositionsFor(layout.row_count, layout.col_count);
    std::vector<uint16_t> pixel_at(MatrixCells);
    for (size_t i = 0; i < MatrixRows; ++i) {
        const int y = std::clamp(positions.row[i], 0, MusicPalette::Rows - 1);
        for (size_t j = 0; j < MatrixCols; ++j) {
            const int x = std::clamp(positions.column[j], 0, MusicPalette::Columns - 1);
            pixel_at[i * MatrixCols + j] = static_cast<uint16_t>(y * MusicPalette::Columns + x);
        }
    }
    {
        std::lock_guard guard(positions_lock_);
        pixel_at_ = std::move(pixel_at);
    }
    screen_.SetUp(layout.col_count, layout.row_count);
    live_family_ = HasLiveFrames(layout.device_type);
    Update();
}

bool LiveEffects::IdlePass(const LayoutState& layout, int connection_mode)
{
    // Returns false when the page is not current, the device has no live frames, or neither source
    // applies; otherwise it returns what StreamLiveFrame returns.
    if (!page_current_ || !HasLiveFrames(layout.device_type))
        return false;
    if (screen_shown_) {
        (void)screen_.SampleIfShown(); // a screen that cannot be read keeps the last colours
        // The screen grid is read column by column, at col * GridRows + row, while the music
        // pixels below are read row by row with stride MatrixCols.
        const ScreenGrid::Grid grid = screen_.Grid();
        return transfer_.StreamLiveFrame(
            layout, [&](int row, int col) { return grid[static_cast<size_t>(col * ScreenGrid::GridRows + row)]; }, view_,
            connection_mode);
    }
    // Family B and non-music modes stream nothing.
    if (music_ != MusicControls::FamilyA)
        return false;
    {
        std::lock_guard guard(positions_lock_);
        reading_ = pixel_at_; // the same size each time: no allocation after the first pass
    }
    if (visualizer_.Active())
        visualizer_.RenderFrame(); // paused while its settings change: the last picture stays
    visualizer_.CopyPixels(reading_, pixels_);
    return transfer_.StreamLiveFrame(
        layout,
        [&](int row, int col) { return pixels_[static_cast<size_t>(row) * MatrixCols + static_cast<size_t>(col)]; }, view_,
        connection_mode);
}

} // namespace corvane
