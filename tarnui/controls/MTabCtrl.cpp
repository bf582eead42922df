/*
 * A tab strip whose items live in m_items, each with a caption, an optional multi-frame picture
 * and an optional page control that is visible only while its tab is selected. TAB_ROW lays tabs
 * left to right and TAB_COLUMN top to bottom. RefreshItems recomputes every tab rect, repairs the
 * selection and hover indexes and syncs page visibility. Painting keeps four copies of the tab
 * band in a cache, one per state, and builds the screen from them tab by tab. With m_animate set,
 * changing tabs starts a timer that slides the old page out and the new one in.
 */
#include "tarnui/controls/MTabCtrl.h"

#include "TextLine.h"

#include "tarnui/controls/MTabLayout.h"
#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {
constexpr int kCaptionHeight = 20;
constexpr int kCaptionGap = 25;
constexpr float kCaptionSize = 13.0F;
constexpr gp::ARGB kCaptionNormal = 0xFFFFFFFF;
constexpr gp::ARGB kCaptionActive = 0xFF11A9FD;
constexpr int kRowPictureTop = 10;
constexpr unsigned kAnimationPeriodMs = 30;
} // namespace

MTabCtrl::MTabCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled)
{
}

int MTabCtrl::InsertItem(unsigned id, const wchar_t* text, const wchar_t* image, MControl* control, int frames,
                         int width)
{
    TabItemInfo item;
    item.id = id;
    item.text = text ? text : L"";
    item.control = control;
    // -1 asks for three frames; any other count below 1 becomes 1.
    item.frameCount = frames == -1 ? 3 : std::max(frames, 1);
    if (image && *image)
        item.image = MRender::LoadImageFromFile(Manager::GetSkinFolder() + image);
    if (item.image) {
        item.frameWidth = static_cast<int>(item.image->GetWidth()) / item.frameCount;
        item.frameHeight = static_cast<int>(item.image->GetHeight());
    }
    // A tab's own width is the given width or else its frame width; layout keeps it when no common
    // width is set.
    const int own = width > 0 ? width : item.frameWidth;
    item.rect = CRect(m_rect.left, m_rect.top, m_rect.left + own, m_rect.bottom);
    InsertItem(GetItemCount(), std::move(item));
    return 1;
}

void MTabCtrl::InsertItem(int index, TabItemInfo info)
{
    if (index < 0 || index > GetItemCount())
        index = GetItemCount();
    m_items.insert(m_items.begin() + index, std::move(info));
    // Layout runs once with the old common size; the size setter then lays out again only if the
    // size changes with the new count.
    RefreshItems();
    if (m_type == TAB_ROW)
        SetItemWidth(m_itemWidthWanted, m_itemWidthMin, 1);
    else
        SetItemHeight(m_itemHeightWanted, m_itemHeightMin, 1);
    UpdateControl(1);
}

int MTabCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return 0;
    MControl* page = m_items[static_cast<size_t>(index)].control;
    m_items.erase(m_items.begin() + index);
    // The page is removed from this control's children as well.
    if (page)
        RemoveControl(page);
    // Sizes are recomputed without a layout, then laid out once below.
    if (m_type == TAB_ROW)
        SetItemWidth(m_itemWidthWanted, m_itemWidthMin, 0);
    else
        SetItemHeight(m_itemHeightWanted, m_itemHeightMin, 0);
    RefreshItems();
    return 1;
}

TabItemInfo* MTabCtrl::GetItemInfo(int index)
{
    return index >= 0 && index < GetItemCount() ? &m_items[static_cast<size_t>(index)] : nullptr;
}

int MTabCtrl::GetItemVisible(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].visible : 0;
}

unsigned MTabCtrl::GetItemID(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].id : 0;
}

int MTabCtrl::SetItemText(int index, const CString& text)
{
    TabItemInfo* item = GetItemInfo(index);
    if (!item)
        return 0;
    item->text = text;
    return 1;
}

