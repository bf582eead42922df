/*
 * Shows an animated image and steps through its frames on the control timer, moving one frame
 * every kTicksPerFrame ticks. SetImage counts the frames and rewinds to the first one. SetRunState
 * starts or stops the run, and mouse moves do the same when m_mouseActive is set. DrawControl
 * paints the current frame into the cache and blits it.
 */
#include "tarnui/controls/CGifPicture.h"

#include "tarnui/core/PaintManager.h"

namespace TarnUI {

using namespace tarn;

namespace {
// The number of timer calls each frame stays on screen: at 5, the frame advances on every fifth
// call to OnControlTimer.
constexpr int kTicksPerFrame = 5;
}

CGifPicture::CGifPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled)
{
    m_timerEnabled = 1;
}

int CGifPicture::SetImage(const wchar_t* file, int)
{
    const int loaded = MControlFont::SetImage(file, 4);
    m_frames = m_image ? static_cast<int>(m_image->GetFrameCount()) : 0;
    // An image that reports no frame dimensions is dropped, so the control acts as if nothing
    // loaded and SetImage returns 0.
    if (m_image && m_image->GetFrameDimensionsCount() == 0) {
        m_image = nullptr;
        m_frames = 0;
    }
    m_frame = 0;
    UpdateControl(1);
    return loaded && m_image ? 1 : 0;
}

int CGifPicture::SetRunState(int run, int frame)
{
    if (!m_image || m_frames <= 1)
        return 0;
    // A frame outside the range falls back to 0; asking for frame 7 of 5 starts at frame 0.
    m_frame = frame >= 0 && frame < m_frames ? frame : 0;
    m_running = run ? 1 : 0;
    m_ticks = 0;
    UpdateControl(1);
    return 1;
}

int CGifPicture::OnControlTimer()
{
    if (!m_running || !m_visible || m_frames <= 1)
        return 0;
    if (++m_ticks < kTicksPerFrame)
        return 0;
    m_ticks = 0;
    // Wraps around: with 3 frames the order is 0, 1, 2, 0.
    m_frame = (m_frame + 1) % m_frames;
    UpdateControl(1);
    return 1;
}

int CGifPicture::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_mouseActive)
        return 0;
    const int inside = m_rect.PtInRect(point) ? 1 : 0;
    // Only crossing the edge changes the run; further moves inside or outside return 0 without
    // touching it.
    if (inside == m_inside)
        return 0;
    m_inside = inside;
    // Entering plays from the first frame; leaving stops the run and rewinds to frame 0.
    SetRunState(inside, 0);
    return 1;
}

void CGifPicture::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc) && m_image) {
        // The frame is selected first because DrawImage paints the image's active frame.
        m_image->SelectActiveFrame(static_cast<UINT>(m_frame));
        gp::Graphics g(GetCacheDC());
        g.DrawImage(m_image, gp::Rect{0, 0, m_rect.Width(), m_rect.Height()}, 0, 0,
                    static_cast<int>(m_image->GetWidth()), static_cast<int>(m_image->GetHeight()), gp::UnitPixel);
    }
    BlitCache(dc);
}

} // namespace TarnUI
