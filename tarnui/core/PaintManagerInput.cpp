// Mouse and keyboard routing from the window to the top-level controls.
#include "tarnui/core/PaintManager.h"

#include "tarnui/platform/DragDrop.h"
#include "tarnui/platform/StandIns.h"

#include <cstdlib>

namespace TarnUI {

using namespace tarn;

bool PaintManager::AcceptsPoint(MControl* control, unsigned flags, CPoint point)
{
    // A control takes a point only when the point lies inside it and its own response check
    // agrees; null never does.
    return control && control->PtInRect(point) && control->OnCheckMouseResponse(flags, point);
}

LRESULT PaintManager::OnMouseMove(unsigned flags, CPoint point)
{
    // Tracking is requested once per entry: m_tracked stays true until a leave or deactivation
    // clears it, and a failed request leaves it false, so the next move tries again.
    if (!m_tracked) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = m_hwnd;
        track.dwHoverTime = 400;
        m_tracked = TrackMouseEvent(&track) != FALSE;
    }
    // A move with the left button still down starts an armed drag when the pointer has moved no
    // more than 2 pixels on at least one axis since the last move: a 1,5 move starts it, a 3,3
    // move does not.
    if (m_dragArmed && (flags & MK_LBUTTON)) {
        const int dx = std::abs(point.x - m_lastMouse.x);
        const int dy = std::abs(point.y - m_lastMouse.y);
        if (!(dx > 2 && dy > 2))
            StartDrag();
    }
    m_lastMouse = point;
    // While the hover control still accepts the point, only it gets the move, and its result is
    // returned.
    if (m_hover && m_tracked && AcceptsPoint(m_hover, flags, point))
        return m_hover->OnMouseMove(flags, point);
    ClearTooltip();
    // During a left press the hover control stays fixed, even once the pointer has left it.
    if (m_leftPressed)
        return 0;
    if (!m_tracked) {
        m_hover = nullptr;
        return 0;
    }
    LRESULT result = 0;
    MControl* hover = nullptr;
    std::lock_guard lock(m_controlLock);
    // Every ordinary control sees the move so each can update itself; the last one in list order
    // that contains the point and responds becomes the hover control.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        MControl* c = m_controls[i];
        if (c->OnMouseMove(flags, point))
            result = 1;
        // Index and identity are checked again because a control's handler may have changed the
        // list.
        if (i < m_controls.size() && m_controls[i] == c && c->PtInRect(point) && c->GetRresponse())
            hover = c;
    }
    m_hover = hover;
    return result;
}

LRESULT PaintManager::OnMouseLeave()
{
    ClearTooltip();
    m_tracked = false;
    if (m_leftPressed)
        return 0;
    // The former hover control gets a move to -1,-1, a point outside every control.
    if (MControl* hover = m_hover)
        hover->OnMouseMove(0, CPoint(-1, -1));
    m_hover = nullptr;
    m_leftPressed = false;
    return 0;
}

LRESULT PaintManager::OnButtonDown(unsigned flags, CPoint point, bool right)
{
    (right ? m_rightDbl : m_leftDbl) = false;
    // A press away from the focused control takes the focus from it first.
    if (m_focus != m_hover) {
        if (m_focus)
            m_focus->SetControlFocus(0);
        m_focus = nullptr;
    }
    MControl* hover = m_hover;
    if (hover && hover->IsVisible() && hover->GetRresponse() && AcceptsPoint(hover, flags, point)) {
        // A left press on an enabled control that allows dragging arms a drag and takes its drop
        // picture, freeing any earlier one that the manager owns.
        if (!right && hover->IsDragDrop() && hover->IsEnabled()) {
            m_dragArmed = 1;
            if (m_dragPicture)
                DeleteObject(m_dragPicture);
            m_dragPicture = hover->GetControlDropBitmap();
        }
        (right ? m_rightPressed : m_leftPressed) = true;
        // Through the setter, so the control learns it has the focus: its own press handler
        // would find the focus unchanged and skip the call.
        SetFocusControl(hover);
        const int handled = right ? hover->OnRButtonDown(flags, point) : hover->OnLButtonDown(flags, point);
        // If nothing captured the mouse through the manager during the handler, capture is taken
        // here while the control is still hovered and under the point. Otherwise a zero result
        // falls through to window dragging.
        if (!m_captured) {
            if (m_hover == hover && AcceptsPoint(hover, flags, point))
                SetCapture();
            return handled;
        }
        if (handled)
            return handled;
    }
    // A press no control took moves the window.
    if (!right && m_wndDrag) {
        // Capture is let go and a caption press at the screen point is sent, so the system moves
        // the window as if its title bar were dragged.
        ReleaseCapture();
        POINT screen(point.x, point.y);
        ClientToScreen(m_hwnd, &screen);
        SendMessageW(WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), MAKELPARAM(screen.x, screen.y));
    }
    return 0;
}

