/*
 * Base of every drawn control: a rect, visible, enabled and response flags, two owned child lists
 * (areas drawn beneath the control and children drawn over it), each under its own lock, and a
 * pixel cache. Mouse, scroll and key input enter through OnMouseMove, OnButtonDown and the like,
 * go to the child holding the mouse (m_mouseChild) or the child under the point, and otherwise
 * fall through to OnControl* hooks that subclasses override. Changes of rect, visibility or state
 * are reported to the parent through OnControlUpdate. The destructor deletes all children, then
 * has its parent and manager forget it.
 */
#include "tarnui/core/MControl.h"

#include "ControlList.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace TarnUI {

using namespace tarn;

namespace {

// Only whether the rectangles overlap matters; the intersection is thrown away.
bool Meets(const CRect& a, const CRect& b)
{
    CRect r;
    return r.IntersectRect(a, b);
}

} // namespace

// The flags are stored as 0 or 1 so SetVisible and SetEnabled can compare them directly.
MControl::MControl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : m_parent(parent), m_id(id), m_rect(rect), m_visible(visible ? 1 : 0), m_enabled(enabled ? 1 : 0)
{
}

MControl::~MControl()
{
    // Children go first, so their destructors run while this control is still whole; then the
    // parent and manager drop their pointers to it. A parent that is not an MControl is not told
    // here.
    RemoveAllControl();
    if (auto* parent = dynamic_cast<MControl*>(m_parent))
        parent->ForgetChild(this);
    if (m_manager)
        m_manager->ForgetControl(this);
}

void MControl::InitControl(PaintManager*) {}

// A hidden control is never hit.
bool MControl::PtInRect(CPoint point)
{
    return m_visible && m_rect.PtInRect(point);
}

// Children are drawn in list order, so later ones cover earlier ones; hidden ones are skipped.
int MControl::DrawSubControls(HDC& dc, CRect clip)
{
    std::lock_guard lock(m_childLock);
    for (MControl* c : m_children) {
        if (c->IsVisible())
            c->Draw(dc, clip);
    }
    return 1;
}

int MControl::IsDraw(CPoint)
{
    return 0;
}

// The cache flag spreads only to children that overlap this control's rect; areas are not touched.
void MControl::SetUpdate(int valid, unsigned long backColor)
{
    m_cacheValid = valid;
    std::lock_guard lock(m_childLock);
    for (MControl* c : m_children) {
        if (Meets(c->GetRect(), m_rect))
            c->SetUpdate(valid, backColor);
    }
}

// Only losing focus spreads to the children; the result is always 0.
int MControl::SetControlFocus(int focus)
{
    if (!focus) {
        std::lock_guard lock(m_childLock);
        for (MControl* c : m_children)
            c->SetControlFocus(0);
    }
    return 0;
}

void MControl::InitUI(CRect) {}

int MControl::OnMousePointChange(CPoint&)
{
    return 0;
}

int MControl::OnCheckMouseResponse(unsigned, CPoint)
{
    return 1;
}

LRESULT MControl::OnWindowMessage(unsigned, WPARAM, LPARAM)
{
    return 0;
}

LRESULT MControl::OnMessage(unsigned, unsigned, WPARAM, LPARAM)
{
    return 0;
}

void MControl::SetControlRect(CRect rect)
{
    m_rect = rect;
}

void MControl::SetControlVisible(int visible)
{
    m_visible = visible ? 1 : 0;
}

void MControl::SetControlWndVisible(int) {}

void MControl::SetControlEnabled(int enabled)
{
    m_enabled = enabled ? 1 : 0;
}

int MControl::OnControlTimer()
{
    return 0;
}

HBITMAP MControl::GetControlDropBitmap()
{
    return nullptr;
}

int MControl::OnControlMouseMove(unsigned, CPoint)
{
    return 0;
}

// A cursor applies only once SetCursorEx has loaded one, and only inside the rect.
int MControl::OnControlSetCursor(unsigned, CPoint point)
{
    if (m_cursor && m_rect.PtInRect(point)) {
        ::tarn::SetCursor(m_cursor);
        return 1;
    }
    return 0;
}

