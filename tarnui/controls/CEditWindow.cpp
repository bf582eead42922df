/*
 * A native edit window laid over an owner control for in-place text editing. CreateEdit builds it
 * with the owner's alignment, font and title, and Begin and Hide reuse it. User edits are copied
 * into the owner's title and reported to the owner's parent as code 26. m_slot points at the
 * owner's pointer to this window, which the destructor clears; Release detaches the owner first,
 * and the object deletes itself once its window is destroyed.
 */
#include "tarnui/controls/CEditWindow.h"

#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/EditControl.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"

#include <cwchar>

namespace TarnUI {

using namespace tarn;

namespace {

// Notifications the owner window hands back to the child that sent them.
constexpr unsigned kReflect = 0x2000;
constexpr int kMargin = 2;

} // namespace

CEditWindow::CEditWindow(MControlFont* owner, CEditWindow** slot) : m_owner(owner), m_slot(slot) {}

CEditWindow::~CEditWindow()
{
    // Clears the owner's pointer only if it still refers to this window.
    if (m_slot && *m_slot == this)
        *m_slot = nullptr;
    if (m_brush)
        DeleteObject(m_brush);
    if (m_font)
        DeleteObject(m_font);
}

CRect CEditWindow::ToScreen(HWND window, CRect rect)
{
    POINT origin(0, 0);
    // Converts client coordinates to screen coordinates by offsetting with the screen position of
    // the client origin.
    tarn::ClientToScreen(window, &origin);
    rect.OffsetRect(origin.x, origin.y);
    return rect;
}

void CEditWindow::SetBackColor(COLORREF colour)
{
    m_backColor = colour;
    // Dropping the brush makes the next colour request create one in the new colour.
    if (m_brush) {
        DeleteObject(m_brush);
        m_brush = nullptr;
    }
}

HWND CEditWindow::CreateEdit(CRect rect)
{
    PaintManager* manager = m_owner ? m_owner->GetManager() : nullptr;
    HWND window = manager ? manager->GetPaintWnd() : nullptr;
    if (!window)
        return nullptr;
    // The default rect is the owner's rect less 6 pixels on each side, with a line of font width +
    // 2 centred vertically. A 30-pixel-high owner with font width 14 gives a 16-pixel line placed
    // 7 pixels down.
    if (rect.IsRectEmpty()) {
        rect = m_owner->GetRect();
        rect.DeflateRect(6, 0);
        const int height = m_owner->GetFontWidth() + 2;
        rect.top += (rect.Height() - height) / 2;
        rect.bottom = rect.top + height;
    }
    DWORD style = ES_AUTOHSCROLL;
    // A layered manager gets a screen-positioned popup instead of a child window.
    if (manager->IsLayered()) {
        rect = ToScreen(window, rect);
        style |= WS_POPUP | WS_VISIBLE;
    } else {
        style |= WS_CHILD;
    }
    unsigned h = 0;
    unsigned v = 0;
    m_owner->GetAlignment(h, v);
    if (h == 1)
        style |= ES_CENTER;
    else if (h == 2)
        style |= ES_RIGHT;
    if (m_password)
        style |= ES_PASSWORD;
    if (m_numbersOnly)
        style |= ES_NUMBER;
    if (!Create(window, L"", style, 0, rect))
        return nullptr;

    LOGFONTW lf;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    if (const CString face = m_owner->GetTextFont(); !face.IsEmpty()) {
        // The face name is zeroed and then copied with room for a terminator, so a long face is
        // cut at LF_FACESIZE - 1 characters.
        std::wmemset(lf.lfFaceName, 0, LF_FACESIZE);
        std::wcsncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    }
    lf.lfHeight = m_owner->GetFontWidth() + 6;
    const int fontStyle = m_owner->GetFontStyle();
    // Style bits: 1 is bold, 2 italic, 4 underline.
    if (fontStyle & 1)
        lf.lfWeight = FW_BOLD;
    lf.lfItalic = (fontStyle & 2) ? 1 : 0;
    lf.lfUnderline = (fontStyle & 4) ? 1 : 0;
    // The font is owned here and deleted in the destructor.
    m_font = CreateFontIndirectW(&lf);
    SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), 0);

    SendMessageW(EM_LIMITTEXT, static_cast<WPARAM>(m_limit), 0);
    if (m_password)
        SendMessageW(EM_SETPASSWORDCHAR, static_cast<WPARAM>(m_passwordChar), 0);
    SetWindowTextW(m_owner->GetControlTitle().GetString());
    SendMessageW(EM_SETMODIFY, 0, 0);
    SendMessageW(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(kMargin, kMargin));
    EnableWindow(m_owner->IsEnabled());
    SendMessageW(EM_SETREADONLY, static_cast<WPARAM>(m_readOnly), 0);
    ShowWindow(SW_SHOWNOACTIVATE);
    SetFocus();
    SendMessageW(EM_SETSEL, 0, -1);
    // m_editing is set last, so the text set during setup raises no code 26.
    m_editing = 1;
    return m_hwnd;
}

