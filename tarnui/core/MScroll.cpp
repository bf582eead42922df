/*
 * A scroll bar control, vertical or horizontal as Vertical() reports, that keeps a range, a page,
 * a step and a position. From these it places a thumb rect inside its own rect, leaving
 * m_endMargin at each end. The setters change these numbers and then call Layout through SetRange
 * or SetRangeEx. The mouse handlers drag the thumb or jump a page through MoveRange. MoveRange
 * turns the thumb's pixel place back into a position and sends it to the parent with message code
 * 8. While m_page is 0, Layout derives a page from the bar length and the range and marks it
 * automatic, so a later SetScrollMaxRange recomputes it. Drawing cuts a skin image of four frames
 * into caps and a stretched middle, first for the track and then for the thumb.
 */
#include "tarnui/core/MScroll.h"

#include "tarnui/core/PaintManager.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {
// Smallest thumb length in pixels, unless the track is too short for it.
constexpr int kMinThumb = 100;
// Length in pixels of each end cap in the skin image.
constexpr int kCap = 6;
} // namespace

MScroll::MScroll(MObject* parent, unsigned id, CRect rect, int visible) : MControlFont(parent, id, rect, L"", visible, 1)
{
}

int MScroll::ThumbLength(int track) const
{
    // The page's share of the range sets the thumb's share of the track; a range of 0 or less
    // fills the track.
    const double share = m_range > 0 ? static_cast<double>(m_page) / m_range : 1.0;
    int length = static_cast<int>(std::max(m_endMargin / 2.0, share * track));
    // Example: page 200, range 1000 and track 400 give 80, which is raised to 100. A 120-pixel
    // track gives track - 50 = 70 instead.
    if (length < kMinThumb)
        length = track - 50 <= kMinThumb ? track - 50 : kMinThumb;
    return length;
}

void MScroll::PlaceThumb(int start, int length)
{
    // The thumb always spans the bar's full thickness.
    m_thumb = Vertical() ? CRect(m_rect.left, start, m_rect.right, start + length)
                         : CRect(start, m_rect.top, start + length, m_rect.bottom);
}

int MScroll::PositionOfThumb(int track, int length) const
{
    const int room = track - length;
    if (room <= 0 || m_range <= 0)
        return 0;
    // This is the inverse of Layout. Example: a thumb 100 pixels into the track, with room 300 and
    // range 900, gives position 300.
    return static_cast<int>(static_cast<long long>(ThumbStart() - Start() - m_endMargin) * m_range / room);
}

int MScroll::Layout(bool pixels)
{
    const int length = Length();
    const int track = length - 2 * m_endMargin;
    // An automatic page is the bar length, or a tenth of the range when the range exceeds ten
    // lengths: length 300 with range 5000 gives a page of 500.
    if (m_page == 0) {
        m_page = length;
        if (static_cast<long long>(length) * 10 < m_range)
            m_page = m_range / 10;
        m_autoPage = 1;
    }
    const int thumb = ThumbLength(track);
    // In pixel mode the position is measured against range - length, the scroll span of content
    // larger than the bar, instead of against the whole range.
    const int span = pixels ? m_range - length : m_range;
    const double fraction = span > 0 ? static_cast<double>(m_pos) / span : 0.0;
    // The fraction is already 0 here, so this reset does not move the thumb for this layout.
    if (m_range <= 0)
        m_pos = 0;
    const int lo = Start() + m_endMargin;
    const int hi = Start() + length - m_endMargin / 2 - m_endMargin;
    // Example: lo 10, track 280, thumb 100 and fraction 0.5 give a thumb start of 100. The start
    // is then clamped to lo..hi.
    const double top = lo + fraction * (track - thumb);
    PlaceThumb(static_cast<int>(std::max<double>(lo, std::min<double>(top, hi))), thumb);
    const int end = Start() + length;
    // Only a vertical thumb that runs past the bar's end is pulled back, and its position is
    // recomputed from the new place.
    if (Vertical() && ThumbStart() + thumb > end) {
        PlaceThumb(end - thumb, thumb);
        m_pos = PositionOfThumb(track, thumb);
    }
    // The bar counts as needed only when the page is smaller than the range; the mouse handlers
    // and drawing check this flag.
    m_needed = m_page < m_range ? 1 : 0;
    return m_pos;
}