int MControl::OnControlLButtonDown(unsigned, CPoint)
{
    return 0;
}

int MControl::OnControlLButtonUp(unsigned, CPoint)
{
    return 0;
}

int MControl::OnControlLButtonDblClk(unsigned, CPoint)
{
    return 0;
}

int MControl::OnControlScroll(int, unsigned, CPoint)
{
    return 0;
}

int MControl::OnControlRButtonDown(unsigned, CPoint)
{
    return 0;
}

int MControl::OnControlRButtonUp(unsigned, CPoint)
{
    return 0;
}

int MControl::OnControlRButtonDblClk(unsigned, CPoint)
{
    return 0;
}

// An accelerator matches when one is set, the key equals it and the modifier matches exactly.
int MControl::OnControlKeyDown(unsigned key, unsigned, unsigned modifier)
{
    return m_accelKey != 0 && key == m_accelKey && modifier == m_accelModifier ? 1 : 0;
}

void MControl::OnPositionChange() {}

// Nothing is invalidated without a manager or a live paint window; a null rect means the whole
// control.
void MControl::InvalidateRect(const RECT* rect, int erase)
{
    if (!m_manager || !IsWindow(m_manager->GetPaintWnd()))
        return;
    m_manager->InvalidateRect(rect ? CRect(*rect) : m_rect, erase);
}

void MControl::SetManager(PaintManager* manager)
{
    m_manager = manager;
    // InitControl runs each time a manager is set, with the new manager, which may be null.
    InitControl(manager);
}

void MControl::SetRect(CRect rect)
{
    CRect both;
    // The union covers both the vacated area and the new one: moving (0,0,10,10) to (20,0,30,10)
    // repaints (0,0,30,10).
    both.UnionRect(m_rect, rect);
    SetControlRect(rect);
    if (m_visible && m_parent)
        m_parent->OnControlUpdate(both, 1, this);
}

void MControl::SetVisible(int visible, int redraw)
{
    // An unchanged state does nothing; the repaint happens only when asked, and when hiding it
    // clears the old area.
    if ((visible ? 1 : 0) == m_visible)
        return;
    SetControlVisible(visible);
    if (redraw && m_parent)
        m_parent->OnControlUpdate(m_rect, 1, this);
}

void MControl::SetEnabled(int enabled)
{
    if ((enabled ? 1 : 0) == m_enabled)
        return;
    SetControlEnabled(enabled);
    if (m_visible && m_parent)
        m_parent->OnControlUpdate(m_rect, 1, this);
}

// The owner id is stored so OnMouseMove can tell that this control's tooltip is already showing.
void MControl::SetTooltip(const CString& text, CRect rect)
{
    if (!m_manager)
        return;
    m_manager->SetTooltip(text, rect);
    m_manager->SetTooltipCtrlID(m_id);
}

void MControl::ClearTooltip()
{
    if (m_manager)
        m_manager->ClearTooltip();
}

int MControl::SetCursorEx(const wchar_t* name)
{
    struct Named {
        const wchar_t* name;
        const wchar_t* cursor;
    };
    static const Named kCursors[] = {{L"arrow", IDC_ARROW},   {L"wait", IDC_WAIT}, {L"cross", IDC_CROSS},
                                     {L"sizewe", IDC_SIZEWE}, {L"sizens", IDC_SIZENS}, {L"hand", IDC_HAND},
                                     {L"help", IDC_HELP}};
    for (const auto& c : kCursors) {
        // An unknown or null name leaves the current cursor in place; the result is always 0.
        if (name && std::wcscmp(name, c.name) == 0)
            m_cursor = LoadCursorW(nullptr, c.cursor);
    }
    return 0;
}

// Depth first: each control's whole subtree is searched before its next sibling, so the first
// match in that order wins.
MControl* MControl::FindControl(const std::vector<MControl*>& list, unsigned id)
{
    for (MControl* c : list) {
        if (c->GetControlID() == id)
            return c;
        if (MControl* found = c->GetControl(id))
            return found;
    }
    return nullptr;
}