LRESULT PaintManager::OnButtonUp(unsigned flags, CPoint point, bool right)
{
    // Capture is released on every button-up, whichever control gets it.
    ReleaseCapture();
    LRESULT result = 0;
    if (MControl* hover = m_hover) {
        if (hover->IsVisible() && hover->GetRresponse()) {
            const CRect before = hover->GetRect();
            result = right ? hover->OnRButtonUp(flags, point) : hover->OnLButtonUp(flags, point);
            // The rectangle is read before the handler, which may move the control; a release
            // outside it clears hover.
            if (m_hover == hover && !before.PtInRect(point))
                m_hover = nullptr;
        } else {
            m_hover = nullptr;
        }
    }
    (right ? m_rightPressed : m_leftPressed) = false;
    (right ? m_rightDbl : m_leftDbl) = false;
    return result;
}

LRESULT PaintManager::OnButtonDblClk(unsigned flags, CPoint point, bool right)
{
    (right ? m_rightDbl : m_leftDbl) = true;
    // The double-click flag set here is cleared by the next press or release of that button.
    MControl* hover = m_hover;
    if (!hover || !hover->IsVisible() || !hover->GetRresponse())
        return 0;
    const LRESULT result = right ? hover->OnRButtonDblClk(flags, point) : hover->OnLButtonDblClk(flags, point);
    if (m_hover == hover && !hover->GetRect().PtInRect(point))
        m_hover = nullptr;
    return result;
}

LRESULT PaintManager::OnWheel(WPARAM wparam, LPARAM lparam)
{
    POINT p(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
    ScreenToClient(m_hwnd, &p);
    const CPoint point(p.x, p.y);
    // The wheel delta is counted in whole notches of 120: -240 gives two downward steps, while 60
    // gives none.
    const int steps = GET_WHEEL_DELTA_WPARAM(wparam) / 120;
    // Toward the user (negative) scrolls down.
    const unsigned down = steps <= 0 ? 1 : 0;
    LRESULT result = 0;
    // Each step goes first to the hover control, then to the first other ordinary control that
    // takes it; areas are not asked.
    for (int i = 0; i < std::abs(steps); ++i) {
        if (m_hover && m_hover->OnScroll(1, down, point)) {
            result = 1;
            continue;
        }
        std::lock_guard lock(m_controlLock);
        for (size_t k = 0; k < m_controls.size(); ++k) {
            if (m_controls[k] != m_hover && m_controls[k]->OnScroll(1, down, point)) {
                result = 1;
                break;
            }
        }
    }
    return result;
}

LRESULT PaintManager::OnKeyDown(unsigned key)
{
    const unsigned modifier = ModifierCode();
    // The key, with repeat count 1 and the modifier code, goes to the hover control first, then to
    // the others in list order until one takes it.
    if (m_hover && m_hover->OnKeyDown(key, 1, modifier))
        return 1;
    // The hover control, which already declined, is not asked (and does not notify) twice.
    std::lock_guard lock(m_controlLock);
    for (size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i] != m_hover && m_controls[i]->OnKeyDown(key, 1, modifier))
            return 1;
    }
    return 0;
}

void PaintManager::OnNcActivate(bool active)
{
    m_active = active ? 1 : 0;
    // Deactivation cancels tracking and capture state, ends any left press, and clears hover; the
    // window is redrawn either way.
    if (!active) {
        if (m_tracked) {
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_CANCEL | TME_HOVER | TME_LEAVE;
            track.hwndTrack = m_hwnd;
            TrackMouseEvent(&track);
        }
        m_tracked = false;
        m_captured = false;
        m_leftDbl = false;
        if (MControl* hover = m_hover) {
            if (m_leftPressed) {
                m_leftPressed = false;
                // A pending left press ends with a release at -1,-1; otherwise the control gets a
                // move there.
                hover->OnLButtonUp(0, CPoint(-1, -1));
            } else {
                hover->OnMouseMove(0, CPoint(-1, -1));
            }
        }
        m_leftPressed = false;
        m_hover = nullptr;
    }
    Invalidate();
}

// The picture goes with the pointer, kept inside the window, to whichever of this program's
// windows takes drops.
void PaintManager::StartDrag()
{
    RECT bounds;
    // The pointer is confined to the window's rectangle during the drag and freed once DoDragDrop
    // returns.
    if (::tarn::GetWindowRect(m_hwnd, &bounds))
        ClipCursor(&bounds);
    ReleaseCapture();
    DragData data;
    data.picture = m_dragPicture;
    DWORD effect = DROPEFFECT_NONE;
    (void)DoDragDrop(data, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    m_dragArmed = 0;
    m_leftPressed = false;
    ClipCursor(nullptr);
}

} // namespace TarnUI
