/*
 * Implements a text box that draws itself from a cached four-slot strip and, for typing, shows a
 * native edit window (CEditWnd) over its text rectangle. m_title holds the committed text:
 * ShowEdit loads it into the window, OnEditChanged copies typing back while editing, and HideEdit
 * stores the final text and hides the window. Mouse, focus and enable handlers move m_state
 * between Normal, Hover, Editing and Disabled and open or close the editor; an optional right-hand
 * icon has three looks and sends messages 9 and 31. Other notifications are 1 and 2 for press and
 * release, 26 for a text change, 30 when the editor shows and 29 when it hides.
 */
#include "tarnui/controls/MEdit.h"

#include "tarnui/controls/CEditWnd.h"
#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/EditControl.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <cwchar>

namespace TarnUI {

using namespace tarn;

namespace {
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);
constexpr int kStates = 4;
// Gap in pixels between the icon and the control's right edge.
constexpr int kIconGap = 9;

COLORREF ToColorRef(gp::Color c)
{
    return RGB(c.GetR(), c.GetG(), c.GetB());
}
} // namespace

MEdit::MEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* tip, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled), m_tip(tip ? tip : L"")
{
    m_fontName = L"Arail";
    m_fontSize = 14;
    SetTextColor(gp::Color(0xFFFFFFFF));
    m_tabStop = 1;
    m_state = enabled ? Normal : Disabled;
}

MEdit::~MEdit()
{
    // m_editWnd is cleared before the window is detached and destroyed, so code that checks it
    // during destruction sees no window.
    if (m_editWnd) {
        CEditWnd* window = m_editWnd;
        m_editWnd = nullptr;
        window->Detach();
        window->DestroyWindow();
    }
    // The font was created by GetDefaultFont or SetEditFont and belongs to this control.
    if (m_editFont)
        DeleteObject(m_editFont);
}

CString MEdit::GetEditText()
{
    // While the editor is visible its live text wins over the committed m_title.
    if (m_editWnd && m_editWnd->IsWindowVisible()) {
        CString text;
        m_editWnd->GetWindowTextW(text);
        return text;
    }
    return m_title;
}

void MEdit::SetEditText(const wchar_t* text)
{
    // Stores without repainting or touching the edit window; null counts as empty.
    if (m_title != (text ? text : L""))
        m_title = text ? text : L"";
}

CString MEdit::GetControlTitle()
{
    // Reading the title closes the editor first, committing any typed text.
    HideEdit();
    return m_title;
}

void MEdit::SetControlTitle(const wchar_t* title)
{
    const CString text = title ? title : L"";
    if (text == m_title)
        return;
    m_title = text;
    // An existing edit window is kept in step, so hiding it later does not overwrite the new title
    // with old text.
    if (m_editWnd)
        m_editWnd->SetWindowTextW(m_title.GetString());
    UpdateControl(1);
}

COLORREF MEdit::GetEditTextColor() const
{
    return ToColorRef(m_textColor);
}

void MEdit::SetTextRect(CRect rect)
{
    m_textRect = rect;
    // A pinned rect is never replaced by CalcTextRect.
    m_textRectSet = 1;
}

int MEdit::SetIconImage(const wchar_t* file, int frames)
{
    // A null or empty name, or a failed load, also clears the previous icon.
    m_icon = file && *file ? MRender::LoadImageFromFile(Manager::GetSkinFolder() + file) : nullptr;
    if (!m_icon)
        return 0;
    m_iconFrames = std::max(frames, 1);
    m_iconWidth = static_cast<int>(m_icon->GetWidth()) / m_iconFrames;
    m_iconHeight = static_cast<int>(m_icon->GetHeight());
    // The icon ends kIconGap pixels inside the right edge, centred vertically: a 60 by 20 picture
    // of 3 frames on a control spanning x 200..400 and y 10..42 gets 371..391 by 16..36.
    const int right = m_rect.right - kIconGap;
    const int top = m_rect.top + (m_rect.Height() - m_iconHeight) / 2;
    m_iconRect = CRect(right - m_iconWidth, top, right, top + m_iconHeight);
    CalcTextRect(1);
    UpdateControl(1);
    return 1;
}