MControl* MControl::GetControl(unsigned id)
{
    {
        std::lock_guard lock(m_childLock);
        // Children are searched before areas, and the two locks are never held together.
        if (MControl* found = FindControl(m_children, id))
            return found;
    }
    std::lock_guard lock(m_areaLock);
    return FindControl(m_areas, id);
}

std::vector<MControl*> MControl::GetControls()
{
    return ControlList::Copy(m_children, m_childLock);
}

std::vector<MControl*> MControl::GetAreaControls()
{
    return ControlList::Copy(m_areas, m_areaLock);
}

int MControl::RemoveControl(MControl* control)
{
    if (!control)
        return 0;
    // Focus is cleared first so the manager never keeps a pointer to a deleted control.
    if (m_manager && m_manager->GetFocusControl() == control)
        m_manager->SetFocusControl(nullptr); // unfocuses it
    ForgetChild(control);
    // Only members of m_children are deleted here; a control not in that list is left alone.
    if (ControlList::Take(m_children, m_childLock, control))
        delete control;
    return 0;
}

void MControl::RemoveAllControl()
{
    // Both lists are swapped out under their locks and deleted outside them, so child destructors
    // that call back into this control find empty lists. Areas are deleted before children.
    std::vector<MControl*> areas;
    std::vector<MControl*> children;
    {
        std::lock_guard lock(m_areaLock);
        areas.swap(m_areas);
    }
    {
        std::lock_guard lock(m_childLock);
        children.swap(m_children);
    }
    m_mouseChild = nullptr;
    for (MControl* c : areas)
        delete c;
    for (MControl* c : children)
        delete c;
}

bool MControl::AddChild(unsigned kind, MControl* control)
{
    // Kind 0 adds to the areas, kind 1 to the children, and any other kind is refused; duplicates
    // are not checked.
    if (!control || kind > 1)
        return false;
    if (kind == 0) {
        std::lock_guard lock(m_areaLock);
        m_areas.push_back(control);
    } else {
        std::lock_guard lock(m_childLock);
        m_children.push_back(control);
    }
    return true;
}

void MControl::ForgetChild(MControl* control)
{
    if (m_mouseChild == control)
        m_mouseChild = nullptr;
}

// No parent gives 0, a dialog or a non-control parent gives 1, and otherwise every ancestor
// control up to the dialog must be visible.
int MControl::IsParentVisible()
{
    if (!m_parent)
        return 0;
    if (m_parent->IsClass(L"MDialog"))
        return 1;
    auto* parent = dynamic_cast<MControl*>(m_parent);
    if (!parent)
        return 1;
    return parent->IsVisible() && parent->IsParentVisible() ? 1 : 0;
}

LRESULT MControl::SendMessageW(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    // The parent sees this control's id with the message; without a parent the result is 0.
    return m_parent ? m_parent->OnBaseMessage(m_id, msg, wparam, lparam) : 0;
}

// Mode 0 counts from low, or from high when fromEnd is set; mode 1 counts from the middle; mode 2
// is a percentage of the span. For low 0, high 200 and value 25, part is -50, so v is 50, capped
// at high. Any other mode gives 0.
int MControl::PositionItem2Value(const FS_POSITION_ITEM& item, int low, int high)
{
    const int offset = static_cast<int>(item.value);
    switch (item.mode) {
    case 0:
        return item.fromEnd ? high - offset : low + offset;
    case 1: {
        const int middle = low + (high - low) / 2;
        return item.fromEnd ? middle - offset : middle + offset;
    }
    case 2: {
        const double part = static_cast<double>(high - low) * static_cast<double>(item.value) / -100.0;
        const int v = low - static_cast<int>(std::trunc(part));
        return std::min(v, high);
    }
    default:
        return 0;
    }
}

CPoint MControl::ChildPoint(const MControl* child, CPoint window, CPoint content) const
{
    // Children with id 1 or 2 get the untranslated point; the others get the point after
    // OnMousePointChange.
    return child->GetControlID() == 1 || child->GetControlID() == 2 ? window : content;
}

