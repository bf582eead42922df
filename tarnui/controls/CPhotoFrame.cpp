/*
 * Draws a photo inside a skinned frame image whose slices follow the mouse: state 0 outside, 1
 * inside and 2 while the left button is held. SetPhotoFrame loads a strip of slices from the skin
 * folder. DrawControl stretches the slice for the current state over the control, keeping m_border
 * as an edge. It then renders the photo into the rect inside that border.
 */
#include "tarnui/controls/CPhotoFrame.h"

#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

int CPhotoFrame::SetPhotoFrame(const wchar_t* file, int frames, int border)
{
    // A null or empty name clears the frame image, and the call then returns 0.
    m_frame = file && *file ? MRender::LoadImageFromFile(Manager::GetSkinFolder() + file) : nullptr;
    // A count under 1 counts as 1 and a negative border counts as 0, which keeps the division and
    // the inset in DrawControl valid.
    m_frames = std::max(frames, 1);
    m_border = std::max(border, 0);
    UpdateControl(1);
    return m_frame ? 1 : 0;
}

void CPhotoFrame::SetState(int state)
{
    // If the state is unchanged, no repaint happens.
    if (state == m_state)
        return;
    m_state = state;
    UpdateControl(1);
}

int CPhotoFrame::OnControlMouseMove(unsigned, CPoint point)
{
    // While pressed (state 2), moves leave the state alone until the button is released.
    if (!m_enabled || m_state == 2)
        return 0;
    const bool inside = m_rect.PtInRect(point) != 0;
    SetState(inside ? 1 : 0);
    return inside ? 1 : 0;
}

int CPhotoFrame::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    SetState(2);
    SendMessageW(1, 0, 0);
    return 1;
}

int CPhotoFrame::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    const bool inside = m_rect.PtInRect(point) != 0;
    SetState(inside ? 1 : 0);
    return inside ? 1 : 0;
}

void CPhotoFrame::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        if (m_frame) {
            gp::Graphics g(GetCacheDC());
            // The strip is split into equal slices: a 300-pixel strip of 3 frames gives 100-pixel
            // slices, and state 2 reads from x 200.
            const int fw = static_cast<int>(m_frame->GetWidth()) / m_frames;
            // A state past the last slice uses the last one.
            const int frame = std::min(m_state, m_frames - 1);
            MRender::DrawImageFrame(g, m_frame.get(), CRect(0, 0, w, h), frame * fw, 0, fw,
                                    static_cast<int>(m_frame->GetHeight()), m_border);
        }
        // The photo sits inside the frame's border.
        Render(GetCacheDC(), CRect(m_border, m_border, w - m_border, h - m_border));
    }
    BlitCache(dc);
}

} // namespace TarnUI
