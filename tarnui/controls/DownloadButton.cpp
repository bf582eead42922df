/*
 * Makes a button show download progress as a percentage in place of its title, and draws its icon
 * over each state slot.
 */
#include "tarnui/controls/DownloadButton.h"

#include <string>

namespace TarnUI {

void DownloadButton::SetDownloadProcess(int percent)
{
    // Only 0 to 99 show as a percentage; 100 or any negative value maps to -1, which brings the
    // title back, and an unchanged value skips the repaint.
    const int value = percent >= 0 && percent < 100 ? percent : -1;
    if (value == m_percent)
        return;
    m_percent = value;
    UpdateControl(1);
}

CString DownloadButton::ShownTitle() const
{
    if (m_percent < 0)
        return m_title;
    return CString((std::to_wstring(m_percent) + L"%").c_str());
}

void DownloadButton::DrawState(tarn::gp::Graphics& g, int state, CRect slot)
{
    MButton::DrawState(g, state, slot);
    if (!m_icon)
        return;
    // The icon's first frame sits 4 pixels from the slot's left edge, centred vertically.
    const int y = slot.top + (slot.Height() - m_iconHeight) / 2;
    g.DrawImage(m_icon, tarn::gp::Rect{slot.left + 4, y, m_iconWidth, m_iconHeight}, 0, 0, m_iconWidth,
                m_iconHeight, tarn::gp::UnitPixel);
}

} // namespace TarnUI
