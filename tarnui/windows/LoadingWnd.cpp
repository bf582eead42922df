/*
 * Shows a looping animation in a non-activating layered popup. The source is either a GIF's own
 * frames or a horizontal strip of equal-width frames. A load call sets the image, the frame count
 * and, for strips, the interval. Restart rewinds to frame 0 and arms the frame timer, and OnTimer
 * advances m_frame. The Frame control created in InitUI draws the current frame centred at the
 * rect from FrameRect. CreateDlg centres the window over its owner, shows it without activation
 * and starts the animation.
 */
#include "tarnui/windows/LoadingWnd.h"

#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/WinUser.h"

namespace TarnUI {

using namespace tarn;

namespace {

constexpr DWORD kLoadingStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kLoadingExStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;

} // namespace

// The animation's current frame, drawn centred; its cache holds the frame as drawn.
class LoadingWnd::Frame : public MControl {
public:
    Frame(LoadingWnd* owner, CRect rect) : MControl(owner, 1, rect), m_owner(owner) { m_response = 0; }
    void DrawControl(HDC& dc, CRect) override
    {
        gp::Image* image = m_owner->m_image;
        // The cache is redrawn only when PrepareCache returns true and an image is loaded;
        // BlitCache then copies the cache either way.
        if (PrepareCache(dc) && image) {
            gp::Graphics g(GetCacheDC());
            const int w = m_rect.Width();
            const int h = m_rect.Height();
            if (m_owner->m_gif) {
                // For a GIF, the active frame is selected and the whole image is scaled into the
                // control.
                image->SelectActiveFrame(static_cast<UINT>(m_owner->m_frame));
                g.DrawImage(image, gp::Rect{0, 0, w, h}, 0, 0, static_cast<int>(image->GetWidth()),
                            static_cast<int>(image->GetHeight()), gp::UnitPixel);
            } else {
                // For a strip, each frame is the image width divided by the frame count. A
                // 480-wide strip of 8 frames gives 60 pixels, so frame 3 starts at x = 180.
                const int fw = static_cast<int>(image->GetWidth()) / m_owner->m_frames;
                g.DrawImage(image, gp::Rect{0, 0, w, h}, m_owner->m_frame * fw, 0, fw,
                            static_cast<int>(image->GetHeight()), gp::UnitPixel);
            }
        }
        BlitCache(dc);
    }

private:
    LoadingWnd* m_owner;
};

LoadingWnd::LoadingWnd()
{
    SetLayeredWindow(1);
}

int LoadingWnd::CreateDlg(HWND owner, CSize size)
{
    CRect at(0, 0, size.cx, size.cy);
    RECT ownerRect;
    // The window is centred over the owner. An owner spanning 100 to 500 with a width of 200 gives
    // left = 100 + (400 - 200) / 2 = 200. Without an owner it stays at (0,0).
    if (owner && tarn::GetWindowRect(owner, &ownerRect))
        at.OffsetRect(ownerRect.left + (ownerRect.right - ownerRect.left - size.cx) / 2,
                      ownerRect.top + (ownerRect.bottom - ownerRect.top - size.cy) / 2);
    if (!Create(owner, L"Loading Window", kLoadingStyle, kLoadingExStyle, at))
        return 0;
    ShowWindow(SW_SHOWNOACTIVATE);
    // Restart runs again now that m_hwnd exists. An image loaded before creation only had its
    // frame reset, with no timer.
    Restart();
    return 1;
}

void LoadingWnd::InitUI(CRect client)
{
    // The control starts at FrameRect, which is empty until an image is loaded; Restart resizes it
    // later.
    auto* view = new Frame(this, FrameRect(client));
    view->SetManager(&m_manager);
    m_manager.AddControl(1, view);
    m_view = view;
}

void LoadingWnd::UISize(CRect client)
{
    if (m_view)
        m_view->SetRect(FrameRect(client));
}

// The animation at its natural frame size in the middle of the window.
CRect LoadingWnd::FrameRect(CRect client) const
{
    // An empty rect is returned when nothing is loaded, which keeps the division by m_frames away
    // from zero.
    if (!m_image || m_frames <= 0)
        return CRect();
    const int w = m_gif ? static_cast<int>(m_image->GetWidth()) : static_cast<int>(m_image->GetWidth()) / m_frames;
    const int h = static_cast<int>(m_image->GetHeight());
    const int x = client.left + (client.Width() - w) / 2;
    const int y = client.top + (client.Height() - h) / 2;
    return CRect(x, y, x + w, y + h);
}

int LoadingWnd::LoadAnimateImage(const wchar_t* file, int frames, unsigned interval)
{
    if (frames <= 0)
        return 0;
    ImgResInfo* info = m_manager.AddImgResInfo(file, frames);
    // Each frame must be at least one pixel wide, so the strip must be at least as wide as the
    // frame count.
    if (!info || static_cast<int>(info->image->GetWidth()) < frames)
        return 0;
    m_image = info->image.get();
    m_gif = false;
    m_frames = frames;
    // An interval of 0 selects kDefaultInterval.
    m_interval = interval ? interval : kDefaultInterval;
    Restart();
    return 1;
}

int LoadingWnd::LoadGifImage(const wchar_t* file)
{
    ImgResInfo* info = m_manager.AddImgResInfo(file, 1);
    if (!info || info->image->GetFrameCount() == 0)
        return 0;
    m_image = info->image.get();
    m_gif = true;
    m_frames = static_cast<int>(m_image->GetFrameCount());
    Restart();
    return 1;
}

unsigned LoadingWnd::DelayOf(int frame) const
{
    if (!m_gif)
        return m_interval;
    const UINT delay = m_image->GetFrameDelay(static_cast<UINT>(frame));
    // A frame delay of 0 would make the animation spin, so it falls back to kDefaultInterval.
    return delay ? delay : kDefaultInterval;
}

// From the first frame, the timer set for its delay; one frame needs no timer.
void LoadingWnd::Restart()
{
    m_frame = 0;
    if (!m_hwnd)
        return;
    // The old timer is killed first so a reload does not keep ticking at the previous delay.
    KillTimer(kFrameTimer);
    if (m_view) {
        m_view->SetRect(FrameRect(GetClientRect()));
        m_view->UpdateControl(1);
    }
    // A single frame never changes, so no timer is set.
    if (m_frames > 1)
        SetTimer(kFrameTimer, DelayOf(0), nullptr);
}

void LoadingWnd::OnTimer(unsigned id)
{
    if (id != kFrameTimer || m_frames <= 1)
        return;
    // The frame index wraps: with 8 frames, frame 7 is followed by 0.
    m_frame = (m_frame + 1) % m_frames;
    if (m_view)
        m_view->UpdateControl(1);
    // GIF frames keep their own pace.
    if (m_gif)
        SetTimer(kFrameTimer, DelayOf(m_frame), nullptr);
}

LRESULT LoadingWnd::OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return MDialog::OnWindowMessage(msg, wparam, lparam);
}

} // namespace TarnUI
