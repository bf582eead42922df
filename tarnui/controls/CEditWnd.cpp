/*
 * A native edit window that CreateOver places over an MEdit, copying the owner's mode, alignment,
 * font, limit, text and read-only state. Its handler passes edit changes, focus loss and its own
 * destruction back to the owner. It colours itself from the owner's edit colours and flips a blink
 * flag on a timer. The object deletes itself when its window is destroyed.
 */
#include "tarnui/controls/CEditWnd.h"

#include "tarnui/controls/MEdit.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/EditControl.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"

namespace TarnUI {

using namespace tarn;

namespace {
// Notifications and colour requests the parent window hands back to the edit window.
constexpr unsigned kReflect = 0x2000;
constexpr int kMargin = 2;
} // namespace

CEditWnd::~CEditWnd()
{
    if (m_brush)
        DeleteObject(m_brush);
}

CEditWnd* CEditWnd::CreateOver(MEdit* owner)
{
    PaintManager* manager = owner->GetManager();
    if (!manager || !manager->GetPaintWnd())
        return nullptr;
    // The owner's text rect is used as it is; only an empty one is replaced with a rect derived
    // from the control.
    CRect rect = owner->GetTextRect();
    if (rect.IsRectEmpty()) {
        const CRect r = owner->GetRect();
        rect = CRect(r.left + 6, r.top, r.right - 6, r.bottom);
        // Multi-line keeps the full height less 6 pixels at top and bottom; a single line is font
        // width + 2 high and centred.
        if (owner->IsMultLineMode()) {
            rect.top += 6;
            rect.bottom -= 6;
        } else {
            const int h = owner->GetFontWidth() + 2;
            rect.top = r.top + (r.Height() - h) / 2;
            rect.bottom = rect.top + h;
        }
    }
    DWORD edit = owner->IsMultLineMode() ? (ES_MULTILINE | ES_AUTOVSCROLL) : ES_AUTOHSCROLL;
    unsigned h = 0;
    unsigned v = 0;
    owner->GetAlignment(h, v);
    if (h == 1)
        edit |= ES_CENTER;
    else if (h == 2)
        edit |= ES_RIGHT;
    if (owner->IsPassWordMode())
        edit |= ES_PASSWORD;
    DWORD style = WS_CHILD | edit;
    if (manager->IsLayered()) {
        // A layered window shows no child windows, so the edit floats above it on its own.
        style = WS_POPUP | WS_VISIBLE | edit;
        const CRect window = manager->GetWindowRect();
        // Moved to its screen position by the top-left of the window rect.
        rect.OffsetRect(window.left, window.top);
    }
    auto* wnd = new CEditWnd(owner);
    if (!wnd->Create(manager->GetPaintWnd(), L"", style, 0, rect)) {
        // A failed Create frees the object and returns nullptr.
        delete wnd;
        return nullptr;
    }
    // Uses the owner's default font handle, which this class does not delete.
    wnd->SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(owner->GetDefaultFont()), 0);
    wnd->SendMessageW(EM_LIMITTEXT, static_cast<WPARAM>(owner->GetLimitText()), 0);
    if (owner->IsPassWordMode())
        wnd->SendMessageW(EM_SETPASSWORDCHAR, static_cast<WPARAM>(owner->GetPassWordChar()), 0);
    wnd->SetWindowTextW(owner->GetTitleEx().GetString());
    wnd->SendMessageW(EM_SETMODIFY, 0, 0);
    wnd->SendMessageW(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(kMargin, kMargin));
    wnd->EnableWindow(owner->IsEnabled());
    wnd->SendMessageW(EM_SETREADONLY, static_cast<WPARAM>(owner->IsReadOnly()), 0);
    if (owner->IsNumberOnly())
        wnd->ModifyStyle(0, ES_NUMBER);
    wnd->ShowWindow(SW_SHOWNOACTIVATE);
    wnd->SetFocus();
    wnd->SendMessageW(EM_SETSEL, 0, static_cast<LPARAM>(-1));
    // Editing is switched on last; until then, losing focus sends no code 29.
    wnd->SetEditing(1);
    return wnd;
}

LRESULT CEditWnd::OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_KILLFOCUS:
        // Code 29 goes to the owner only while editing, and the message still reaches the default
        // handling.
        if (m_owner && m_editing)
            m_owner->Notify(29);
        break;
    case WM_CHAR:
        // Characters are swallowed while the owner's GetCharMessage returns zero.
        if (m_owner && !m_owner->GetCharMessage())
            return 0;
        break;
    case WM_COMMAND + kReflect:
        if (HIWORD(wparam) == EN_CHANGE && m_owner)
            m_owner->OnEditChanged();
        else if (HIWORD(wparam) == EN_UPDATE)
            InvalidateRect(GetClientRect(), 0);
        return 0;
    case WM_CTLCOLOREDIT + kReflect:
    case WM_CTLCOLORSTATIC + kReflect: {
        // An edit background of -1 leaves colouring to the default handling.
        if (!m_owner || m_owner->GetEditBKColor() == static_cast<COLORREF>(-1))
            break;
        auto dc = reinterpret_cast<HDC>(wparam);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, m_owner->GetEditTextColor());
        // The brush is rebuilt on every request, so a changed owner colour shows on the next
        // paint.
        if (m_brush)
            DeleteObject(m_brush);
        m_brush = CreateSolidBrush(m_owner->GetEditBKColor());
        return reinterpret_cast<LRESULT>(m_brush);
    }
    case WM_PRINT:
        // Printing is skipped when the manager is layered.
        if (m_owner && m_owner->GetManager() && m_owner->GetManager()->IsLayered())
            return 0;
        break;
    case WM_TIMER:
        // Only the blink timer is handled here: it flips m_blink and repaints, and other timers go
        // to the base class.
        if (wparam == kBlinkTimer) {
            m_blink = !m_blink;
            InvalidateRect(GetClientRect(), 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return MWindow::OnWindowMessage(msg, wparam, lparam);
}

void CEditWnd::OnDestroyMessage(HWND)
{
    // The owner is told before the object deletes itself.
    if (m_owner)
        m_owner->OnEditDestroyed();
    delete this;
}

} // namespace TarnUI