CString CEditWindow::GetText() const
{
    CString text;
    GetWindowTextW(text);
    return text;
}

void CEditWindow::Begin(const CString& text)
{
    // Not the user's change: no code 26 for it.
    m_editing = 0;
    SetWindowTextW(text.GetString());
    ShowWindow(SW_SHOWNOACTIVATE);
    const auto end = static_cast<WPARAM>(text.GetLength());
    // Puts the caret at the end of the text.
    SendMessageW(EM_SETSEL, end, static_cast<LPARAM>(end));
    SetFocus();
    m_editing = 1;
}

void CEditWindow::Hide()
{
    if (!m_hwnd)
        return;
    const bool hadFocus = GetFocus() == m_hwnd;
    ShowWindow(SW_HIDE);
    // Focus goes back to the parent window only if the edit had it.
    if (hadFocus && m_parent)
        tarn::SetFocus(m_parent);
}

void CEditWindow::Release()
{
    // Owner and slot are dropped first, so neither the destructor nor OnDestroyMessage touches the
    // owner. With a window, destruction deletes the object through OnDestroyMessage.
    m_owner = nullptr;
    m_slot = nullptr;
    if (m_hwnd)
        DestroyWindow();
    else
        delete this;
}

// Enter ends editing the way a click elsewhere does: the owner gives up the focus and commits.
void CEditWindow::Commit()
{
    PaintManager* manager = m_owner->GetManager();
    // If the owner holds the manager's focus, it is cleared through the manager; otherwise the
    // owner is told directly.
    if (manager && manager->GetFocusControl() == m_owner)
        manager->SetFocusControl(nullptr);
    else
        m_owner->SetControlFocus(0);
}

LRESULT CEditWindow::OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_KEYDOWN:
        if (wparam == VK_RETURN && m_owner) {
            Commit();
            return 0;
        }
        break;
    case WM_COMMAND + kReflect:
        if (HIWORD(wparam) == EN_CHANGE && m_editing && m_owner) {
            const CString text = GetText();
            // The owner's title is touched only when the text really differs.
            if (text != m_owner->GetControlTitle()) {
                m_owner->SetControlTitle(text.GetString());
                if (MObject* parent = m_owner->GetParantObject())
                    parent->OnBaseMessage(m_owner->GetControlID(), 26, 0, 0);
                m_owner->UpdateControl(1);
            }
        } else if (HIWORD(wparam) == EN_UPDATE) {
            InvalidateRect(GetClientRect(), 0);
        }
        return 0;
    case WM_CTLCOLOREDIT + kReflect:
    case WM_CTLCOLORSTATIC + kReflect: {
        auto dc = reinterpret_cast<HDC>(wparam);
        SetBkMode(dc, TRANSPARENT);
        tarn::SetTextColor(dc, m_textColor);
        // The brush is made once per colour and reused on later requests.
        if (!m_brush)
            m_brush = CreateSolidBrush(m_backColor);
        return reinterpret_cast<LRESULT>(m_brush);
    }
    default:
        break;
    }
    return MWindow::OnWindowMessage(msg, wparam, lparam);
}

void CEditWindow::OnDestroyMessage(HWND)
{
    if (m_owner)
        m_owner->UpdateControl(1);
    // Deleting here ends the object's life; nothing may use it after its window is destroyed.
    delete this;
}

} // namespace TarnUI
