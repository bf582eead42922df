/*
 * Keeps a list of images keyed by unique ids, each image a strip of equal-width frames laid side
 * by side, and draws one frame of an entry into a rectangle. Callers find an entry's position with
 * IndexOf and pass that index to GetFrameCount and Draw. Draw either stretches the frame over the
 * whole rectangle or, once SetDrawSize has set a positive size, centres the frame at that size.
 * Every member takes m_lock, so the entries and the draw size are shared under one mutex.
 */
#include "tarnui/core/MImageList.h"

#include "tarnui/core/MRender.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

bool MImageList::Add(unsigned id, const CString& path, int frames)
{
    // Frames must be positive because Draw divides the image width by this count.
    if (frames <= 0)
        return false;
    std::unique_ptr<gp::Image> image = MRender::LoadImageFromFile(path);
    // Each frame needs at least one pixel of width: a 40-pixel strip can hold up to 40 frames, and
    // with 4 frames each one is 10 pixels wide.
    if (!image || static_cast<int>(image->GetWidth()) < frames)
        return false;
    // The file is loaded before the lock is taken, so a slow load does not hold up other callers.
    std::lock_guard lock(m_lock);
    const bool taken = std::any_of(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    // A duplicate id leaves the list unchanged, and the freshly loaded image is freed when it goes
    // out of scope.
    if (taken)
        return false;
    // New entries go at the end, so existing indexes stay valid until a Remove shifts later
    // entries down by one.
    m_entries.push_back({id, frames, std::move(image)});
    return true;
}

bool MImageList::Remove(unsigned id)
{
    std::lock_guard lock(m_lock);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    return true;
}

void MImageList::Clear()
{
    std::lock_guard lock(m_lock);
    m_entries.clear();
}

int MImageList::GetCount() const
{
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_entries.size());
}

int MImageList::IndexOf(unsigned id) const
{
    std::lock_guard lock(m_lock);
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].id == id)
            return static_cast<int>(i);
    // -1 means no entry has this id.
    return -1;
}

int MImageList::GetFrameCount(int index) const
{
    std::lock_guard lock(m_lock);
    // An index out of range gives 0 frames.
    return index >= 0 && index < static_cast<int>(m_entries.size()) ? m_entries[static_cast<size_t>(index)].frames : 0;
}

void MImageList::SetDrawSize(CSize size)
{
    std::lock_guard lock(m_lock);
    m_drawSize = size;
}

CSize MImageList::GetDrawSize() const
{
    std::lock_guard lock(m_lock);
    return m_drawSize;
}

bool MImageList::Draw(gp::Graphics& g, int index, const CRect& rect) const
{
    return Draw(g, index, rect, 0);
}

bool MImageList::Draw(gp::Graphics& g, int index, const CRect& rect, int state) const
{
    std::lock_guard lock(m_lock);
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return false;
    const Entry& e = m_entries[static_cast<size_t>(index)];
    // Integer division drops the remainder: a 45-pixel strip with 4 frames gives 11-pixel frames,
    // and its last pixel column is never drawn.
    const int frameWidth = static_cast<int>(e.image->GetWidth()) / e.frames;
    // Any state outside 0..frames-1 falls back to frame 0.
    const int frame = state >= 0 && state < e.frames ? state : 0;
    CRect dest = rect;
    if (m_drawSize.cx > 0 && m_drawSize.cy > 0) {
        // Example: a rect 40 wide with a draw width of 16 gives x = left + 12, so dest spans
        // 12..28. A rect smaller than the draw size gives a negative offset, and the image spills
        // past the rect.
        const int x = rect.left + (rect.Width() - m_drawSize.cx) / 2;
        const int y = rect.top + (rect.Height() - m_drawSize.cy) / 2;
        dest = CRect(x, y, x + m_drawSize.cx, y + m_drawSize.cy);
    }
    g.DrawImage(e.image.get(), gp::Rect{dest.left, dest.top, dest.Width(), dest.Height()}, frame * frameWidth, 0,
                frameWidth, static_cast<int>(e.image->GetHeight()), gp::UnitPixel);
    return true;
}

} // namespace TarnUI
