/*
 * Wraps a Win32 window handle. Create registers a class, either its own or a superclass of an
 * existing one, and passes this object as the creation parameter. WndProc or ControlProc binds the
 * handle to the object at WM_NCCREATE and routes later messages through Forward to
 * OnWindowMessage; WM_NCDESTROY unbinds and unregisters the object. Most other methods forward to
 * the same-named Win32 call and return 0 or null when no handle is bound. ShowModal runs a nested
 * message loop while the owner is disabled.
 */
#include "tarnui/windows/MWindow.h"

#include "tarnui/core/Manager.h"
#include "tarnui/platform/StandIns.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"

namespace TarnUI {

using namespace tarn;

namespace {

// Property name under which ControlProc stores the object for superclassed windows.
constexpr const wchar_t* kControlProp = L"Control";

} // namespace

// Until RegisterSuperClass replaces it, messages that are not handled go to DefWindowProcW.
MWindow::MWindow() : m_oldProc(&DefWindowProcW) {}

MWindow::~MWindow()
{
    // The window must not reach a dead object through its user data.
    if (m_hwnd && IsWindow(m_hwnd)) {
        // With both links cleared, neither window procedure can find this object, so the destroy
        // messages go to DefWindowProcW and OnDestroyMessage is not called from the destructor.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        RemovePropW(m_hwnd, kControlProp);
        Manager::DeleteWnd(this);
        HWND hwnd = m_hwnd;
        m_hwnd = nullptr;
        tarn::DestroyWindow(hwnd);
    }
}

void MWindow::ShowWindow(int cmd)
{
    if (m_hwnd)
        tarn::ShowWindow(m_hwnd, cmd);
}

// Default handling: the saved procedure, which is DefWindowProcW or the superclassed control's own
// procedure.
LRESULT MWindow::OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    return CallWindowProcW(m_oldProc, m_hwnd, msg, wparam, lparam);
}

// An override returning nonzero keeps ShowModal from translating and dispatching msg.
int MWindow::PreTranslateMessage(MSG*)
{
    return 0;
}

HWND MWindow::Create(HWND parent)
{
    return Create(parent, CRect(0, 0, 800, 600));
}

HWND MWindow::Create(HWND parent, CRect rect)
{
    return Create(parent, L"TarnClient", 0x80B, 0, rect, nullptr);
}

HWND MWindow::Create(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, CRect rect)
{
    return Create(parent, title, style, exStyle, rect, nullptr);
}

// Calling again while the window exists returns the existing handle without creating another.
HWND MWindow::Create(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, CRect rect, HMENU menu)
{
    if (m_hwnd && IsWindow(m_hwnd))
        return m_hwnd;
    m_parent = parent;
    // A non-null superclass name selects superclassing, which also sets m_oldProc.
    const bool registered = GetSuperClassName() ? RegisterSuperClass() : RegisterWindowClass();
    HWND hwnd = nullptr;
    if (registered) {
        // Passing this as lpCreateParams is how the window procedures find the object at
        // WM_NCCREATE.
        hwnd = CreateWindowExW(exStyle, GetWindowClassName(), title, style, rect.left, rect.top, rect.Width(),
                               rect.Height(), parent, menu, Manager::GetInstance(), this);
    }
    OnInitDialog();
    return hwnd;
}

