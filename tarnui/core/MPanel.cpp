/*
 * A container control that keeps area controls and ordinary controls, creates them through the
 * control factory, and owns a vertical and a horizontal scroll bar sized against a virtual content
 * extent. When scrolling is enabled and the content is larger than the panel, the bars' positions
 * give a pixel offset. Mouse points are shifted by that offset into content space, and repaint
 * regions are shifted back into screen space. In that state the panel draws only its bars and
 * leaves the content to a subclass. Messages from children go up to the parent, while window
 * messages go down to the children. LayoutBars must run after every change to the rect or to a
 * virtual extent so that the bars' rects, visibility and ranges keep matching.
 */
#include "tarnui/core/MPanel.h"

#include "tarnui/core/ControlFactory.h"
#include "tarnui/core/MScroll.h"
#include "tarnui/core/PaintManager.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {
// Pixels of content hidden before the visible part for a bar position.
int ContentOffset(int extent, int visible, const MScroll* bar)
{
    // LayoutBars sets the range to the content extent, so the position is scaled onto the hidden
    // pixels. Example: extent 1000, visible 400, range 1000, pos 250 gives 600 * 250 / 1000 = 150
    // pixels.
    const int range = bar->GetScrollMaxRange();
    if (range <= 0 || extent <= visible)
        return 0;
    // The product is computed in long long so that large extents times positions do not overflow
    // int.
    return static_cast<int>(static_cast<long long>(extent - visible) * bar->GetScrollCurrentPos() / range);
}
} // namespace

MPanel::MPanel(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible, int enabled)
    : MControlFont(parent, id, rect, text, visible, enabled)
{
    m_dblClk = 1;
    // Both bars start with an empty rect and hidden; LayoutBars gives them their rect and
    // visibility.
    m_vbar = new CScrollVertical(this, kVerticalBarId, CRect(), 0);
    m_hbar = new CScrollHorizontal(this, kHorizontalBarId, CRect(), 0);
    // The bars are added with kind 1, like controls from CreateControl, so InitControl hands them
    // the manager and OnWindowMessage offers them messages.
    AddChild(1, m_vbar);
    AddChild(1, m_hbar);
    LayoutBars();
}

MControl* MPanel::CreateControl(unsigned kind, MObject* parent, const wchar_t* className, unsigned id, CRect rect,
                                const wchar_t* text, int visible, int enabled)
{
    MControl* control = ConstructControl(FactoryLevel::Panel, className, {parent, id, rect, text, visible, enabled});
    // If the factory returns no control for this class name at panel level, nothing is added.
    if (!control)
        return nullptr;
    // A manager that is already set is passed on now; otherwise InitControl hands it out later.
    if (m_manager)
        control->SetManager(m_manager);
    // The kind picks the list: the overloads below pass 0 for areas and 1 for ordinary controls.
    AddChild(kind, control);
    return control;
}

MControl* MPanel::CreateArea(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text, int visible,
                             int enabled)
{
    return CreateControl(0, this, className, id, rect, text, visible, enabled);
}

MControl* MPanel::CreateControl(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text, int visible,
                                int enabled)
{
    return CreateControl(1, this, className, id, rect, text, visible, enabled);
}

int MPanel::OnControlKeyUp(unsigned, unsigned, unsigned)
{
    return 0;
}

CPoint MPanel::GetScrollOffset() const
{
    if (!Scrolled())
        return {0, 0};
    // x comes from the horizontal bar and y from the vertical bar; both are 0 while the panel is
    // not scrolled.
    return {ContentOffset(m_virtualWidth, m_rect.Width(), m_hbar),
            ContentOffset(m_virtualHeight, m_rect.Height(), m_vbar)};
}

bool MPanel::Scrolled() const
{
    return m_enableScroll && (m_virtualHeight > m_rect.Height() || m_virtualWidth > m_rect.Width());
}

void MPanel::SetVirtualHeight(int height)
{
    // A negative extent is clamped to 0.
    m_virtualHeight = std::max(height, 0);
    LayoutBars();
}

void MPanel::SetVirtualWidth(int width)
{
    m_virtualWidth = std::max(width, 0);
    LayoutBars();
}

void MPanel::LayoutBars()
{
    // Each bar is m_barThickness thick along the right or bottom edge and spans that whole side,
    // so the two overlap in the bottom-right corner.
    const int t = m_barThickness;
    auto place = [](MScroll* bar, CRect rect, int extent, int visible) {
        bar->SetControlRect(rect);
        // A bar is shown only when the content exceeds the visible size, and SetVisible is called
        // only when that changes.
        const int show = visible < extent ? 1 : 0;
        if (show != bar->IsVisible())
            bar->SetVisible(show);
        bar->SetScrollMaxRange(extent);
    };
    place(m_vbar, CRect(m_rect.right - t, m_rect.top, m_rect.right, m_rect.bottom), m_virtualHeight,
          m_rect.Height());
    place(m_hbar, CRect(m_rect.left, m_rect.bottom - t, m_rect.right, m_rect.bottom), m_virtualWidth,
          m_rect.Width());
}

