#pragma once

#include <array>

namespace corvane {

// A rectangle of the scaled screen picture: columns left..right - 1, rows top..bottom - 1.
struct PictureArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return left >= right || top >= bottom; }
    int Pixels() const { return Empty() ? 0 : (right - left) * (bottom - top); }
    PictureArea Joined(const PictureArea& other) const;
    PictureArea Within(int first_row, int end_row) const;
    bool operator==(const PictureArea&) const = default;
};

// Which part of the scaled screen picture to read next. Scaling the screen down, the server's
// cost grows with the screen rows it reads, and while a video fills the screen reading all of
// them for every sample would be most of the screen sync's cost. So a change of up to a strip's
// worth of pixels (a quarter of the picture) is read at once; a larger one is read a strip of
// rows per read, top to bottom and round again, so that no part of the picture is more than
// Strips − 1 reads behind.
class ReadPlan {
public:
    static constexpr int Strips = 4;

    ReadPlan(int width, int height);

    // Rows per strip (the last one may have fewer).
    int StripHeight() const { return (height_ + Strips - 1) / Strips; }

    // Something may have been drawn in `area` of the picture.
    void Drawn(const PictureArea& area);
    // The next read takes the whole picture at once (the first one, after a failed read, and
    // now and then in case some drawing went unreported).
    void ReadAll();
    // The part to read now, empty when nothing changed. It counts as read: after a failed read,
    // call ReadAll.
    [[nodiscard]] PictureArea Next();

private:
    int width_;
    int height_;
    bool all_ = true;
    int next_strip_ = 0;
    // What changed in each strip and is not read yet.
    std::array<PictureArea, Strips> pending_{};
};

} // namespace corvane