// A class name that is already registered counts as success, so every object of the class can call
// this.
bool MWindow::RegisterWindowClass()
{
    WNDCLASSEXW wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = &MWindow::WndProc;
    wc.hInstance = Manager::GetInstance();
    wc.lpszClassName = GetWindowClassName();
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Looks the base class up among system classes first, then among the application's, and copies it
// under this window's class name with ControlProc installed. Because this runs on every Create,
// each object stores the base procedure in m_oldProc even when the class was registered earlier.
bool MWindow::RegisterSuperClass()
{
    WNDCLASSEXW wc;
    if (!GetClassInfoExW(nullptr, GetSuperClassName(), &wc) &&
        !GetClassInfoExW(Manager::GetInstance(), GetSuperClassName(), &wc))
        return false;
    m_oldProc = wc.lpfnWndProc;
    wc.lpfnWndProc = &MWindow::ControlProc;
    wc.hInstance = Manager::GetInstance();
    wc.lpszClassName = GetWindowClassName();
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Messages that arrive before WM_NCCREATE find zero user data and go to DefWindowProcW.
LRESULT MWindow::WndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    MWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        self = cs ? static_cast<MWindow*>(cs->lpCreateParams) : nullptr;
        if (self) {
            self->m_hwnd = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            Manager::AddWnd(self);
        }
    } else {
        self = reinterpret_cast<MWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    return Forward(self, hwnd, msg, wparam, lparam, false);
}

// Binds the same way as WndProc, but keeps the object in a window property rather than in
// GWLP_USERDATA.
LRESULT MWindow::ControlProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    MWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        self = cs ? static_cast<MWindow*>(cs->lpCreateParams) : nullptr;
        if (self) {
            self->m_hwnd = hwnd;
            SetPropW(hwnd, kControlProp, self);
            Manager::AddWnd(self);
        }
    } else {
        self = static_cast<MWindow*>(GetPropW(hwnd, kControlProp));
    }
    return Forward(self, hwnd, msg, wparam, lparam, true);
}

// WM_NCDESTROY bypasses OnWindowMessage. The saved procedure handles it first, then the object is
// unbound and unregistered and m_hwnd is cleared; OnDestroyMessage runs last and gets the handle
// as a parameter, since m_hwnd is already null.
LRESULT MWindow::Forward(MWindow* self, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, bool byProperty)
{
    if (!self)
        return DefWindowProcW(hwnd, msg, wparam, lparam);
    if (msg != WM_NCDESTROY)
        return self->OnWindowMessage(msg, wparam, lparam);
    const LRESULT result = CallWindowProcW(self->m_oldProc, hwnd, msg, wparam, lparam);
    if (byProperty)
        RemovePropW(hwnd, kControlProp);
    else
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    Manager::DeleteWnd(self);
    self->m_hwnd = nullptr;
    self->OnDestroyMessage(hwnd);
    return result;
}