void MEdit::CalcTextRect(int recompute)
{
    // Leaves a pinned rect alone, and with recompute 0 also keeps any rect already set.
    if (m_textRectSet || (!recompute && !m_textRect.IsRectEmpty()))
        return;
    const CRect r = m_rect;
    if (m_multiLine) {
        m_textRect = CRect(r.left + 6, r.top + 5, r.right - 6, r.bottom - 5);
    } else {
        // Single-line height follows the font size, with 10 mapped to 14 and 12 to 18; m_fontSize
        // 14 in a 32-pixel control gives top r.top + 9 and height 14.
        const int h = m_fontSize == 10 ? 14 : m_fontSize == 12 ? 18 : m_fontSize;
        const int top = r.top + (r.Height() - h) / 2;
        m_textRect = CRect(r.left + 8, top, r.right - 8, top + h);
    }
    // The icon reserves its width plus 6 pixels on the right.
    if (m_icon)
        m_textRect.right -= m_iconWidth + 6;
}

CRect MEdit::EditRect() const
{
    // The computed text rect is used when present; the rest is a fallback built from the control
    // rect.
    if (!m_textRect.IsRectEmpty())
        return m_textRect;
    CRect r(m_rect.left + 6, m_rect.top, m_rect.right - 6, m_rect.bottom);
    if (m_multiLine) {
        r.top += 6;
        r.bottom -= 6;
    } else {
        const int h = m_fontSize + 2;
        r.top = m_rect.top + (m_rect.Height() - h) / 2;
        r.bottom = r.top + h;
    }
    return r;
}

DWORD MEdit::EditStyle() const
{
    DWORD style = m_multiLine ? (ES_MULTILINE | ES_AUTOVSCROLL) : ES_AUTOHSCROLL;
    // m_hAlign 1 centres, 2 right-aligns, and anything else stays left.
    if (m_hAlign == 1)
        style |= ES_CENTER;
    else if (m_hAlign == 2)
        style |= ES_RIGHT;
    if (m_password)
        style |= ES_PASSWORD;
    if (m_numbersOnly)
        style |= ES_NUMBER;
    return style;
}

HFONT MEdit::GetDefaultFont()
{
    if (m_editFont)
        return m_editFont;
    // Built once from the stock GUI font's LOGFONT and cached; the face is zero-filled and then
    // copied with at most LF_FACESIZE - 1 characters, so it stays terminated.
    LOGFONTW lf;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    std::wmemset(lf.lfFaceName, 0, LF_FACESIZE);
    std::wcsncpy(lf.lfFaceName, m_fontName.GetString(), LF_FACESIZE - 1);
    // A negative height asks GDI for a character height of m_fontSize pixels.
    lf.lfHeight = -m_fontSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    // m_fontStyle bits: 1 bold, 2 italic, 4 underline.
    lf.lfWeight = (m_fontStyle & 1) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (m_fontStyle & 2) ? 1 : 0;
    lf.lfUnderline = (m_fontStyle & 4) ? 1 : 0;
    m_editFont = CreateFontIndirectW(&lf);
    return m_editFont;
}

void MEdit::SetEditFont()
{
    if (m_editWnd)
        m_editWnd->SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultFont()), 1);
}

void MEdit::SetEditFont(const wchar_t* face, int size, int bold, int underline, int italic)
{
    LOGFONTW lf;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    std::wmemset(lf.lfFaceName, 0, LF_FACESIZE);
    std::wcsncpy(lf.lfFaceName, face ? face : m_fontName.GetString(), LF_FACESIZE - 1);
    lf.lfHeight = -size;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfItalic = italic ? 1 : 0;
    HFONT font = CreateFontIndirectW(&lf);
    // On failure the current font stays in use; otherwise the new one replaces and frees the old
    // one before being applied.
    if (!font)
        return;
    if (m_editFont)
        DeleteObject(m_editFont);
    m_editFont = font;
    SetEditFont();
}

int MEdit::IsEditFocused() const
{
    // True only when the editor exists, is visible and holds the keyboard focus.
    return m_editWnd && m_editWnd->IsWindowVisible() && GetFocus() == m_editWnd->GetSafeHwnd() ? 1 : 0;
}

void MEdit::ShowEdit()
{
    // Read-only, disabled or unmanaged boxes never open the editor.
    if (m_readOnly || !m_enabled || !m_manager)
        return;
    // The focus and the press both ask for the window; the second finds it up already.
    if (m_editFocused && m_editWnd && m_editWnd->IsWindowVisible())
        return;
    // Fills in the text rect if it is still empty, without overriding an existing one.
    CalcTextRect(0);
    if (m_editWnd && m_editWnd->GetSafeHwnd()) {
        CRect r = EditRect();
        // On a layered manager window the rect is shifted by that window's screen position.
        if (m_manager->IsLayered()) {
            const CRect window = m_manager->GetWindowRect();
            r.OffsetRect(window.left, window.top);
        }
        m_editWnd->MoveWindow(r.left, r.top, r.Width(), r.Height());
    } else {
        m_editWnd = CEditWnd::CreateOver(this);
        if (!m_editWnd)
            return;
    }
    m_editWnd->SetWindowTextW(m_title.GetString());
    m_editWnd->ShowWindow(SW_SHOW);
    // Selecting from end to end puts the caret after the last character with nothing selected.
    const auto end = static_cast<WPARAM>(m_title.GetLength());
    m_editWnd->SendMessageW(EM_SETSEL, end, static_cast<LPARAM>(end));
    m_editWnd->SetFocus();
    m_editWnd->SetEditing(1);
    m_editFocused = 1;
    SendMessageW(30, 0, 0);
}

