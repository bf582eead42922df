/*
 * Serves as a base dialog window that maps raw messages to virtual handlers. Each message then
 * goes to the Manager and, if unhandled, to the previous window procedure. The dialog also holds
 * the background image, translucency settings, balloon tip and shadow. OnInitDialog initialises
 * the manager before InitUI builds controls, and WM_SIZE relays them out through UISize. The
 * balloon is created on the first SetAirBladderMsg and released on destroy. ApplyBackTranslucent
 * applies either a whole-window alpha or a colour key.
 */
#include "tarnui/windows/MDialog.h"

#include "tarnui/core/Manager.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"

namespace TarnUI {

using namespace tarn;

namespace {

CPoint PointOf(LPARAM lparam)
{
    // Signed extraction keeps coordinates left of or above the client negative.
    return CPoint(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
}

// The dialog's own style bits; 0x8 is kept as the dialogs have always carried it.
constexpr DWORD kDialogStyleBits = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | 0x8;

} // namespace

// An alpha other than 255 wins over the key, and a key of 0xFFFFFF means none. With neither,
// nothing changes, and the layered style is never removed here.
void ApplyBackTranslucent(MWindow& window, COLORREF key, int alpha)
{
    HWND hwnd = window.GetSafeHwnd();
    if (!hwnd)
        return;
    if (alpha != 255) {
        window.ModifyExStyle(0, WS_EX_LAYERED);
        SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
    } else if (key != 0xFFFFFF) {
        window.ModifyExStyle(0, WS_EX_LAYERED);
        SetLayeredWindowAttributes(hwnd, key, 255, LWA_COLORKEY);
    }
}

MDialog::MDialog() = default;

MDialog::~MDialog()
{
    // Destroy the window while the dialog's handlers still exist, so its manager lets go cleanly.
    m_balloon.reset();
    if (m_hwnd && IsWindow(m_hwnd))
        tarn::DestroyWindow(m_hwnd);
    // Manager data is freed only after the window is gone.
    m_manager.DestroyData();
}

LRESULT MDialog::OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    const auto flags = static_cast<unsigned>(wparam);
    switch (msg) {
    case WM_CREATE:
        OnCreate(reinterpret_cast<CREATESTRUCTW*>(lparam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_SIZE:
        OnSize(flags, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lparam));
        break;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lparam));
        break;
    case WM_NCACTIVATE:
        OnNcActivate(static_cast<int>(wparam));
        break;
    case WM_TIMER:
        OnTimer(flags);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, PointOf(lparam));
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        break;
    case WM_MOUSEHOVER:
        OnMouseHover(flags, PointOf(lparam));
        break;
    case WM_MOUSEWHEEL:
        // The low word holds key flags and the high word the signed wheel delta, negative when
        // turning towards the user.
        OnMouseWheel(LOWORD(wparam), static_cast<short>(HIWORD(wparam)), PointOf(lparam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, PointOf(lparam));
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, PointOf(lparam));
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, PointOf(lparam));
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, PointOf(lparam));
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, PointOf(lparam));
        break;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(flags, PointOf(lparam));
        break;
    case WM_ERASEBKGND:
        // Erasing is suppressed; a nonzero return reports the background as handled.
        return 1;
    case kUserCloseMessage:
        // The custom close message returns here and skips the manager and the previous procedure.
        return OnUserCloseWindow(wparam, lparam);
    default:
        break;
    }
    // Every other message reaches the manager after its handler. A nonzero result ends handling;
    // otherwise the previous window procedure runs.
    if (const LRESULT handled = m_manager.OnWindowMessage(msg, wparam, lparam))
        return handled;
    return CallWindowProcW(m_oldProc, m_hwnd, msg, wparam, lparam);
}

int MDialog::OnInitDialog()
{
    // The manager must hold the window before InitUI creates controls in it.
    m_manager.Init(m_hwnd, this);
    m_client = GetClientRect();
    InitUI(m_client);
    return 1;
}