void MTabCtrl::SetItemVisible(int index, int visible)
{
    // Invalid indexes are ignored but still cause a relayout.
    if (TabItemInfo* item = GetItemInfo(index))
        item->visible = visible ? 1 : 0;
    RefreshItems();
}

int MTabCtrl::SetTabTooltip(int index, const CString& text)
{
    // Tooltip and caption share the item text, so this also changes the caption.
    return SetItemText(index, text);
}

void MTabCtrl::SetLeftRightPading(int left, int right)
{
    m_padLeft = left;
    m_padRight = right;
}

void MTabCtrl::SetTopBottomPading(int top, int bottom)
{
    m_padTop = top;
    m_padBottom = bottom;
}

namespace {
// The size each tab gets: `wanted`, or with a positive minimum the share of `room` clamped
// between the minimum and `wanted`.
int ItemSize(int wanted, int minimum, int room, int count)
{
    if (minimum <= 0)
        return wanted;
    // With wanted 120, minimum 60 and 400 pixels of room, 5 tabs get 80 each and 8 tabs get 60,
    // since 50 is below the minimum. Callers return early on an empty list, so count is never 0.
    const int share = room / count;
    return share < minimum ? minimum : std::min(share, wanted);
}
} // namespace

void MTabCtrl::SetItemWidth(int width, int minimum, int refresh)
{
    m_itemWidthWanted = width;
    m_itemWidthMin = minimum;
    // The request is stored even with no tabs, so later inserts use it.
    if (m_items.empty())
        return;
    const int size = ItemSize(width, minimum, m_rect.Width() - m_padLeft - m_padRight, GetItemCount());
    if (size == m_itemWidth)
        return;
    m_itemWidth = size;
    if (refresh)
        RefreshItems();
}

void MTabCtrl::SetItemHeight(int height, int minimum, int refresh)
{
    m_itemHeightWanted = height;
    m_itemHeightMin = minimum;
    if (m_items.empty())
        return;
    const int size = ItemSize(height, minimum, m_rect.Height() - m_padTop - m_padBottom, GetItemCount());
    if (size == m_itemHeight)
        return;
    m_itemHeight = size;
    if (refresh)
        RefreshItems();
}

int MTabCtrl::ColumnTabHeight(const TabItemInfo& item) const
{
    if (m_itemHeight > 0)
        return m_itemHeight;
    return m_tabHeight > 0 ? m_tabHeight : item.frameHeight;
}

void MTabCtrl::RefreshItems()
{
    int x = m_rect.left + m_padLeft;
    int y = m_rect.top + m_padTop;
    for (TabItemInfo& item : m_items) {
        if (!item.visible) {
            // Hidden tabs get an empty rect, so they take no room and no hit test matches them.
            item.rect.SetRectEmpty();
            continue;
        }
        if (m_type == TAB_ROW) {
            // Row tabs use the common width if one is set, else their own; heights come from
            // m_tabHeight or the picture.
            const int w = m_itemWidth > 0 ? m_itemWidth : item.rect.Width();
            const int h = m_tabHeight > 0 ? m_tabHeight : item.frameHeight;
            item.rect = CRect(x, y, x + w, y + h);
            x += w;
        } else {
            const int w = m_tabWidth > 0 ? m_tabWidth : item.rect.Width();
            const int h = ColumnTabHeight(item);
            item.rect = CRect(x, y, x + w, y + h);
            // Column tabs are stacked with one pixel between them.
            y += h + 1;
        }
    }
    const int count = GetItemCount();
    // After a removal, the selection moves to the last visible tab, or to -1 if none is visible.
    if (m_select >= count) {
        m_select = -1;
        for (int i = count - 1; i >= 0 && m_select < 0; --i) {
            if (m_items[static_cast<size_t>(i)].visible)
                m_select = i;
        }
    }
    if (m_hover >= count)
        m_hover = -1;
    ShowPages();
    UpdateControl(1);
}