int MControl::OnMouseMove(unsigned flags, CPoint point)
{
    if (!m_visible || !m_response)
        return 0;
    CPoint content = point;
    OnMousePointChange(content);
    const bool had = m_mouseChild != nullptr;
    // The child holding the mouse keeps getting moves while the point is on it and it accepts
    // them, or while a press that began inside this control is held, as in a drag; otherwise it
    // loses the mouse.
    if (MControl* child = m_mouseChild) {
        const CPoint cp = ChildPoint(child, point, content);
        if ((child->PtInRect(cp) && child->OnCheckMouseResponse(flags, cp)) || m_pressedInside)
            return child->OnMouseMove(flags, cp);
        m_mouseChild = nullptr;
    }
    // The tooltip is set only when this control does not already own the one showing.
    if (!m_tooltip.IsEmpty() && PtInRect(point) && OnCheckMouseResponse(flags, point) && m_manager &&
        m_manager->GetTooltipCtrlID() != m_id)
        SetTooltip(m_tooltip, m_rect);
    OnControlSetCursor(flags, point);
    int result = OnControlMouseMove(flags, point);
    if (!m_pressedInside) {
        std::lock_guard lock(m_childLock);
        // Unless a press is held, each child gets the move; the last one that handles it and
        // contains the point takes the mouse.
        for (MControl* c : m_children) {
            const CPoint cp = ChildPoint(c, point, content);
            const int r = c->OnMouseMove(flags, cp);
            if (r) {
                result = r;
                if (c->PtInRect(cp))
                    m_mouseChild = c;
            }
        }
    }
    // Reports handled whenever a child held or took the mouse, even if the hooks returned 0.
    return had || m_mouseChild ? 1 : result;
}

int MControl::OnButtonDown(unsigned flags, CPoint point, bool right)
{
    if (!m_visible || !m_response)
        return 0;
    CPoint content = point;
    OnMousePointChange(content);
    // Marks a press that began inside, which keeps the mouse child during later moves until the
    // button is released.
    if (m_rect.PtInRect(point))
        m_pressedInside = 1;
    MControl* hit = nullptr;
    CPoint hitPoint;
    {
        std::lock_guard lock(m_childLock);
        // The last matching child in list order wins, which is the one drawn on top.
        for (MControl* c : m_children) {
            const CPoint cp = ChildPoint(c, point, content);
            if (c->PtInRect(cp) && c->IsVisible() && c->IsEnabled() && c->GetRresponse()) {
                hit = c;
                hitPoint = cp;
            }
        }
    }
    if (hit) {
        m_mouseChild = hit;
        return right ? hit->OnRButtonDown(flags, hitPoint) : hit->OnLButtonDown(flags, hitPoint);
    }
    // With no child hit, this control takes the focus before its own hook runs.
    if (m_manager)
        m_manager->SetFocusControl(this);
    return right ? OnControlRButtonDown(flags, point) : OnControlLButtonDown(flags, point);
}

int MControl::OnButtonUp(unsigned flags, CPoint point, bool right)
{
    if (!m_visible || !m_response)
        return 0;
    CPoint content = point;
    OnMousePointChange(content);
    // A release always ends the held press and goes to the mouse child without checking the point.
    m_pressedInside = 0;
    if (MControl* child = m_mouseChild) {
        const CPoint cp = ChildPoint(child, point, content);
        return right ? child->OnRButtonUp(flags, cp) : child->OnLButtonUp(flags, cp);
    }
    return right ? OnControlRButtonUp(flags, point) : OnControlLButtonUp(flags, point);
}

int MControl::OnButtonDblClk(unsigned flags, CPoint point, bool right)
{
    if (!m_visible || !m_response)
        return 0;
    CPoint content = point;
    OnMousePointChange(content);
    m_pressedInside = 0;
    if (MControl* child = m_mouseChild) {
        const CPoint cp = ChildPoint(child, point, content);
        int r = right ? child->OnRButtonDblClk(flags, cp) : child->OnLButtonDblClk(flags, cp);
        // A child that ignores the double click and does not want them gets it as a second press,
        // but only if it still holds the mouse.
        if (!r && !child->GetDblClk() && m_mouseChild == child)
            r = right ? child->OnRButtonDown(flags, cp) : child->OnLButtonDown(flags, cp);
        return r;
    }
    if (m_dblClk)
        return right ? OnControlRButtonDblClk(flags, point) : OnControlLButtonDblClk(flags, point);
    return right ? OnControlRButtonDown(flags, point) : OnControlLButtonDown(flags, point);
}