int MScroll::MoveRange(int delta)
{
    const int track = Length() - 2 * m_endMargin;
    const int thumb = Vertical() ? m_thumb.Height() : m_thumb.Width();
    const int lo = Start() + m_endMargin;
    const int hi = Start() + Length() - m_endMargin;
    const int start = ThumbStart();
    // Delta is clamped so the thumb stays between the end margins, and the applied delta is
    // returned.
    if (start + delta < lo)
        delta = lo - start;
    if (start + thumb + delta > hi)
        delta = hi - (start + thumb);
    if (delta == 0)
        return 0;
    PlaceThumb(start + delta, thumb);
    // The position is kept within 0..range.
    m_pos = std::clamp(PositionOfThumb(track, thumb), 0, std::max(m_range, 0));
    // m_changing stays set while the bar repaints and the parent is told of the new position.
    m_changing = 1;
    UpdateControl(1);
    if (m_parent)
        m_parent->OnBaseMessage(m_id, 8, static_cast<WPARAM>(m_pos), 0);
    m_changing = 0;
    return delta;
}

int MScroll::SetRange()
{
    return Layout(false);
}

int MScroll::SetRangeEx()
{
    return Layout(true);
}

void MScroll::SetScrollMaxRange(int range)
{
    m_range = range;
    // Only an automatic page is cleared for Layout to recompute; a page set through SetScrollSize
    // is kept.
    if (m_autoPage)
        m_page = 0;
    SetRange();
}

void MScroll::SetScrollCurrentPos(int pos)
{
    m_pos = pos;
    SetRange();
}

void MScroll::SetScrollCurrentPosEx(int pixels)
{
    // The value is a pixel position against range - length, which SetRangeEx lays out.
    m_pos = pixels;
    SetRangeEx();
}

void MScroll::SetScrollSize(int page, int step)
{
    // Zero leaves the page or the step as it was. A nonzero page stops the automatic
    // recomputation.
    if (page) {
        m_page = page;
        m_autoPage = 0;
    }
    if (step)
        m_step = step;
    SetRange();
}

void MScroll::SetScrollInfo(int range, int pos, int page, int step)
{
    m_range = range;
    m_pos = pos;
    SetScrollSize(page, step);
}

void MScroll::SetScrollFinalPos()
{
    const int track = Length() - 2 * m_endMargin;
    const int thumb = ThumbLength(track);
    const int room = track - thumb;
    // The position is computed for a thumb placed at the far end, and Layout then places the thumb
    // from it.
    m_pos = room > 0 ? static_cast<int>(static_cast<long long>(Length() - thumb) * m_range / room) : 0;
    SetRange();
}

int MScroll::ScrollRow(int rows)
{
    const int before = m_pos;
    // Example: step 20, position 990, range 1000 and one row down give 1000, and the result is 1
    // because the position moved.
    m_pos = std::clamp(m_pos + rows * m_step, 0, std::max(m_range, 0));
    SetRange();
    return m_pos != before ? 1 : 0;
}

int MScroll::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_needed)
        return 0;
    // While the thumb is held, the anchor advances only by the delta actually applied. At the ends
    // the anchor therefore stays level with the thumb instead of with the pointer.
    if (m_enabled && m_thumbState == 2 && m_anchor >= 0) {
        m_anchor += MoveRange(Coord(point) - m_anchor);
        return 1;
    }
    // While the button is held after a page click, hover is not tracked.
    if (m_leftHeld)
        return 0;
    const int inside = m_rect.PtInRect(point) ? 1 : 0;
    const int state = m_thumb.PtInRect(point) ? 1 : 0;
    // A repaint happens only when the pointer's inside or hover state changes.
    if (inside == m_mouseInside && state == m_thumbState)
        return 0;
    m_mouseInside = inside;
    m_thumbState = state;
    UpdateControl(1);
    return 1;
}

int MScroll::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_needed || !m_rect.PtInRect(point))
        return 0;
    m_leftHeld = 1;
    if (m_thumb.PtInRect(point)) {
        // State 2 marks the thumb as held; the anchor is the pointer coordinate along the bar.
        m_thumbState = 2;
        m_anchor = Coord(point);
        UpdateControl(1);
        return 1;
    }
    const int track = Length() - 2 * m_endMargin;
    // A page jump moves the thumb by track * page / range pixels, for example 400 * 200 / 1000 =
    // 80, and moves it backward for clicks before the thumb.
    int jump = m_range > 0 ? static_cast<int>(static_cast<long long>(track) * m_page / m_range) : 0;
    if (Coord(point) < ThumbStart())
        jump = -jump;
    return MoveRange(jump) != 0 ? 1 : 0;
}