void MTabCtrl::ShowPages()
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (MControl* page = m_items[static_cast<size_t>(i)].control)
            page->SetVisible(m_visible && i == m_select ? 1 : 0);
    }
}

MControl* MTabCtrl::SelectedPage() const
{
    return m_select >= 0 && m_select < GetItemCount() ? m_items[static_cast<size_t>(m_select)].control : nullptr;
}

int MTabCtrl::SetSelectItem(int index)
{
    const int previous = m_select;
    // Returns the previous selection; reselecting or an invalid index changes nothing.
    if (index == m_select || index < 0 || index >= GetItemCount())
        return previous;
    m_previous = previous;
    m_select = index;
    m_hover = -1;
    // Sends message 2 with the new index before the pages switch.
    SendMessageW(2, static_cast<WPARAM>(index), 0);
    ShowPages();
    if (m_animate && m_manager) {
        // Offsets restart at 0 and OnControlTimer advances them every 30 ms.
        m_offsetX = 0;
        m_offsetY = 0;
        m_sliding = 1;
        m_manager->SetTimer(this, kAnimationTimer, kAnimationPeriodMs);
    }
    UpdateControl(1);
    return previous;
}

MControl* MTabCtrl::CreatePanel(const wchar_t* className, unsigned id, CRect rect)
{
    // Only MTabLayout pages can be created; other class names return null.
    if (!className || CString(className) != L"MTabLayout")
        return nullptr;
    auto* page = new MTabLayout(this, id, rect, 1, 1);
    if (m_manager)
        page->SetManager(m_manager);
    AddChild(1, page);
    return page;
}

void MTabCtrl::SetControlRect(CRect rect)
{
    m_rect = rect;
    // Sets m_rect directly, then recomputes the common tab size for the new room before laying
    // out.
    if (m_type == TAB_ROW)
        SetItemWidth(m_itemWidthWanted, m_itemWidthMin, 0);
    else
        SetItemHeight(m_itemHeightWanted, m_itemHeightMin, 0);
    RefreshItems();
}

void MTabCtrl::SetControlVisible(int visible)
{
    MControlFont::SetControlVisible(visible);
    ShowPages();
}

CRect MTabCtrl::Band() const
{
    CRect band = m_rect;
    // The band is the tab strip: the top m_tabHeight pixels in row mode or the left m_tabWidth in
    // column mode, never larger than the control.
    if (m_type == TAB_ROW)
        band.bottom = std::min(band.bottom, band.top + m_tabHeight);
    else
        band.right = std::min(band.right, band.left + m_tabWidth);
    return band;
}

int MTabCtrl::OnCheckMouseResponse(unsigned, CPoint point)
{
    // Returns 1 anywhere outside the band; inside it, only over a visible tab, so gaps between
    // tabs return 0.
    if (!Band().PtInRect(point))
        return 1;
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const TabItemInfo& t) { return t.visible && t.rect.PtInRect(point); })
               ? 1
               : 0;
}

int MTabCtrl::OnControlMouseMove(unsigned, CPoint point)
{
    const int before = m_hover;
    if (!m_rect.PtInRect(point)) {
        m_hover = -1;
        m_lastTooltip = -1;
        m_tooltipItem = -1;
        // Leaving the control clears the tooltip only if this control owns it.
        if (m_manager && m_manager->GetTooltipCtrlID() == m_id)
            ClearTooltip();
    } else if (m_hover >= 0 && m_items[static_cast<size_t>(m_hover)].rect.PtInRect(point)) {
        // While the pointer stays on the same tab, the tooltip is set once per entry, not on every
        // move.
        if (m_tooltipItem != m_hover) {
            const TabItemInfo& item = m_items[static_cast<size_t>(m_hover)];
            m_tooltipItem = m_hover;
            m_lastTooltip = m_hover;
            if (!item.text.IsEmpty())
                SetTooltip(item.text, item.rect);
        }
        return 1;
    } else {
        // A new position clears hover and tooltip, then takes the first visible tab under the
        // point.
        m_hover = -1;
        m_tooltipItem = -1;
        ClearTooltip();
        for (int i = 0; i < GetItemCount() && m_hover < 0; ++i) {
            const TabItemInfo& item = m_items[static_cast<size_t>(i)];
            if (item.visible && item.rect.PtInRect(point))
                m_hover = i;
        }
    }
    // With no change nothing repaints; the result still says whether a tab is under the pointer.
    if (m_hover == before)
        return m_hover >= 0 ? 1 : 0;
    UpdateControl(0);
    return 1;
}

