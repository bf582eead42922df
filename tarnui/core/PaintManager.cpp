/*
 * Ties a window to its drawn controls, kept in two owned lists (areas and ordinary controls), each
 * behind its own recursive mutex. It tracks which control has the focus and which is under the
 * pointer, and routes window messages to them. OnWindowMessage first offers a message to every
 * ordinary control, then hands the rest to paint, input, timer and activation handlers. Init must
 * run with a live window first. DestroyData, also run on WM_NCDESTROY, releases the cached device
 * context, timers, controls, temporary fonts and the off-screen canvas.
 */
#include "tarnui/core/PaintManager.h"

#include "ControlList.h"
#include "tarnui/core/ControlFactory.h"
#include "tarnui/core/Manager.h"
#include "tarnui/platform/Resources.h"
#include "tarnui/platform/ToolTip.h"

#include <algorithm>
#include <filesystem>

namespace TarnUI {

using namespace tarn;

PaintManager::PaintManager() = default;

PaintManager::~PaintManager()
{
    // DestroyData also stops pacing but returns early when Init never ran, so the second call
    // covers that case.
    DestroyData();
    StopPacing();
    if (m_tooltipWnd && IsWindow(m_tooltipWnd))
        DestroyWindow(m_tooltipWnd);
    if (m_dragPicture)
        DeleteObject(m_dragPicture);
}

void PaintManager::Init(HWND hwnd, MWindow* owner)
{
    if (!hwnd || !IsWindow(hwnd))
        return;
    // A repeated Init for the same window keeps its device context; a different window releases
    // the old one's context first.
    if (hwnd != m_hwnd) {
        if (m_paintDC && m_hwnd)
            ReleaseDC(m_hwnd, m_paintDC);
        m_hwnd = hwnd;
        m_paintDC = GetDC(hwnd);
    }
    m_owner = owner;
    // The bundled font file is registered only if it exists under the program folder; an error
    // during the check counts as missing.
    const CString font = Manager::GetProgramFolder() + L"font/SourceHanSansCN-Regular.otf";
    std::error_code ec;
    if (std::filesystem::exists(font.ToUtf8(), ec))
        AddTempFont(L"SourceHanSansCN-Regular", font.GetString());
    m_initialised = true;
    m_scrollV = 102;
    m_scrollH = 101;
    AddGDITempFont(106);
}

void PaintManager::DestroyData()
{
    if (!m_initialised)
        return;
    // The background picture is only forgotten here, not deleted.
    m_background = nullptr;
    if (m_paintDC && m_hwnd)
        ReleaseDC(m_hwnd, m_paintDC);
    m_paintDC = nullptr;
    RKTimer::KillTimer();
    m_mTimerId = 0;
    ClearTimers();
    // Controls are deleted here; m_initialised turns false last, so a repeated call returns at
    // once.
    ClearAllControls();
    ClearImgResInfo();
    ClearTempFont();
    m_offscreen.Free();
    StopPacing();
    m_initialised = false;
}

MControl* PaintManager::CreateControl(unsigned kind, MObject* parent, const wchar_t* className, unsigned id,
                                      CRect rect, const wchar_t* text, int visible, int enabled)
{
    // A null result from the factory is passed back and nothing is added.
    MControl* control = ConstructControl(FactoryLevel::Window, className, {parent, id, rect, text, visible, enabled});
    if (!control)
        return nullptr;
    control->SetManager(this);
    // Kind 0 goes to the area list and kind 1 to the control list; from then on the list deletes
    // the control on removal or clear.
    AddControl(kind, control);
    return control;
}

MControl* PaintManager::CreateArea(MObject* parent, const wchar_t* className, unsigned id, CRect rect,
                                   const wchar_t* text, int visible, int enabled)
{
    return CreateControl(0, parent, className, id, rect, text, visible, enabled);
}

MControl* PaintManager::CreateControl(MObject* parent, const wchar_t* className, unsigned id, CRect rect,
                                      const wchar_t* text, int visible, int enabled)
{
    return CreateControl(1, parent, className, id, rect, text, visible, enabled);
}

bool PaintManager::AddControl(unsigned kind, MControl* control)
{
    // Only kinds 0 and 1 exist; any other kind, and null, are refused.
    if (!control || kind > 1)
        return false;
    if (kind == 0) {
        std::lock_guard lock(m_areaLock);
        m_areas.push_back(control);
    } else {
        std::lock_guard lock(m_controlLock);
        m_controls.push_back(control);
    }
    return true;
}

MControl* PaintManager::GetControl(unsigned id)
{
    {
        std::lock_guard lock(m_controlLock);
        // Ordinary controls are searched before areas, so when both hold the same id the ordinary
        // control wins; each lock is released before the next is taken.
        if (MControl* c = MControl::FindControl(m_controls, id))
            return c;
    }
    std::lock_guard lock(m_areaLock);
    return MControl::FindControl(m_areas, id);
}

std::vector<MControl*> PaintManager::GetControls()
{
    return ControlList::Copy(m_controls, m_controlLock);
}

std::vector<MControl*> PaintManager::GetAreas()
{
    return ControlList::Copy(m_areas, m_areaLock);
}

int PaintManager::RemoveControl(MControl* control)
{
    if (!control)
        return 0;
    // Focus is cleared through SetFocusControl, so the control is told it lost focus before it is
    // deleted; hover is only reset.
    if (m_focus == control)
        SetFocusControl(nullptr); // unfocuses it
    if (m_hover == control)
        m_hover = nullptr;
    // The control is deleted only when one of the lists gave it up; the result is 0 either way.
    if (ControlList::Take(m_controls, m_controlLock, control) || ControlList::Take(m_areas, m_areaLock, control))
        delete control;
    return 0;
}

void PaintManager::DestroyList(std::vector<MControl*>& list, std::recursive_mutex& lock)
{
    // The list is swapped out under the lock and deleted after the lock is released, so a
    // destructor that calls back into the manager, such as through ForgetControl, finds the list
    // already empty instead of changing the vector being walked.
    std::vector<MControl*> doomed;
    {
        std::lock_guard guard(lock);
        doomed.swap(list);
    }
    for (MControl* c : doomed)
        delete c;
}

void PaintManager::ClearAllControls()
{
    // Areas are destroyed first, then ordinary controls.
    ClearAreaControls();
    ClearControls();
}

void PaintManager::ClearAreaControls()
{
    DestroyList(m_areas, m_areaLock);
}

void PaintManager::ClearControls()
{
    DestroyList(m_controls, m_controlLock);
}

// Drops every reference the manager holds to a control without deleting it or telling it: hover,
// focus, tooltip, timers and both list entries.
void PaintManager::ForgetControl(MControl* control)
{
    if (!control)
        return;
    if (m_hover == control)
        m_hover = nullptr;
    if (m_focus == control)
        m_focus = nullptr;
    // Skipped when m_tooltipCtrlId is 0, so a control with id 0 never clears the tooltip.
    if (m_tooltipCtrlId != 0 && m_tooltipCtrlId == control->GetControlID())
        ClearTooltip();
    KillTimer(control);
    {
        std::lock_guard lock(m_mTimerLock);
        m_mTimerControls.erase(std::remove(m_mTimerControls.begin(), m_mTimerControls.end(), control),
                               m_mTimerControls.end());
    }
    for (auto* list : {&m_controls, &m_areas}) {
        // Each list is locked with its own mutex in turn, never both at once.
        std::lock_guard lock(list == &m_controls ? m_controlLock : m_areaLock);
        list->erase(std::remove(list->begin(), list->end(), control), list->end());
    }
}

void PaintManager::SetFocusControl(MControl* control)
{
    // Setting the current focus again does nothing, so no control is notified twice.
    if (control == m_focus)
        return;
    // The old control is told it lost focus (0) before the new one is told it gained it (1).
    if (m_focus)
        m_focus->SetControlFocus(0);
    if (control)
        control->SetControlFocus(1);
    m_focus = control;
}

namespace {

// The first focusable control after `focus` in [first, last), else the first one from the start.
template <typename It>
MControl* NextFocusable(It first, It last, MControl* focus)
{
    // A control can take focus only while visible, enabled and a tab stop.
    auto focusable = [](MControl* c) { return c->IsVisible() && c->IsEnabled() && c->IsTabStop(); };
    auto current = std::find(first, last, focus);
    if (current != last) {
        auto next = std::find_if(current + 1, last, focusable);
        if (next != last)
            return *next;
    }
    // With no current focus, or no focusable control after it, the search wraps to the start: for
    // focusable A, B, C with focus on C the result is A. A lone focusable control yields itself,
    // and null means none is focusable.
    auto any = std::find_if(first, last, focusable);
    return any != last ? *any : nullptr;
}

} // namespace

MControl* PaintManager::GetNextFocusableControl()
{
    std::lock_guard lock(m_controlLock);
    return NextFocusable(m_controls.begin(), m_controls.end(), m_focus);
}

MControl* PaintManager::GetPrevFocusableControl()
{
    std::lock_guard lock(m_controlLock);
    // Reverse iterators turn the same search into a search for the previous control, wrapping to
    // the last one.
    return NextFocusable(m_controls.rbegin(), m_controls.rend(), m_focus);
}

void PaintManager::SetCapture()
{
    if (m_hwnd && IsWindow(m_hwnd)) {
        ::tarn::SetCapture(m_hwnd);
        // m_captured is set only when capture was actually requested, and ReleaseCapture calls the
        // system only while it is set.
        m_captured = true;
    }
}

void PaintManager::ReleaseCapture()
{
    if (m_captured)
        ::tarn::ReleaseCapture();
    m_captured = false;
}

LRESULT PaintManager::SendMessageW(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    if (!m_hwnd || !IsWindow(m_hwnd))
        return 0;
    // Returns 0 when there is no live window.
    return ::tarn::SendMessageW(m_hwnd, msg, wparam, lparam);
}

CRect PaintManager::GetClientRect() const
{
    RECT r;
    // A missing window or a failed query gives an empty rectangle.
    if (!m_hwnd || !::tarn::GetClientRect(m_hwnd, &r))
        return {};
    return r;
}

CRect PaintManager::GetWindowRect() const
{
    RECT r;
    if (!m_hwnd || !::tarn::GetWindowRect(m_hwnd, &r))
        return {};
    return r;
}

CSize PaintManager::GetClientSize() const
{
    return GetClientRect().Size();
}

// Only the pointer is stored. Mode 0 draws the image at the origin, and mode 1 has
// MRender::DrawImageFrame draw frame `frame` into the client rectangle. Any other mode draws no
// picture over the cleared area.
void PaintManager::SetBackgroundImage(gp::Image* image, int mode, int frame)
{
    m_background = image;
    m_backMode = mode;
    m_backFrame = frame;
}

LRESULT PaintManager::OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    {
        std::lock_guard lock(m_controlLock);
        // An ordinary control returning nonzero consumes the message: later controls and the
        // manager's own handling are skipped and the result is 0. Areas are not asked.
        for (size_t i = 0; i < m_controls.size(); ++i) {
            if (m_controls[i]->OnWindowMessage(msg, wparam, lparam))
                return 0;
        }
    }
    const CPoint point(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
    const auto flags = static_cast<unsigned>(wparam);
    LRESULT result = 0;
    switch (msg) {
    case WM_PAINT:
        result = OnPaint();
        break;
    case WM_GETMINMAXINFO:
        // Only positive limits override the system's values; a maximum also caps the maximised
        // size.
        if (auto* info = reinterpret_cast<MINMAXINFO*>(lparam)) {
            if (m_minSize.cx > 0)
                info->ptMinTrackSize.x = m_minSize.cx;
            if (m_minSize.cy > 0)
                info->ptMinTrackSize.y = m_minSize.cy;
            if (m_maxSize.cx > 0)
                info->ptMaxTrackSize.x = info->ptMaxSize.x = m_maxSize.cx;
            if (m_maxSize.cy > 0)
                info->ptMaxTrackSize.y = info->ptMaxSize.y = m_maxSize.cy;
        }
        result = 1;
        break;
    // These messages report 1 with no further work here.
    case WM_CREATE:
    case WM_DESTROY:
    case WM_SIZE:
    case WM_CHAR:
    case WM_MOUSEHOVER:
        result = 1;
        break;
    case WM_NCDESTROY:
        // Tears everything down as the window goes; the manager needs a new Init before it is used
        // again.
        DestroyData();
        result = 1;
        break;
    case WM_NCACTIVATE:
        OnNcActivate(wparam != 0);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        result = OnKeyDown(static_cast<unsigned>(wparam));
        break;
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    // Forwarded to the child window named in lparam, with the message number raised by 0x2000; a
    // missing or dead child gives 0.
    case WM_CTLCOLORSTATIC: {
        HWND child = reinterpret_cast<HWND>(lparam);
        if (child && IsWindow(child))
            result = ::tarn::SendMessageW(child, msg + 0x2000, wparam, lparam);
        break;
    }
    case WM_TIMER:
        OnTimerMessage(static_cast<unsigned>(wparam));
        break;
    case WM_MOUSEMOVE:
        result = OnMouseMove(flags, point);
        break;
    case WM_MOUSELEAVE:
        result = OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        result = OnButtonDown(flags, point, msg == WM_RBUTTONDOWN);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        result = OnButtonUp(flags, point, msg == WM_RBUTTONUP);
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        result = OnButtonDblClk(flags, point, msg == WM_RBUTTONDBLCLK);
        break;
    case WM_MOUSEWHEEL:
        result = OnWheel(wparam, lparam);
        break;
    default:
        break;
    }
    // Any nonzero handler result is reduced to 1.
    return result ? 1 : 0;
}

int PaintManager::PreTranslateMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // Tab with no modifier moves focus forward and Shift+Tab moves it back; with Ctrl or Alt held
    // the key is left alone.
    if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_TAB) {
        const unsigned modifier = ModifierCode();
        MControl* next = nullptr;
        if (modifier == 0)
            next = GetNextFocusableControl();
        else if (modifier == 0x10)
            next = GetPrevFocusableControl();
        else
            return 0;
        // The key is consumed only when focus actually moves, so a lone focusable control that
        // already has focus lets Tab through.
        if (next && next != m_focus) {
            SetFocusControl(next);
            return 1;
        }
        return 0;
    }
    switch (msg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        // Mouse messages are relayed to the tooltip window so it sees the pointer's movements and
        // clicks.
        if (m_tooltipWnd && IsWindow(m_tooltipWnd))
            ::tarn::SendMessageW(m_tooltipWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
        break;
    default:
        break;
    }
    return 0;
}

unsigned PaintManager::ModifierCode()
{
    // Shift adds 0x10, Ctrl 0x11 and Alt 0x12, OR-ed together: Shift alone gives 0x10, while Shift
    // with Ctrl gives 0x11, the same as Ctrl alone.
    unsigned code = 0;
    if (GetKeyState(static_cast<int>(VK_SHIFT)) & 0x8000)
        code |= 0x10;
    if (GetKeyState(static_cast<int>(VK_CONTROL)) & 0x8000)
        code |= 0x11;
    if (GetKeyState(static_cast<int>(VK_MENU)) & 0x8000)
        code |= 0x12;
    return code;
}

} // namespace TarnUI
