/*
 * A number field with up and down buttons in a kButtonWidth column on the right, up in the top
 * half and down in the bottom half. Clicks on the child buttons arrive through OnMessage and step
 * the value by one, and typed digits build a new number. Both paths go through Change, which wraps
 * the value into m_min..m_max and sends message 28 when it changes. SetCurValue sets the value
 * directly, with no wrapping or message.
 */
#include "tarnui/controls/MSpinButton.h"

#include "TextLine.h"

#include "tarnui/controls/MButton.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <string>

namespace TarnUI {

using namespace tarn;

MSpinButton::MSpinButton(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, L"", visible, enabled)
{
    m_tabStop = 1;
    m_up = new MButton(this, kUpId, CRect(), L"\u25B2", 1, enabled);
    m_down = new MButton(this, kDownId, CRect(), L"\u25BC", 1, enabled);
    AddChild(1, m_up);
    AddChild(1, m_down);
    PlaceButtons();
}

void MSpinButton::PlaceButtons()
{
    const int mid = m_rect.top + m_rect.Height() / 2;
    const int left = m_rect.right - kButtonWidth;
    m_up->SetControlRect(CRect(left, m_rect.top, m_rect.right, mid));
    m_down->SetControlRect(CRect(left, mid, m_rect.right, m_rect.bottom));
}

void MSpinButton::SetControlRect(CRect rect)
{
    MPanel::SetControlRect(rect);
    PlaceButtons();
}

void MSpinButton::SetRange(int minimum, int maximum)
{
    m_min = minimum;
    // A maximum below the minimum becomes a one-value range; the current value is not re-wrapped
    // here.
    m_max = std::max(maximum, minimum);
}

void MSpinButton::SetCurValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    UpdateControl(1);
}

void MSpinButton::Change(long long value)
{
    const long long span = static_cast<long long>(m_max) - m_min + 1;
    // Wraps in both directions: for range 1..10, 11 becomes 1 and 0 becomes 10. Adding span before
    // the second modulo keeps negative remainders in range.
    value = m_min + ((value - m_min) % span + span) % span;
    if (value == m_value)
        return;
    m_value = static_cast<int>(value);
    UpdateControl(1);
    SendMessageW(28, 0, 0);
}

int MSpinButton::OnControlLButtonDown(unsigned, CPoint point)
{
    // The number part takes the focus so that digits can be typed into it.
    return m_enabled && m_rect.PtInRect(point) ? 1 : 0;
}

int MSpinButton::OnControlKeyDown(unsigned key, unsigned repeat, unsigned modifier)
{
    if (!m_enabled)
        return 0;
    int digit = -1;
    if (key >= '0' && key <= '9')
        digit = static_cast<int>(key - '0');
    else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        digit = static_cast<int>(key - VK_NUMPAD0);
    if (digit < 0 || modifier != 0)
        return MPanel::OnControlKeyDown(key, repeat, modifier);
    // Typed digits are appended: 12 then 3 gives 123. Once that is longer than m_digits, or when
    // the value is zero or below, the digit starts a new number, so with m_digits 2 the result is
    // 3.
    std::wstring text = std::to_wstring(std::max(m_value, 0)) + static_cast<wchar_t>(L'0' + digit);
    if (m_value <= 0 || static_cast<int>(text.size()) > m_digits)
        text = std::wstring(1, static_cast<wchar_t>(L'0' + digit));
    Change(std::stoll(text));
    return 1;
}

LRESULT MSpinButton::OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam)
{
    if (id == kUpId || id == kDownId) {
        // Only message 2 from a child button steps the value; other messages from them are
        // swallowed.
        if (msg == 2)
            Change(static_cast<long long>(m_value) + (id == kUpId ? 1 : -1));
        return 0;
    }
    return MPanel::OnMessage(id, msg, wparam, lparam);
}

void MSpinButton::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        gp::Graphics g(GetCacheDC());
        const std::wstring text = std::to_wstring(m_value);
        DrawTextLine(g, *this, text.c_str(), CRect(4, 0, m_rect.Width() - kButtonWidth, m_rect.Height()), m_textColor,
                     gp::StringAlignmentNear, m_renderingHint);
    }
    BlitCache(dc);
}

} // namespace TarnUI