int MTabCtrl::OnControlLButtonDown(unsigned, CPoint point)
{
    m_pressed = 1;
    return Band().PtInRect(point) ? 1 : 0;
}

int MTabCtrl::OnControlLButtonUp(unsigned, CPoint point)
{
    // A tab is chosen only if the release lands on the same visible tab that is hovered, with both
    // coordinates above 0.
    if (point.x > 0 && point.y > 0 && m_hover >= 0 && m_items[static_cast<size_t>(m_hover)].visible &&
        m_items[static_cast<size_t>(m_hover)].rect.PtInRect(point))
        SetSelectItem(m_hover);
    m_pressed = 0;
    UpdateControl(0);
    return 1;
}

int MTabCtrl::OnControlScroll(int kind, unsigned down, CPoint point)
{
    MControl* page = SelectedPage();
    // Wheel input goes to the selected page only while the pointer is over the selected tab.
    if (!page || m_select < 0 || !m_items[static_cast<size_t>(m_select)].rect.PtInRect(point))
        return 0;
    return page->OnScroll(kind, down, point);
}

LRESULT MTabCtrl::OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam)
{
    return m_parent ? m_parent->OnBaseMessage(id, msg, wparam, lparam) : 0;
}

int MTabCtrl::OnControlUpdate(CRect rect, int rebuild, MControl* control)
{
    // A rebuild request from a child resets that child's update state and reaches the parent as a
    // plain update from this control.
    if (rebuild && control)
        control->SetUpdate(0, 0);
    return m_parent ? m_parent->OnControlUpdate(rect, 0, this) : 0;
}

int MTabCtrl::OnControlTimer()
{
    // A tick with no slide running or no previous tab stops the timer.
    if (!m_sliding || m_previous < 0) {
        if (m_manager)
            m_manager->KillTimer(this, kAnimationTimer);
        m_sliding = 0;
        return 0;
    }
    const bool column = m_type == TAB_COLUMN;
    const int length = column ? m_rect.Height() : m_rect.Width();
    // m_steps sets the slide length in ticks: a 300-wide row with 10 steps moves 30 pixels per
    // tick, and a step of at least 1 makes the slide end.
    const int step = std::max(length / m_steps, 1);
    int& offset = column ? m_offsetY : m_offsetX;
    bool done = false;
    // Moving to a later tab counts the offset up to the full length; moving to an earlier one
    // counts it down to minus the length.
    if (m_previous < m_select) {
        offset = std::min(offset + step, length);
        done = offset >= length;
    } else {
        offset = std::max(offset - step, -length);
        done = length + offset < 1;
    }
    if (done) {
        m_sliding = 0;
        m_offsetX = 0;
        m_offsetY = 0;
        if (m_manager)
            m_manager->KillTimer(this, kAnimationTimer);
    }
    // Repaints the update area if one is set, else the whole control.
    UpdateControl(m_updateRect.IsRectEmpty() ? m_rect : m_updateRect, 0, 0);
    return 1;
}

void MTabCtrl::DrawCaption(gp::Graphics& g, const TabItemInfo& item, CRect box, int state)
{
    if (item.text.IsEmpty())
        return;
    DrawTextLine(g, *this, item.text.GetString(), box, gp::Color(state == 0 ? kCaptionNormal : kCaptionActive),
                 gp::StringAlignmentCenter, 5 /* ClearType grid fit */, kCaptionSize);
}