void MEdit::HideEdit()
{
    // The flag drops even when no editor is showing, so the next ShowEdit is not skipped.
    m_editFocused = 0;
    if (!m_editWnd || !m_editWnd->IsWindowVisible())
        return;
    CString text;
    m_editWnd->GetWindowTextW(text);
    m_editWnd->SetEditing(0);
    // Only a real change in the text starts a repaint.
    if (text != m_title) {
        m_title = text;
        UpdateControl(1);
    }
    m_editWnd->ShowWindow(SW_HIDE);
    SendMessageW(29, 0, 0);
}

void MEdit::OnEditChanged()
{
    // Text changes while the editor is not in editing mode, such as the text ShowEdit loads before
    // SetEditing(1), are ignored.
    if (!m_editWnd || !m_editWnd->IsEditing())
        return;
    CString text;
    m_editWnd->GetWindowTextW(text);
    if (text == m_title)
        return;
    // Stores through SetEditText, which does not repaint, then sends 26 and repaints.
    SetEditText(text.GetString());
    SendMessageW(26, 0, 0);
    UpdateControl(1);
}

void MEdit::OnEditDestroyed()
{
    // Called once the edit window is gone; the next ShowEdit creates a new one.
    m_editWnd = nullptr;
    UpdateControl(1);
}

void MEdit::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    if (m_icon) {
        const int right = m_rect.right - kIconGap;
        const int top = m_rect.top + (m_rect.Height() - m_iconHeight) / 2;
        m_iconRect = CRect(right - m_iconWidth, top, right, top + m_iconHeight);
    }
    CalcTextRect(1);
}

void MEdit::SetControlEnabled(int enabled)
{
    MControlFont::SetControlEnabled(enabled);
    m_state = enabled ? Normal : Disabled;
    // Disabling commits and hides any open editor.
    if (!enabled)
        HideEdit();
    UpdateControl(0);
}

int MEdit::SetControlFocus(int focus)
{
    MControlFont::SetControlFocus(focus);
    m_focused = focus ? 1 : 0;
    // Focus is still recorded for a disabled box, but its state and editor stay as they are.
    if (!m_enabled)
        return 0;
    const int before = m_state;
    if (focus) {
        m_state = Editing;
        ShowEdit();
    } else {
        if (m_state != Disabled)
            m_state = Normal;
        HideEdit();
    }
    // Returns 1 only when the visual state changed.
    if (m_state == before)
        return 0;
    UpdateControl(0);
    return 1;
}

int MEdit::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_enabled || m_state == Editing)
        return 0;
    const int state = m_rect.PtInRect(point) ? Hover : Normal;
    // Icon look 1 is hover; both looks are compared so a move repaints only on a change.
    const int icon = m_icon && m_iconRect.PtInRect(point) ? 1 : 0;
    if (state == m_state && icon == m_iconState)
        return 0;
    m_state = state;
    m_iconState = icon;
    UpdateControl(0);
    return 1;
}

int MEdit::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    // A press on the icon shows icon look 2 and closes the editor instead of opening it.
    if (m_icon && m_iconRect.PtInRect(point)) {
        m_iconState = 2;
        HideEdit();
        UpdateControl(0);
        SendMessageW(9, 0, 0);
        return 1;
    }
    m_state = Editing;
    ShowEdit();
    UpdateControl(0);
    SendMessageW(1, 0, 0);
    return 1;
}

