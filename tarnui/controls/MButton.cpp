/*
 * Implements a push button with Normal, Hover, Pressed and Disabled states driven by the mouse
 * handlers. A press sends message 1, and message 2 follows only when that press is released inside
 * the button. DrawControl renders every state side by side into a strip cache whenever
 * PrepareStrip asks for a rebuild, then copies out the slot for the current state. DrawState and
 * DrawTitle draw one slot, and the text comes from ShownTitle.
 */
#include "tarnui/controls/MButton.h"

#include "TextLine.h"

#include "tarnui/core/PaintManager.h"
#include "tarnui/core/MRender.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {
constexpr gp::ARGB kDisabledText = 0xFF808080;
}

MButton::MButton(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible, int enabled)
    : MControlFont(parent, id, rect, text, visible, enabled)
{
    m_state = enabled ? Normal : Disabled;
}

int MButton::SetIconImage(const wchar_t* file, int frames)
{
    if (!m_manager)
        return 0;
    const ImgResInfo* info = m_manager->AddImgResInfo(file, frames);
    if (!info)
        return 0;
    // m_icon borrows the image held by the manager's resource entry.
    m_icon = info->image.get();
    m_iconWidth = info->frameWidth;
    m_iconHeight = info->height;
    m_iconFrames = std::max(info->frameCount, 1);
    RepaintIfVisible();
    return 1;
}

void MButton::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    UpdateControl(0);
}

void MButton::SetControlEnabled(int enabled)
{
    MControlFont::SetControlEnabled(enabled);
    SetState(enabled ? Normal : Disabled);
}

int MButton::OnControlMouseMove(unsigned, CPoint point)
{
    // While pressed, moves are ignored so the pressed look lasts until release.
    if (!m_enabled || m_state == Pressed)
        return 0;
    const bool inside = m_rect.PtInRect(point) != 0;
    SetCursor(LoadCursorW(nullptr, inside ? IDC_HAND : IDC_ARROW));
    SetState(inside ? Hover : Normal);
    return inside ? 1 : 0;
}

int MButton::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    SetState(Pressed);
    SendMessageW(1, 0, 0);
    return 1;
}

int MButton::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    // The click message needs the press to have started on this button; a release outside drops
    // back to Normal without it.
    const bool wasPressed = m_state == Pressed;
    if (!m_rect.PtInRect(point)) {
        SetState(Normal);
        return 0;
    }
    SetState(Hover);
    if (wasPressed)
        SendMessageW(2, 0, 0);
    return 1;
}

void MButton::DrawControl(HDC& dc, CRect)
{
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    const int n = StateCount();
    if (w <= 0 || h <= 0)
        return;
    if (PrepareStrip(dc, n)) {
        gp::Graphics g(m_cache.DC());
        for (int i = 0; i < n; ++i)
            DrawState(g, i, CRect(i * w, 0, (i + 1) * w, h));
    }
    // With 4 states and w = 80, state 2 is copied from x 160 to 240 of the strip; out-of-range
    // states are clamped.
    BlitStrip(dc, std::clamp(m_state, 0, n - 1));
}

void MButton::DrawState(gp::Graphics& g, int state, CRect slot)
{
    if (m_image) {
        // States past the last picture frame reuse it, so a 3-frame picture draws state 3 with
        // frame 2.
        const CRect frame = FrameRect(std::min(state, std::max(m_frameCount, 1) - 1));
        MRender::DrawImageFrame(g, m_image, slot, frame.left, frame.top, frame.Width(), frame.Height(), m_frameSize);
    }
    CRect box = slot;
    // A non-empty m_textRect is relative to the control and is shifted into the slot.
    if (!m_textRect.IsRectEmpty())
        box = CRect(slot.left + m_textRect.left, slot.top + m_textRect.top, slot.left + m_textRect.right,
                    slot.top + m_textRect.bottom);
    DrawTitle(g, state, box, state == Disabled ? gp::Color(kDisabledText) : m_textColor);
}

void MButton::DrawTitle(gp::Graphics& g, int state, CRect box, gp::Color colour)
{
    // Pressed text moves one pixel right and down.
    if (state == Pressed)
        box.OffsetRect(1, 1);
    const CString text = ShownTitle();
    DrawTextLine(g, *this, text.GetString(), box, colour, gp::StringAlignmentCenter, m_renderingHint);
}

} // namespace TarnUI