void MTabCtrl::DrawColumn(gp::Graphics& g, CSize slot)
{
    // State s is drawn into the s-th slot of the horizontal strip; a picture with fewer frames
    // reuses its last frame for the higher states.
    for (int s = 0; s < 4; ++s) {
        const int left = s * slot.cx + m_padLeft;
        for (const TabItemInfo& item : m_items) {
            if (!item.visible || !item.image)
                continue;
            const int top = item.rect.top - m_rect.top;
            const int h = item.rect.Height();
            const int frame = std::min(s, item.frameCount - 1);
            const int x = left + (m_tabWidth - item.frameWidth) / 2;
            // The picture is centred in the tab, leaving room for the caption below it.
            const int y = top + (h - item.frameHeight - kCaptionGap) / 2;
            g.DrawImage(item.image.get(), gp::Rect{x, y, item.frameWidth, item.frameHeight},
                        frame * item.frameWidth, 0, item.frameWidth, item.frameHeight, gp::UnitPixel);
            const int captionTop = top + item.frameHeight + (h - item.frameHeight - kCaptionHeight) / 2 + 3;
            DrawCaption(g, item, CRect(left, captionTop, left + m_tabWidth, captionTop + kCaptionHeight), s);
        }
    }
}

void MTabCtrl::DrawRow(gp::Graphics& g, CSize slot)
{
    for (int s = 0; s < 4; ++s) {
        // In row mode the slots are stacked vertically, each one band tall.
        const int top = s * slot.cy;
        for (const TabItemInfo& item : m_items) {
            if (!item.visible)
                continue;
            const CRect r(item.rect.left - m_rect.left, top, item.rect.right - m_rect.left, top + slot.cy);
            if (item.image) {
                const int frame = std::min(s, item.frameCount - 1);
                g.DrawImage(item.image.get(),
                            gp::Rect{r.left + (r.Width() - item.frameWidth) / 2, r.top + kRowPictureTop,
                                     item.frameWidth, item.frameHeight},
                            frame * item.frameWidth, 0, item.frameWidth, item.frameHeight, gp::UnitPixel);
            }
            DrawCaption(g, item, CRect(r.left, r.bottom - kCaptionHeight, r.right, r.bottom), s);
        }
    }
}

void MTabCtrl::DrawControl(HDC& dc, CRect clip)
{
    const CRect band = Band();
    const bool column = m_type == TAB_COLUMN;
    const CSize slot(band.Width(), band.Height());
    if (slot.cx <= 0 || slot.cy <= 0)
        return;
    const CSize strip = column ? CSize(slot.cx * 4, slot.cy) : CSize(slot.cx, slot.cy * 4);
    MemoryCanvas* window = m_manager ? m_manager->OffscreenOf(dc) : nullptr;
    // The strip is rebuilt when invalidated or when the band size changed. Each slot first gets
    // the background under the band, taken from the window's offscreen canvas when possible and
    // from the device context otherwise.
    if (!m_cacheValid || !m_cache.DC() || m_cache.Size() != strip) {
        UpdateMemDC(dc, strip.cx, strip.cy);
        for (int s = 0; s < 4; ++s) {
            const int x = column ? s * slot.cx : 0;
            const int y = column ? 0 : s * slot.cy;
            if (!window || !m_cache.CopyFrom(*window, x, y, slot.cx, slot.cy, band.left, band.top))
                ::tarn::BitBlt(m_cache.DC(), x, y, slot.cx, slot.cy, dc, band.left, band.top, SRCCOPY);
        }
        gp::Graphics g(m_cache.DC());
        if (column)
            DrawColumn(g, slot);
        else
            DrawRow(g, slot);
    }
    auto copy = [&](CRect r, int state) {
        r.IntersectRect(r, band);
        r.IntersectRect(r, clip);
        if (r.IsRectEmpty())
            return;
        // The source offset picks the state's slot: in column mode with 80-wide slots, the
        // selected tab (state 2) reads from x = 160 plus its x within the band.
        const int sx = r.left - band.left + (column ? state * slot.cx : 0);
        const int sy = r.top - band.top + (column ? 0 : state * slot.cy);
        if (!window || !window->CopyFrom(m_cache, r.left, r.top, r.Width(), r.Height(), sx, sy))
            ::tarn::BitBlt(dc, r.left, r.top, r.Width(), r.Height(), m_cache.DC(), sx, sy, SRCCOPY);
    };
    // The plain band goes down first, then the hovered tab, then the selected one, so the
    // selection wins where they overlap.
    copy(band, 0);
    if (m_hover >= 0 && m_hover < GetItemCount())
        copy(m_items[static_cast<size_t>(m_hover)].rect, 1);
    if (m_select >= 0 && m_select < GetItemCount())
        copy(m_items[static_cast<size_t>(m_select)].rect, 2);
}