int MControl::OnScroll(int kind, unsigned down, CPoint point)
{
    // Scrolling also needs the control to be enabled. The order is the mouse child, then this
    // control when the point is inside, then each child containing the point; the first nonzero
    // result wins.
    if (!m_visible || !m_response || !m_enabled)
        return 0;
    CPoint content = point;
    OnMousePointChange(content);
    if (MControl* child = m_mouseChild) {
        const CPoint cp = ChildPoint(child, point, content);
        if (child->PtInRect(cp) && child->OnCheckMouseResponse(0, cp)) {
            if (int r = child->OnScroll(kind, down, cp))
                return r;
        }
    }
    if (m_rect.PtInRect(point)) {
        if (int r = OnControlScroll(kind, down, point))
            return r;
    }
    std::lock_guard lock(m_childLock);
    for (MControl* c : m_children) {
        const CPoint cp = ChildPoint(c, point, content);
        if (c->PtInRect(cp)) {
            if (int r = c->OnScroll(kind, down, cp))
                return r;
        }
    }
    return 0;
}

int MControl::OnKeyDown(unsigned key, unsigned repeat, unsigned modifier)
{
    if (!m_visible || !m_response)
        return 0;
    MControl* focused = nullptr;
    {
        std::lock_guard lock(m_childLock);
        for (MControl* c : m_children) {
            if (c->IsFocused()) {
                focused = c;
                break;
            }
        }
    }
    // A focused child gets the key alone, and its result is final.
    if (focused)
        return focused->OnKeyDown(key, repeat, modifier);
    if (m_mouseChild && m_mouseChild->OnKeyDown(key, repeat, modifier))
        return 1;
    if (OnControlKeyDown(key, repeat, modifier)) {
        // An accelerator match is also passed to the parent as code 14.
        SendMessageW(14, key, modifier);
        return 1;
    }
    bool taken = false;
    {
        std::lock_guard lock(m_childLock);
        for (MControl* c : m_children) {
            if (c->OnKeyDown(key, repeat, modifier)) {
                taken = true;
                break;
            }
        }
    }
    // Code 14 goes to the parent whether or not a child took the key.
    SendMessageW(14, key, modifier);
    return taken ? 1 : 0;
}

int MControl::OnTimer()
{
    // This control's own timer runs first, then each visible child whose timer is on; any nonzero
    // result gives 1.
    int any = OnControlTimer();
    std::lock_guard lock(m_childLock);
    for (size_t i = 0; i < m_children.size(); ++i) {
        MControl* c = m_children[i];
        if (c->IsRunTimer() && c->IsVisible() && c->OnTimer())
            any = 1;
    }
    return any ? 1 : 0;
}

// The argument order differs from the rect overload: here it is (rebuild, force), there it is
// (rect, force, rebuild).
void MControl::UpdateControl(int rebuild, int force)
{
    if ((m_visible || force) && m_parent)
        m_parent->OnControlUpdate(m_rect, rebuild, this);
}

void MControl::UpdateControl(CRect rect, int force, int rebuild)
{
    if ((m_visible || force) && m_parent)
        m_parent->OnControlUpdate(rect, rebuild, this);
}

void MControl::UpdateAControl(int rebuild, int force)
{
    if (!(m_visible || force))
        return;
    // Without a rebuild the control is marked as animating, and the parent is always told rebuild
    // 0.
    if (!rebuild)
        m_animating = 1;
    if (m_parent)
        m_parent->OnControlUpdate(m_rect, 0, this);
}