int MEdit::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (!m_rect.PtInRect(point)) {
        // Releasing outside resets the hover and icon looks but keeps an active edit; the return
        // tells whether anything changed.
        const bool changed = m_state != Normal || m_iconState != 0;
        if (m_state != Editing)
            m_state = Normal;
        m_iconState = 0;
        if (changed)
            UpdateControl(0);
        return changed ? 1 : 0;
    }
    if (m_icon && m_iconRect.PtInRect(point)) {
        // Releasing on the icon returns it to its hover look and sends 31.
        m_iconState = 1;
        HideEdit();
        UpdateControl(0);
        SendMessageW(31, 0, 0);
        return 1;
    }
    m_iconState = 0;
    // While the edit window is up the box stays in its editing look.
    const bool wasEditing = m_state == Editing;
    if (!IsEditFocused())
        m_state = Hover;
    UpdateControl(0);
    // Message 2 goes out only when the box was in Editing at release, which a press inside off the
    // icon always sets.
    if (wasEditing)
        SendMessageW(2, 0, 0);
    return 1;
}

int MEdit::OnControlKeyDown(unsigned key, unsigned repeat, unsigned modifier)
{
    if (!m_enabled)
        return 0;
    // Space while the editor has focus is reported as a press and release pair, messages 1 then 2.
    if (m_editFocused && key == VK_SPACE && modifier == 0) {
        SendMessageW(1, 0, 0);
        SendMessageW(2, 0, 0);
        return 1;
    }
    return MControlFont::OnControlKeyDown(key, repeat, modifier);
}

void MEdit::Render(HDC dc, int state, CRect slot)
{
    if (m_image) {
        gp::Graphics g(dc);
        const CRect frame = FrameRect(std::min(state, std::max(m_frameCount, 1) - 1));
        MRender::DrawImageFrame(g, m_image, slot, frame.left, frame.top, frame.Width(), frame.Height(), m_border);
    }
    const bool empty = m_title.IsEmpty();
    if (empty && m_tip.IsEmpty())
        return;
    CString text = m_title;
    // Passwords are masked with one m_passwordChar per character.
    if (!empty && m_password)
        text = CString(std::wstring(static_cast<size_t>(m_title.GetLength()), m_passwordChar).c_str());
    // Empty text shows the tip, and both the tip and disabled text are grey.
    COLORREF colour = empty || state == Disabled ? kGrey : ToColorRef(m_textColor);
    unsigned format = DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;
    // Centred alignment overrides multi-line wrapping.
    if (m_hAlign == 1)
        format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;
    else if (m_multiLine)
        format = DT_EDITCONTROL | DT_WORDBREAK | DT_VCENTER;
    CRect box = m_textRect;
    // m_textRect is in control coordinates and is moved into the slot: with m_rect.left 100, text
    // left 108 and slot left 80, the text starts at 88.
    box.OffsetRect(slot.left - m_rect.left, slot.top - m_rect.top);
    MRender::DrawTextW(dc, box, empty ? m_tip.GetString() : text.GetString(), colour, GetDefaultFont(), format);
}

void MEdit::DrawControl(HDC& dc, CRect)
{
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (w <= 0 || h <= 0)
        return;
    CalcTextRect(1);
    MemoryCanvas* window = m_manager ? m_manager->OffscreenOf(dc) : nullptr;
    // The strip is rebuilt when marked invalid, missing, or sized differently from four slots of
    // the control.
    if (!m_cacheValid || !m_cache.DC() || m_cache.Size() != CSize(w * kStates, h)) {
        UpdateMemDC(dc, w * kStates, h);
        for (int i = 0; i < kStates; ++i) {
            // Each slot starts with the pixels behind the control, from the manager's offscreen
            // canvas when it has one and otherwise from dc, so each state is drawn over the real
            // background.
            if (!window || !m_cache.CopyFrom(*window, i * w, 0, w, h, m_rect.left, m_rect.top))
                ::tarn::BitBlt(m_cache.DC(), i * w, 0, w, h, dc, m_rect.left, m_rect.top, SRCCOPY);
            Render(m_cache.DC(), i, CRect(i * w, 0, (i + 1) * w, h));
        }
    }
    // With w = 120 and state 2 the slot starts at x 240.
    const int slot = std::clamp(m_state, 0, kStates - 1) * w;
    if (!window || !window->CopyFrom(m_cache, m_rect.left, m_rect.top, w, h, slot, 0))
        ::tarn::BitBlt(dc, m_rect.left, m_rect.top, w, h, m_cache.DC(), slot, 0, SRCCOPY);
    // The icon is drawn after the blit on every paint, so a change of icon look never needs a
    // strip rebuild.
    if (m_icon) {
        gp::Graphics g(dc);
        const int frame = std::clamp(m_iconState, 0, m_iconFrames - 1);
        g.DrawImage(m_icon.get(), gp::Rect{m_iconRect.left, m_iconRect.top, m_iconWidth, m_iconHeight},
                    frame * m_iconWidth, 0, m_iconWidth, m_iconHeight, gp::UnitPixel);
    }
}

} // namespace TarnUI