void MTabCtrl::DrawShifted(HDC& dc, CRect clip, MControl* page, CPoint shift)
{
    MemoryCanvas* window = m_manager ? m_manager->OffscreenOf(dc) : nullptr;
    if (!page || !window)
        return;
    const CSize size = window->Size();
    MemoryCanvas scratch;
    // The page is drawn into a full copy of the window canvas, so the shifted copy keeps the
    // background behind it.
    scratch.Create(dc, size.cx, size.cy, true);
    scratch.CopyFrom(*window, 0, 0, size.cx, size.cy, 0, 0);
    HDC sdc = scratch.DC();
    const int was = page->IsVisible();
    // The page is forced visible for this draw only, and its update state is reset before and
    // after.
    page->SetControlVisible(1);
    page->SetUpdate(0, 0);
    page->Draw(sdc, CRect(0, 0, size.cx, size.cy));
    page->SetControlVisible(was);
    page->SetUpdate(0, 0);
    CRect from = page->GetRect();
    CRect to = from;
    to.OffsetRect(shift.x, shift.y);
    CRect limit = m_updateRect.IsRectEmpty() ? m_rect : m_updateRect;
    limit.IntersectRect(limit, clip);
    CRect shown;
    if (!shown.IntersectRect(to, limit))
        return;
    // Copies from the page's unshifted place in the scratch canvas to its shifted place, clipped
    // to the update area and the clip.
    window->CopyFrom(scratch, shown.left, shown.top, shown.Width(), shown.Height(), shown.left - shift.x,
                     shown.top - shift.y);
}

int MTabCtrl::DrawSubControls(HDC& dc, CRect clip)
{
    MControl* before = m_previous >= 0 && m_previous < GetItemCount()
                           ? m_items[static_cast<size_t>(m_previous)].control
                           : nullptr;
    MControl* after = SelectedPage();
    // Unless a slide is running and both pages exist, children draw normally.
    if (!m_sliding || !before || !after)
        return MControl::DrawSubControls(dc, clip);
    const bool column = m_type == TAB_COLUMN;
    const int length = column ? m_rect.Height() : m_rect.Width();
    const int offset = column ? m_offsetY : m_offsetX;
    // Moving on down the strip pushes the old page out backwards and pulls the new one in.
    const int incoming = offset >= 0 ? length - offset : -length - offset;
    // Going forward at offset 120 on a 300-wide row puts the old page at -120 and the new one at
    // +180; going back at -120 puts the old one at +120 and the new one at -180.
    DrawShifted(dc, clip, before, column ? CPoint(0, -offset) : CPoint(-offset, 0));
    DrawShifted(dc, clip, after, column ? CPoint(0, incoming) : CPoint(incoming, 0));
    // The remaining children draw normally under the child lock, skipping the two sliding pages.
    std::lock_guard lock(m_childLock);
    for (MControl* c : m_children) {
        if (c != before && c != after && c->IsVisible())
            c->Draw(dc, clip);
    }
    return 1;
}

} // namespace TarnUI