void MPanel::InitControl(PaintManager* manager)
{
    // OnControlUpdate widens repaint regions over children only once this flag is set.
    m_initialised = 1;
    for (MControl* c : GetAreaControls())
        c->SetManager(manager);
    for (MControl* c : GetControls())
        c->SetManager(manager);
}

void MPanel::DrawControl(HDC&, CRect) {}

int MPanel::DrawSubControls(HDC& dc, CRect clip)
{
    // Unscrolled, the base class draws the children as usual.
    if (!Scrolled())
        return MControl::DrawSubControls(dc, clip);
    // Scrolled content is the subclass's to draw; the bars are the panel's own.
    for (MScroll* bar : {static_cast<MScroll*>(m_vbar), static_cast<MScroll*>(m_hbar)}) {
        if (bar->IsVisible())
            bar->Draw(dc, clip);
    }
    return 1;
}

void MPanel::SetControlRect(CRect rect)
{
    m_rect = rect;
    LayoutBars();
}

void MPanel::SetControlEnabled(int enabled)
{
    // The base call sets m_enabled first; the loop then copies it to each child that differs and
    // repaints the visible ones.
    MControlFont::SetControlEnabled(enabled);
    for (MControl* c : GetControls()) {
        if (c->IsEnabled() == m_enabled)
            continue;
        c->SetControlEnabled(m_enabled);
        if (c->IsVisible())
            c->UpdateControl(1);
    }
}

int MPanel::OnMousePointChange(CPoint& point)
{
    if (!Scrolled())
        return 0;
    const CPoint offset = GetScrollOffset();
    // The offset is added, so a click at y 50 with the content scrolled 150 pixels lands on
    // content y 200.
    point.Offset(offset.x, offset.y);
    return 1;
}

int MPanel::OnControlScroll(int, unsigned down, CPoint)
{
    // Only vertical wheel scrolling happens here, and it needs content at least as tall as the
    // panel. A down value of 1 moves one step down, and any other value moves one step up.
    if (!m_enableScroll || m_virtualHeight < m_rect.Height())
        return 0;
    // The panel and the bar repaint only when the position actually moved.
    if (m_vbar->ScrollRow(down == 1 ? 1 : -1)) {
        UpdateControl(1);
        m_vbar->UpdateControl(1);
    }
    return 1;
}

LRESULT MPanel::OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    for (MControl* c : GetControls()) {
        // The first child returning nonzero wins, and later children are not asked.
        if (LRESULT r = c->OnWindowMessage(msg, wparam, lparam))
            return r;
    }
    return 0;
}

LRESULT MPanel::OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam)
{
    // Without a parent the message yields 0.
    return m_parent ? m_parent->OnBaseMessage(id, msg, wparam, lparam) : 0;
}

LRESULT MPanel::OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam)
{
    return OnMessage(id, msg, wparam, lparam);
}

int MPanel::OnControlUpdate(CRect rect, int rebuild, MControl* control)
{
    // With rebuild set, the changed control itself is marked through SetUpdate.
    if (rebuild && control)
        control->SetUpdate(0, 0);
    CRect region = rect;
    bool passed = false;
    // Only visible children after the changed control in list order that overlap rect are marked
    // and added to the region. If control is null or not in a list, passed stays false for that
    // list and nothing is added from it.
    auto widen = [&](const std::vector<MControl*>& list) {
        for (MControl* c : list) {
            if (c == control) {
                passed = true;
                continue;
            }
            CRect meet;
            if (passed && c->IsVisible() && meet.IntersectRect(c->GetRect(), rect)) {
                c->SetUpdate(0, 0);
                region.UnionRect(region, c->GetRect());
            }
        }
    };
    if (m_initialised) {
        {
            // The area list and the child list are locked one at a time, areas first.
            std::lock_guard lock(m_areaLock);
            widen(m_areas);
        }
        std::lock_guard lock(m_childLock);
        widen(m_children);
    }
    // The bars sit at the panel's own edges; only content moves with the offsets.
    if (control != m_vbar && control != m_hbar) {
        // Content coordinates become panel coordinates: a child at y 300 with an offset of 150 is
        // invalidated at y 150.
        const CPoint offset = GetScrollOffset();
        region.OffsetRect(-offset.x, -offset.y);
    }
    // Only what changed: a live frame of the keyboard view asks for its keys' area many times a
    // second, and the rest of the page is the same picture as before.
    RECT r(region.left, region.top, region.right, region.bottom);
    // The erase flag is 0, so the background is not erased before the repaint.
    InvalidateRect(&r, 0);
    return 0;
}

} // namespace TarnUI