void MDialog::OnDestroyMessage(HWND)
{
    m_manager.DestroyData();
    // m_background points into the manager's data just freed, so it is cleared too.
    m_background = nullptr;
    m_balloon.reset();
    PostNcDestroy();
}

CPoint MDialog::GetAirBladderPoint(MControl* control, unsigned type)
{
    if (!control)
        return CPoint(0, 0);
    const CRect r = control->GetRect();
    CPoint p(r.left, r.bottom);
    // Type 1 anchors at the bottom centre, type 2 at the bottom right, and anything else at the
    // bottom left. A control at (10,20,110,40) with type 1 gives client (60,40) before conversion
    // to screen.
    if (type == 1)
        p.x = r.left + r.Width() / 2;
    else if (type == 2)
        p.x = r.right;
    ClientToScreen(p);
    return p;
}

void MDialog::OnMinimize()
{
    ShowWindow(SW_MINIMIZE);
}

void MDialog::OnMaximize()
{
    // The same call toggles between maximised and restored.
    ShowWindow(m_hwnd && IsZoomed(m_hwnd) ? SW_RESTORE : SW_MAXIMIZE);
}

LRESULT MDialog::OnUserCloseWindow(WPARAM wparam, LPARAM lparam)
{
    // Posting defers the close until the current message has returned.
    PostMessageW(WM_CLOSE, wparam, lparam);
    return 1;
}

LRESULT MDialog::OnCreate(CREATESTRUCTW*)
{
    const auto style = static_cast<DWORD>(GetWindowLongW(m_hwnd, GWL_STYLE));
    // The caption and thick frame are stripped, and the dialog's own bits are added.
    SetWindowLongW(m_hwnd, GWL_STYLE, static_cast<LONG>((style & ~(WS_CAPTION | WS_THICKFRAME)) | kDialogStyleBits));
    return 1;
}

LRESULT MDialog::OnSize(unsigned type, int, int)
{
    // Layout is skipped while minimised, when the client area is degenerate.
    if (type == SIZE_MINIMIZED)
        return 0;
    SetupBackTranslucent();
    Relayout();
    return 0;
}

void MDialog::Relayout()
{
    m_client = GetClientRect();
    // UISize runs only for a client larger than one pixel each way, but the area is invalidated
    // regardless, without erasing.
    if (m_client.Width() > 1 && m_client.Height() > 1)
        UISize(m_client);
    InvalidateRect(m_client, 0);
}

LRESULT MDialog::OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam)
{
    return OnMessage(id, msg, wparam, lparam);
}

int MDialog::OnControlUpdate(CRect rect, int rebuild, MControl* control)
{
    return m_manager.OnControlUpdate(rect, rebuild, control);
}

MControl* MDialog::CreateArea(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text, int visible,
                              int enabled)
{
    return m_manager.CreateArea(this, className, id, rect, text, visible, enabled);
}

MControl* MDialog::CreateControl(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text, int visible,
                                 int enabled)
{
    return m_manager.CreateControl(this, className, id, rect, text, visible, enabled);
}

int MDialog::LoadBKImage(const CString& fileName)
{
    UseBackground(m_manager.AddImgResInfo(fileName.GetString(), 1));
    return m_background ? 1 : 0;
}

int MDialog::LoadBKImage(unsigned resourceId, const CString& resourceType)
{
    UseBackground(m_manager.AddImgResInfo(resourceId, resourceType, 1, 1));
    return m_background ? 1 : 0;
}

void MDialog::UseBackground(ImgResInfo* info)
{
    // Info without an image counts as no background, so the manager is given null.
    m_background = info && info->image ? info : nullptr;
    m_manager.SetBackgroundImage(m_background ? m_background->image.get() : nullptr, m_backMode, m_frameSize);
    m_manager.Invalidate();
}