void MControl::Draw(HDC& dc, CRect clip)
{
    if (!m_visible || !Meets(m_rect, clip))
        return;
    {
        // Areas overlapping this control are drawn beneath its own content.
        std::lock_guard lock(m_areaLock);
        for (MControl* a : m_areas) {
            if (Meets(a->GetRect(), m_rect))
                a->Draw(dc, clip);
        }
    }
    // m_drawClip points at the local clip only during DrawControl, so CopyCache clips to it there
    // and nowhere else.
    m_drawClip = &clip;
    DrawControl(dc, clip);
    m_drawClip = nullptr;
    DrawSubControls(dc, clip);
}

void MControl::UpdateMemDC(HDC& dc, int cx, int cy)
{
    m_cacheValid = 1;
    // The cache is reallocated only when missing or of another size, and is marked valid either
    // way.
    if (!m_cache.DC() || m_cache.Size() != CSize(cx, cy))
        m_cache.Create(dc, cx, cy, true);
}

void MControl::UpdateAnimateDC(HDC& dc, int cx, int cy)
{
    m_animating = 1;
    m_animation.Create(dc, cx, cy);
}

bool MControl::PrepareCache(HDC& dc)
{
    return PrepareStrip(dc, 1);
}

// Builds a strip of `slots` copies of the background under the control: a 20 x 10 control with 3
// slots needs a 60 x 10 cache. Returns false when a valid cache of that size exists, true after a
// refill. Each slot is copied from the manager's offscreen canvas when it has one, else blitted
// from the DC.
bool MControl::PrepareStrip(HDC& dc, int slots)
{
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (m_cacheValid && m_cache.DC() && m_cache.Size() == CSize(w * slots, h))
        return false;
    UpdateMemDC(dc, w * slots, h);
    MemoryCanvas* window = m_manager ? m_manager->OffscreenOf(dc) : nullptr;
    for (int i = 0; i < slots; ++i) {
        if (!window || !m_cache.CopyFrom(*window, i * w, 0, w, h, m_rect.left, m_rect.top))
            ::tarn::BitBlt(m_cache.DC(), i * w, 0, w, h, dc, m_rect.left, m_rect.top, SRCCOPY);
    }
    return true;
}

// The whole cache, whatever size it was made at.
void MControl::BlitCache(HDC& dc)
{
    if (m_cache.DC())
        CopyCache(dc, 0, m_cache.Size());
}

void MControl::BlitStrip(HDC& dc, int slot)
{
    const int w = m_rect.Width();
    // The slot must lie wholly inside the cache: with w 20, slot 2 needs a width of at least 60.
    if (m_cache.DC() && w > 0 && slot >= 0 && (slot + 1) * w <= m_cache.Size().cx)
        CopyCache(dc, slot * w, CSize(w, m_cache.Size().cy));
}

// Inside the window's paint the picture is copied pixel rows at a time; elsewhere by a blit.
void MControl::CopyCache(HDC& dc, int x, CSize size)
{
    // The area starts at the control's top-left. When the clip trims its left or top, sx and sy
    // move into the cache by the same amount: clipping 5 pixels off the left makes sx equal x + 5.
    CRect area(m_rect.TopLeft(), size);
    if (m_drawClip && !area.IntersectRect(area, *m_drawClip))
        return;
    const int sx = x + area.left - m_rect.left;
    const int sy = area.top - m_rect.top;
    MemoryCanvas* window = m_manager ? m_manager->OffscreenOf(dc) : nullptr;
    if (!window || !window->CopyFrom(m_cache, area.left, area.top, area.Width(), area.Height(), sx, sy))
        ::tarn::BitBlt(dc, area.left, area.top, area.Width(), area.Height(), m_cache.DC(), sx, sy, SRCCOPY);
}

void MControl::SetRunTimer(int on)
{
    // Turning the timer on resumes the manager's timer; turning it off does not stop it.
    m_timerEnabled = on ? 1 : 0;
    if (on && m_manager)
        m_manager->ResumeMTimer();
}

void MControl::AddMTimer()
{
    if (m_manager)
        m_manager->AddMTimer(this);
}

} // namespace TarnUI
