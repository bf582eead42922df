/*
 * Horizontal slider over m_min..m_max. PlaceThumb, called on every value or size change, keeps the
 * thumb rect m_thumb in step with m_value. Offset maps a value to a pixel offset and MoveThumbPos
 * maps a point back to a value, both over the width left after the thumb. m_thumbState is 0 when
 * idle, 1 when the pointer is over the thumb and 2 while dragging. A press starts a drag, moves
 * pick values and send message 8, and a release or wheel step sends message 2.
 */
#include "tarnui/controls/MSlider.h"

#include "TextLine.h"

#include "tarnui/core/PaintManager.h"

#include <algorithm>
#include <string>

namespace TarnUI {

using namespace tarn;

namespace {
constexpr int kCaptionHeight = 20;
} // namespace

MSlider::MSlider(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled)
{
    SetTextColor(gp::Color(0xFF050505));
    m_hAlign = 1;
    m_vAlign = 4;
    PlaceThumb();
}

int MSlider::SetImage(const wchar_t* file, int frames)
{
    return MControlFont::SetImage(file, frames);
}

int MSlider::SetThumbImage(const wchar_t* file)
{
    const ImgResInfo* info = m_manager ? m_manager->AddImgResInfo(file, 4) : nullptr;
    if (!info)
        return 0;
    m_thumbImage = info->image.get();
    // The thumb is drawn at the frame size from the manager's record, one frame per thumb state.
    m_thumbFrameWidth = info->frameWidth;
    m_thumbFrameHeight = info->height;
    m_thumbWidth = m_thumbFrameWidth;
    m_thumbHeight = m_thumbFrameHeight;
    PlaceThumb();
    RepaintIfVisible();
    return 1;
}

int MSlider::Offset(int value) const
{
    // With a 210-wide control, a 10-wide thumb and range 0..100, value 50 lands at 200 * 50 / 100
    // = 100. An empty range or no room gives 0.
    const int span = m_rect.Width() - m_thumbWidth;
    if (m_max <= m_min || span <= 0)
        return 0;
    const long long offset = static_cast<long long>(span) * (value - m_min) / (m_max - m_min);
    return static_cast<int>(std::clamp<long long>(offset, 0, span));
}

void MSlider::PlaceThumb()
{
    // A zero thumb size falls back to the frame size.
    if (m_thumbWidth == 0 || m_thumbHeight == 0) {
        m_thumbWidth = m_thumbFrameWidth;
        m_thumbHeight = m_thumbFrameHeight;
    }
    const int left = m_rect.left + Offset(m_value);
    m_thumb = CRect(left, m_rect.top, left + m_thumbWidth, m_rect.top + m_thumbHeight);
}

void MSlider::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    PlaceThumb();
}

int MSlider::SetProgress(int value)
{
    // Only the top is capped; negative or unchanged values return the current value without a
    // repaint.
    value = std::min(value, m_max);
    if (value < 0 || value == m_value)
        return m_value;
    m_value = value;
    PlaceThumb();
    UpdateControl(1);
    return m_value;
}

int MSlider::MoveThumbPos(CPoint point)
{
    const int span = m_rect.Width() - m_thumbWidth;
    if (m_max <= m_min || span <= 0)
        return 0;
    // Divides by the range plus one so the last pixels still reach m_max: with span 200 and range
    // 0..100, x at 199 past the left edge gives 199 * 101 / 200 = 100. Points off the track are
    // clamped.
    const long long picked = m_min + static_cast<long long>(point.x - m_rect.left) * (m_max - m_min + 1) / span;
    const int v = static_cast<int>(std::clamp<long long>(picked, m_min, m_max));
    if (v == m_value)
        return v;
    m_value = v;
    PlaceThumb();
    UpdateControl(1);
    SendMessageW(8, static_cast<WPARAM>(v), 0);
    return v;
}

int MSlider::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (m_thumbState == 2) {
        MoveThumbPos(point);
        return 1;
    }
    // A press that did not catch the thumb leaves the hover state alone until release.
    if (m_leftHeld)
        return 0;
    const int state = m_rect.PtInRect(point) && m_thumb.PtInRect(point) ? 1 : 0;
    // Repaints only when the hover state changes or the cache is stale.
    if (state == m_thumbState && m_cacheValid)
        return 0;
    m_thumbState = state;
    UpdateControl(1);
    return 1;
}

int MSlider::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    m_leftHeld = 1;
    if (m_thumb.PtInRect(point)) {
        m_thumbState = 2;
        MoveThumbPos(point);
    } else {
        MoveThumbPos(point);
        if (m_thumb.PtInRect(point))
            m_thumbState = 2;
    }
    UpdateControl(1);
    return 1;
}

int MSlider::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    m_leftHeld = 0;
    // A release always sends message 2, even when no value changed.
    m_thumbState = m_thumb.PtInRect(point) ? 1 : 0;
    UpdateControl(1);
    SendMessageW(2, 0, 0);
    return 1;
}

int MSlider::OnControlScroll(int, unsigned down, CPoint)
{
    if (!m_enabled)
        return 0;
    // Wheel direction 1 steps down by one and any other steps up; the result stays in range, and
    // only a real change is sent.
    const int v = std::clamp(m_value + (down == 1 ? -1 : 1), m_min, std::max(m_min, m_max));
    if (v != m_value) {
        SetProgress(v);
        SendMessageW(2, 0, 0);
    }
    return 1;
}

void MSlider::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc))
        Render(GetCacheDC());
    BlitCache(dc);
}

void MSlider::Render(HDC dc)
{
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    gp::Graphics g(dc);
    const bool range = m_min < m_max;
    const int offset = Offset(m_value);
    if (m_image) {
        const int pw = static_cast<int>(m_image->GetWidth());
        // The track picture holds two bands stacked: the lower half is the empty track drawn
        // across the control, and the upper half is the filled part, drawn up to 10 pixels past
        // the thumb offset.
        const int half = static_cast<int>(m_image->GetHeight()) / 2;
        g.DrawImage(m_image, gp::Rect{12, 15, w - 20, half}, 0, half, pw, half, gp::UnitPixel);
        if (m_thumbImage && range) {
            const int columns = std::min(offset + 10, pw);
            g.DrawImage(m_image, gp::Rect{10, 15, offset + 10, half}, 0, 0, columns, half, gp::UnitPixel);
        }
    }
    if (m_thumbImage && range) {
        // Frame 0 is idle; hover and drag both use frame 1.
        const int frame = m_thumbState != 0 ? 1 : 0;
        g.DrawImage(m_thumbImage, gp::Rect{offset, 0, m_thumbWidth, m_thumbHeight}, frame * m_thumbFrameWidth, 0,
                    m_thumbFrameWidth, m_thumbFrameHeight, gp::UnitPixel);
    }
    if (!m_showText)
        return;
    // The caption is the title followed by the value, in a 20-pixel strip at the bottom.
    CString caption = m_title;
    caption += std::to_wstring(m_value).c_str();
    DrawTextLine(g, *this, caption.GetString(), CRect(0, h - kCaptionHeight, w, h), m_textColor,
                 gp::StringAlignmentCenter, gp::TextRenderingHintClearTypeGridFit);
}

} // namespace TarnUI