void MDialog::SetBackMode(enumBackMode mode, int frameSize)
{
    m_backMode = mode;
    m_frameSize = frameSize;
    // Unlike UseBackground, this does not invalidate, so the change shows at the next repaint.
    m_manager.SetBackgroundImage(m_background ? m_background->image.get() : nullptr, m_backMode, m_frameSize);
}

void MDialog::SetupBackTranslucent()
{
    ApplyBackTranslucent(*this, m_colorKey, m_alpha);
}

void MDialog::SetMessage(const CString& text, CRect rect, MsgLevel)
{
    if (rect.IsRectEmpty()) {
        const CRect client = GetClientRect();
        const int centre = client.Width() / 2;
        // An empty rect becomes a 200-wide strip centred at the bottom, shifted by
        // m_overlayOffset. With a client width of 400 and a bottom of 300, that gives
        // (100,240,300,298).
        rect = CRect(centre - 100, client.bottom - 60, centre + 100, client.bottom - 2);
        rect.OffsetRect(0, m_overlayOffset);
    }
    m_manager.SetMessage(text, rect);
}

void MDialog::SetProgress(int percent, const CString& text, CRect rect)
{
    if (rect.IsRectEmpty()) {
        const CRect client = GetClientRect();
        // An empty rect becomes a full-width strip 58 pixels tall, 2 pixels above the bottom.
        rect = CRect(0, client.bottom - 60, client.right, client.bottom - 2);
    }
    m_manager.SetProgress(percent, text, rect);
}

int MDialog::SetAirBladderMsg(const wchar_t* text, POINT at, AIRBLADDER_TYPE type)
{
    // A point with either coordinate zero is refused; otherwise mode 3 is used.
    if (at.x == 0 || at.y == 0)
        return 0;
    return SetAirBladderMsg(text, at, type, 3);
}

int MDialog::SetAirBladderMsg(const wchar_t* text, POINT at, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode)
{
    if (!m_hwnd)
        return 0;
    if (!m_balloon) {
        ImgResInfo* back = m_manager.AddImgResInfo(L"img_tip_bk.png", 1);
        // The arrows belong to the skin's balloon set; the bubble draws without them.
        for (const wchar_t* arrow : {L"img_tip_arrow_left.png", L"img_tip_arrow_right.png", L"img_tip_arrow_top.png"})
            m_manager.AddImgResInfo(arrow, 1);
        auto balloon = std::make_unique<MAirBladder>();
        // If creation fails, nothing is stored, so the next call tries again.
        if (!balloon->Create(m_hwnd, back ? back->image.get() : nullptr, m_manager.AddTempFont(L"TarnUI Balloon", 106u)))
            return 0;
        m_balloon = std::move(balloon);
    }
    return m_balloon->SetAirBladderMsg(text, at, type, mode);
}

int MDialog::ShowAirBladder(int show, int key)
{
    if (!m_balloon)
        return 0;
    // A nonzero key makes a hide succeed only if it matches the key recorded by the last keyed
    // show. Showing with key 5 and then hiding with key 7 returns 0 and leaves the balloon
    // visible.
    if (key) {
        if (!show && key != m_balloonKey)
            return 0;
        m_balloonKey = key;
    }
    m_balloon->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    return 1;
}

int MDialog::CreateShadow(int show, bool layered)
{
    // The shared shadow state is initialised before this dialog's shadow is created.
    MShadow::Initialize(Manager::GetInstance(), layered);
    m_shadow.ShowShadow(show != 0);
    return m_shadow.Create(&m_manager) ? 1 : 0;
}

int MDialog::SetShadowImage(const wchar_t* file, CRect corner)
{
    // The && short-circuits: when the image fails to load, the corner is never set.
    return m_shadow.SetImage(file) && m_shadow.SetShadowCorner(corner) ? 1 : 0;
}

int MDialog::SetShadowImage(unsigned resourceId, CRect corner)
{
    return m_shadow.SetImage(resourceId) && m_shadow.SetShadowCorner(corner) ? 1 : 0;
}

} // namespace TarnUI
