/*
 * Keeps, for each of four horizontal strips of the scaled picture, the box of drawn but unread
 * pixels, and decides what Next hands back. Drawn clips a box to the picture and splits it across
 * the strips. After ReadAll, Next returns the whole picture. Otherwise it returns the box around
 * all pending changes when that box has at most width × strip-height pixels. Failing that, it
 * returns one strip's box, taking the strips in turn from next_strip_.
 */
#include "platform/screen/ReadPlan.h"

#include <algorithm>

namespace corvane {

PictureArea PictureArea::Joined(const PictureArea& other) const
{
    // An empty side is ignored, so a default {} works as the start of a union.
    if (other.Empty())
        return *this;
    if (Empty())
        return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

PictureArea PictureArea::Within(int first_row, int end_row) const
{
    // Gives an empty area (top >= bottom) when the box lies outside the rows.
    return {left, std::max(top, first_row), right, std::min(bottom, end_row)};
}

ReadPlan::ReadPlan(int width, int height) : width_(width), height_(height) {}

void ReadPlan::Drawn(const PictureArea& area)
{
    // Only columns are clipped here; rows are clipped by the strip bounds below, since the first
    // strip starts at 0 and the last ends at height_.
    const PictureArea inside{std::max(area.left, 0), area.top, std::min(area.right, width_), area.bottom};
    const int rows = StripHeight();
    for (int strip = 0; strip < Strips; ++strip) {
        PictureArea& pending = pending_[static_cast<size_t>(strip)];
        // With height 270 the strips are 68 rows each, and the last is cut by min to 204..270.
        const PictureArea part = inside.Within(strip * rows, std::min((strip + 1) * rows, height_));
        if (!part.Empty())
            pending = pending.Joined(part);
    }
}

void ReadPlan::ReadAll()
{
    all_ = true;
}

PictureArea ReadPlan::Next()
{
    if (all_) {
        all_ = false;
        pending_ = {};
        return {0, 0, width_, height_};
    }
    PictureArea changed;
    for (const PictureArea& pending : pending_)
        changed = changed.Joined(pending);
    // Compared in pixels, not rows: at 480 × 270 the limit is 480 × 68 = 32640.
    if (changed.Pixels() <= width_ * StripHeight()) {
        pending_ = {};
        // A later large change starts again at the top strip.
        next_strip_ = 0;
        return changed;
    }
    for (int n = 0; n < Strips; ++n) {
        // Starts after the strip read last, so strips already read wait behind the others.
        const int strip = (next_strip_ + n) % Strips;
        const PictureArea pending = pending_[static_cast<size_t>(strip)];
        if (!pending.Empty()) {
            pending_[static_cast<size_t>(strip)] = {};
            next_strip_ = (strip + 1) % Strips;
            return pending;
        }
    }
    return {};
}

} // namespace corvane
