/*
 * Paints a single upgrade button state. The state's image frame fills the slot, the title is drawn
 * in its text box, and a set status adds a red round badge with "1" at the top-right corner.
 * SetUpgradeStatus redraws only when the value changes.
 */
#include "tarnui/controls/UpgradeButton.h"

#include "TextLine.h"

#include "tarnui/core/MRender.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {
// Border width passed to DrawImageFrame when a frame has to be fitted to a differently sized slot.
constexpr int kFrameBorder = 8;
constexpr gp::ARGB kBadgeRed = 0xFFFF0000;
constexpr float kBadgeText = 8.0F;
} // namespace

void UpgradeButton::SetUpgradeStatus(int status)
{
    if (status == m_status)
        return;
    m_status = status;
    UpdateControl(1);
}

void UpgradeButton::DrawState(gp::Graphics& g, int state, CRect slot)
{
    if (m_image) {
        // The state is clamped to the last frame, and a frame count below 1 counts as 1. For
        // example, state 3 with 2 frames uses frame 1.
        const CRect frame = FrameRect(std::min(state, std::max(m_frameCount, 1) - 1));
        // A frame of the button's own size needs no stretching.
        if (frame.Size() == slot.Size())
            g.DrawImage(m_image, gp::Rect{slot.left, slot.top, slot.Width(), slot.Height()}, frame.left, frame.top,
                        frame.Width(), frame.Height(), gp::UnitPixel);
        else
            MRender::DrawImageFrame(g, m_image, slot, frame.left, frame.top, frame.Width(), frame.Height(),
                                    kFrameBorder);
    }
    CRect box = slot;
    // m_textRect is relative to the slot; when it is empty, the title uses the whole slot.
    if (!m_textRect.IsRectEmpty())
        box = CRect(slot.left + m_textRect.left, slot.top + m_textRect.top, slot.left + m_textRect.right,
                    slot.top + m_textRect.bottom);
    // Disabled states draw the title in a fixed grey instead of the text colour.
    DrawTitle(g, state, box, state == Disabled ? gp::Color(0xFF808080) : m_textColor);
    if (!m_status)
        return;
    // The badge is a kBadge-sized square in the slot's top-right corner, filled as a circle.
    const CRect badge(slot.right - kBadge, slot.top, slot.right, slot.top + kBadge);
    gp::SolidBrush red{gp::Color(kBadgeRed)};
    g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
    g.FillEllipse(&red, static_cast<gp::REAL>(badge.left), static_cast<gp::REAL>(badge.top),
                  static_cast<gp::REAL>(kBadge), static_cast<gp::REAL>(kBadge));
    DrawTextLine(g, *this, L"1", badge, m_textColor, gp::StringAlignmentCenter, m_renderingHint, kBadgeText);
}

} // namespace TarnUI