void MWindow::SetIcon(unsigned resourceId)
{
    if (!m_hwnd)
        return;
    const wchar_t* name = MAKEINTRESOURCEW(resourceId);
    // LR_SHARED icons belong to the system, so nothing here destroys them; the big and small icons
    // are loaded at the system metric sizes.
    auto* big = static_cast<HICON>(LoadImageW(Manager::GetInstance(), name, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                              GetSystemMetrics(SM_CYICON), LR_SHARED));
    auto* small = static_cast<HICON>(LoadImageW(Manager::GetInstance(), name, IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    tarn::SendMessageW(m_hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    tarn::SendMessageW(m_hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

DWORD MWindow::GetStyle() const
{
    return m_hwnd ? static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE)) : 0;
}

DWORD MWindow::GetExStyle() const
{
    return m_hwnd ? static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_EXSTYLE)) : 0;
}

int MWindow::ModifyStyle(DWORD remove, DWORD add, unsigned swpFlags)
{
    return ModifyWord(GWL_STYLE, remove, add, swpFlags);
}

int MWindow::ModifyExStyle(DWORD remove, DWORD add, unsigned swpFlags)
{
    return ModifyWord(GWL_EXSTYLE, remove, add, swpFlags);
}

int MWindow::ModifyWord(int index, DWORD remove, DWORD add, unsigned swpFlags)
{
    if (!m_hwnd || !IsWindow(m_hwnd))
        return 0;
    // Clears the remove bits, then sets the add bits: old 0x30 with remove 0x10 and add 0x04 gives
    // 0x24. When nothing changes, the method returns 0 and skips SetWindowPos.
    const auto old = static_cast<DWORD>(GetWindowLongW(m_hwnd, index));
    const DWORD now = (old & ~remove) | add;
    if (now == old)
        return 0;
    SetWindowLongW(m_hwnd, index, static_cast<LONG>(now));
    // The caller's flags, such as SWP_FRAMECHANGED, make the new style take effect, while
    // position, size, Z order and activation are kept.
    if (swpFlags)
        tarn::SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0,
                           swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

CRect MWindow::GetClientRect() const
{
    RECT r;
    if (m_hwnd)
        tarn::GetClientRect(m_hwnd, &r);
    return CRect(r);
}

CRect MWindow::GetWindowRect() const
{
    RECT r;
    if (m_hwnd)
        tarn::GetWindowRect(m_hwnd, &r);
    return CRect(r);
}

int MWindow::SetWindowTextW(const wchar_t* text)
{
    return m_hwnd ? tarn::SetWindowTextW(m_hwnd, text) : 0;
}

// Returns the number of characters copied; with no window the length is -1, and the method returns
// 0 with text unchanged.
int MWindow::GetWindowTextW(CString& text) const
{
    const int length = GetWindowTextLengthW();
    if (length < 0)
        return 0;
    // One extra character holds the terminator; the buffer is then cut to what was actually
    // copied.
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    const int copied = tarn::GetWindowTextW(m_hwnd, buffer.data(), length + 1);
    buffer.resize(static_cast<size_t>(copied));
    text = buffer.c_str();
    return copied;
}

int MWindow::GetWindowTextLengthW() const
{
    return m_hwnd && IsWindow(m_hwnd) ? tarn::GetWindowTextLengthW(m_hwnd) : -1;
}

int MWindow::EnableWindow(int enable)
{
    return m_hwnd ? tarn::EnableWindow(m_hwnd, enable) : 0;
}

int MWindow::IsWindowEnabled() const
{
    return m_hwnd ? tarn::IsWindowEnabled(m_hwnd) : 0;
}

int MWindow::IsWindowVisible() const
{
    return m_hwnd ? tarn::IsWindowVisible(m_hwnd) : 0;
}

int MWindow::IsIconic() const
{
    return m_hwnd ? tarn::IsIconic(m_hwnd) : 0;
}

int MWindow::InvalidateRect(CRect rect, int erase)
{
    return m_hwnd ? tarn::InvalidateRect(m_hwnd, &rect, erase) : 0;
}

HWND MWindow::SetCapture()
{
    return m_hwnd ? tarn::SetCapture(m_hwnd) : nullptr;
}

int MWindow::ReleaseCapture()
{
    return tarn::ReleaseCapture();
}

HWND MWindow::SetFocus()
{
    return m_hwnd ? tarn::SetFocus(m_hwnd) : nullptr;
}

UINT_PTR MWindow::SetTimer(UINT_PTR id, unsigned elapse, TIMERPROC proc)
{
    return m_hwnd ? tarn::SetTimer(m_hwnd, id, elapse, proc) : 0;
}

int MWindow::KillTimer(UINT_PTR id)
{
    return m_hwnd ? tarn::KillTimer(m_hwnd, id) : 0;
}

int MWindow::ClientToScreen(CPoint& point) const
{
    return m_hwnd ? tarn::ClientToScreen(m_hwnd, &point) : 0;
}

int MWindow::ClientToScreen(CRect& rect) const
{
    if (!m_hwnd)
        return 0;
    // A RECT is two POINTs, left-top and right-bottom, so both corners are mapped in one call.
    tarn::MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return 1;
}

int MWindow::ScreenToClient(CPoint& point) const
{
    return m_hwnd ? tarn::ScreenToClient(m_hwnd, &point) : 0;
}

int MWindow::ScreenToClient(CRect& rect) const
{
    if (!m_hwnd)
        return 0;
    tarn::MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rect), 2);
    return 1;
}