int MScroll::OnControlLButtonUp(unsigned, CPoint point)
{
    // The held flag is cleared even when the bar is not needed, so a later hover is not blocked.
    m_leftHeld = 0;
    if (!m_needed)
        return 0;
    m_anchor = -1;
    // After release the thumb is hovered (1) if the pointer is on it, otherwise normal (0).
    const int state = m_thumb.PtInRect(point) ? 1 : 0;
    if (state == m_thumbState)
        return 0;
    m_thumbState = state;
    UpdateControl(1);
    return 1;
}

void MScroll::DrawSlices(gp::Graphics& g, int frame, CRect dest, CPoint origin) const
{
    if (!m_image || dest.IsRectEmpty())
        return;
    // Rects are moved into the cache's coordinates, which start at the bar's corner.
    dest.OffsetRect(-origin.x, -origin.y);
    const int w = static_cast<int>(m_image->GetWidth());
    const int h = static_cast<int>(m_image->GetHeight());
    auto part = [&](CRect d, int sx, int sy, int sw, int sh) {
        if (!d.IsRectEmpty() && sw > 0 && sh > 0)
            g.DrawImage(m_image, gp::Rect{d.left, d.top, d.Width(), d.Height()}, sx, sy, sw, sh, gp::UnitPixel);
    };
    if (Vertical()) {
        // Vertical skins hold four frames side by side, each w / 4 wide. Horizontal skins hold
        // them stacked, each h / 4 tall.
        const int fw = w / 4;
        const int sx = frame * fw;
        // Caps shrink to half the dest length so that the two caps never cross.
        const int cap = std::min(kCap, dest.Height() / 2);
        part(CRect(dest.left, dest.top, dest.right, dest.top + cap), sx, 0, fw, kCap);
        part(CRect(dest.left, dest.top + cap, dest.right, dest.bottom - cap), sx, kCap, fw, h - 2 * kCap);
        part(CRect(dest.left, dest.bottom - cap, dest.right, dest.bottom), sx, h - kCap, fw, kCap);
    } else {
        const int fh = h / 4;
        const int sy = frame * fh;
        const int cap = std::min(kCap, dest.Width() / 2);
        part(CRect(dest.left, dest.top, dest.left + cap, dest.bottom), 0, sy, kCap, fh);
        part(CRect(dest.left + cap, dest.top, dest.right - cap, dest.bottom), kCap, sy, w - 2 * kCap, fh);
        part(CRect(dest.right - cap, dest.top, dest.right, dest.bottom), w - kCap, sy, kCap, fh);
    }
}

void MScroll::DrawControl(HDC& dc, CRect)
{
    // When PrepareCache returns false or the bar is not needed, only the existing cache is
    // blitted.
    if (PrepareCache(dc) && m_needed) {
        gp::Graphics g(GetCacheDC());
        const CPoint origin(m_rect.left, m_rect.top);
        DrawSlices(g, 0, m_rect, origin);
        // The track uses frame 0. The thumb uses frame 1 when hovered and frame 2 otherwise, which
        // includes while it is held.
        DrawSlices(g, m_thumbState == 1 ? 1 : 2, m_thumb, origin);
    }
    BlitCache(dc);
}

void MScroll::LoadPicture(unsigned libraryId, const wchar_t* skinFile)
{
    // Without a manager, no image is loaded.
    if (!m_manager)
        return;
    const ImgResInfo* info = libraryId ? m_manager->AddImgResInfo(libraryId, L"PNG", 4, 0) : nullptr;
    // When UseImage returns false, including when no library id was given, the skin file is loaded
    // with 4 frames.
    if (!UseImage(info))
        SetImage(skinFile, 4);
}

void CScrollVertical::InitControl(PaintManager* manager)
{
    MScroll::InitControl(manager);
    // Without a manager, library id 0 is passed, so the bar falls back to its own skin file.
    LoadPicture(manager ? manager->GetScrollVID() : 0, L"img_scroll_v.png");
}

void CScrollHorizontal::InitControl(PaintManager* manager)
{
    MScroll::InitControl(manager);
    LoadPicture(manager ? manager->GetScrollHID() : 0, L"img_scroll_h.png");
}

} // namespace TarnUI
