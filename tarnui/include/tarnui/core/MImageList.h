#pragma once

#include "tarnui/platform/CRect.h"
#include "tarnui/platform/CString.h"
#include "tarnui/platform/Export.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"

#include <memory>
#include <mutex>
#include <vector>

namespace TarnUI {

// Pictures loaded from full paths (not the skin folder), each under an id with its frame count,
// drawn by index. Safe to use from the UI thread and the timer thread at once.
class TARN_API MImageList {
public:
    // Loads `path` split into `frames` equal frames side by side; false (and no change) when it
    // cannot be read, has fewer columns than frames, or the id is taken.
    bool Add(unsigned id, const tarn::CString& path, int frames = 1);
    bool Remove(unsigned id);
    void Clear();
    int GetCount() const;
    // The index of the picture with that id, -1 when there is none.
    int IndexOf(unsigned id) const;
    int GetFrameCount(int index) const;
    // The size pictures are drawn at, centred in the rectangle given to Draw; an empty size
    // fills the rectangle.
    void SetDrawSize(tarn::CSize size);
    tarn::CSize GetDrawSize() const;
    // Frame 0 of picture `index`, or the frame of `state` (frame 0 when the picture has fewer
    // frames); false for an index out of range.
    bool Draw(tarn::gp::Graphics& g, int index, const tarn::CRect& rect) const;
    bool Draw(tarn::gp::Graphics& g, int index, const tarn::CRect& rect, int state) const;

private:
    struct Entry {
        unsigned id;
        int frames;
        std::unique_ptr<tarn::gp::Image> image;
    };
    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;
    tarn::CSize m_drawSize;
};

} // namespace TarnUI