int MWindow::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, unsigned flags)
{
    return m_hwnd ? tarn::SetWindowPos(m_hwnd, insertAfter, x, y, cx, cy, flags) : 0;
}

int MWindow::MoveWindow(int x, int y, int width, int height, int repaint)
{
    return m_hwnd ? tarn::MoveWindow(m_hwnd, x, y, width, height, repaint) : 0;
}

int MWindow::MoveWindow(const RECT* rect, int repaint)
{
    if (!m_hwnd || !rect)
        return 0;
    return tarn::MoveWindow(m_hwnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

int MWindow::DestroyWindow()
{
    return m_hwnd ? tarn::DestroyWindow(m_hwnd) : 0;
}

LRESULT MWindow::SendMessageW(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    return m_hwnd ? tarn::SendMessageW(m_hwnd, msg, wparam, lparam) : 0;
}

int MWindow::PostMessageW(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    return m_hwnd ? tarn::PostMessageW(m_hwnd, msg, wparam, lparam) : 0;
}

// Returns -1 (as unsigned) when there is no window. Otherwise it shows the window, disables its
// owner and pumps messages until the window is gone. The result is the wParam of the last WM_CLOSE
// posted to the window, or 0 if none was.
unsigned MWindow::ShowModal(int cmdShow)
{
    if (!m_hwnd || !IsWindow(m_hwnd))
        return static_cast<unsigned>(-1);
    HWND owner = GetWindow(m_hwnd, GW_OWNER);
    ShowWindow(cmdShow);
    if (owner)
        tarn::EnableWindow(owner, FALSE);
    unsigned result = 0;
    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg;
    while (m_hwnd && IsWindow(m_hwnd)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // WM_QUIT ends the nested loop and is posted again after cleanup, so the outer loop also
        // sees it.
        if (got == 0) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        if (got < 0)
            break;
        if (msg.message == WM_CLOSE && msg.hwnd == m_hwnd) {
            result = static_cast<unsigned>(msg.wParam);
            // Give the owner its input back before the dialog goes, so activation returns to it.
            if (owner) {
                tarn::EnableWindow(owner, TRUE);
                tarn::SetFocus(owner);
            }
        }
        if (!PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Enabling the owner again here covers loops that end without a WM_CLOSE, for example after
    // DestroyWindow.
    if (owner && IsWindow(owner)) {
        tarn::EnableWindow(owner, TRUE);
        tarn::SetFocus(owner);
    }
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
    return result;
}

void MWindow::CenterWindow(MWindow* reference)
{
    if (!m_hwnd || !IsWindow(m_hwnd))
        return;
    HWND ref = reference ? reference->GetSafeHwnd() : nullptr;
    // Without a reference, a child window centres on its parent and any other window centres on
    // its owner.
    if (!ref)
        ref = (GetStyle() & WS_CHILD) ? GetParent(m_hwnd) : GetWindow(m_hwnd, GW_OWNER);
    CenterWindowOn(m_hwnd, ref);
}

void MWindow::BringToTop()
{
    if (!m_hwnd || !IsWindow(m_hwnd))
        return;
    HWND foreground = GetForegroundWindow();
    const DWORD foreThread = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const DWORD ownThread = GetCurrentThreadId();
    // Sharing input state with the foreground thread lets SetForegroundWindow succeed under the
    // system's foreground restrictions; the threads are detached right after.
    const bool attach = foreThread && foreThread != ownThread;
    if (attach)
        AttachThreadInput(ownThread, foreThread, TRUE);
    AllowSetForegroundWindow(ASFW_ANY);
    SetForegroundWindow(m_hwnd);
    BringWindowToTop(m_hwnd);
    if (attach)
        AttachThreadInput(ownThread, foreThread, FALSE);
    tarn::ShowWindow(m_hwnd, IsIconic() ? SW_RESTORE : SW_SHOW);
}

} // namespace TarnUI
