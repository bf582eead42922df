/*
 * A colour-wheel picker. The wheel image is stretched over the control, and a small ring marker
 * shows the picked point. Pressing or dragging within kReach of the centre moves the marker. The
 * colour is then read from a cached off-screen copy of the wheel and sent as message 27. m_state
 * is 1 while over the marker and 2 while it is grabbed, and m_leftHeld stops hover updates during
 * a press. The cached wheel is dropped whenever the rect or the image changes.
 */
#include "tarnui/controls/CirclePalette.h"

#include "tarnui/platform/gdiplus/Bitmap.h"

#include <cmath>
#include <cstdlib>

namespace TarnUI {

using namespace tarn;

CirclePalette::CirclePalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled)
{
    PlaceMarker();
}

CirclePalette::~CirclePalette() = default;

void CirclePalette::PlaceMarker()
{
    // The starting marker is a 10-pixel square at offset (100, 30) from the control's top-left;
    // the cached wheel is dropped as well.
    m_marker = CRect(m_rect.left + 100, m_rect.top + 30, m_rect.left + 110, m_rect.top + 40);
    m_wheel.reset();
}

void CirclePalette::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    PlaceMarker();
    UpdateControl(1);
}

int CirclePalette::SetImage(const wchar_t* file, int frames)
{
    m_wheel.reset();
    // The cache is dropped even when there is no manager and nothing loads.
    return m_manager ? MControlFont::SetImage(file, frames) : 0;
}

int CirclePalette::SetImage(unsigned resourceId, CString resourceType, int frames)
{
    m_wheel.reset();
    return m_manager ? MControlFont::SetImage(resourceId, resourceType, frames) : 0;
}

int CirclePalette::GetDistanse(CPoint point) const
{
    const CPoint centre = m_rect.CenterPoint();
    // The distance in pixels, truncated: an offset of (3, 4) gives 5.
    return static_cast<int>(std::hypot(static_cast<double>(point.x - centre.x), static_cast<double>(point.y - centre.y)));
}

const gp::Bitmap* CirclePalette::Wheel()
{
    if (!m_image || m_rect.IsRectEmpty())
        return nullptr;
    // The cache is built on first use at the control's size, so pixel offsets inside the rect
    // match those on screen.
    if (!m_wheel) {
        m_wheel = std::make_unique<gp::Bitmap>(m_rect.Width(), m_rect.Height());
        gp::Graphics g(m_wheel.get());
        const CRect frame = FrameRect(0);
        g.DrawImage(m_image, gp::Rect{0, 0, m_rect.Width(), m_rect.Height()}, frame.left, frame.top, frame.Width(),
                    frame.Height(), gp::UnitPixel);
    }
    return m_wheel.get();
}

int CirclePalette::MoveThumbPos(CPoint point)
{
    // Points farther than kReach from the centre are ignored, so the marker stays within that
    // radius.
    if (GetDistanse(point) > kReach)
        return 0;
    m_last = point;
    const CRect marker(point.x - 5, point.y - 5, point.x + 5, point.y + 5);
    // The same point again gives no repaint and no message.
    if (marker == m_marker)
        return 0;
    m_marker = marker;
    // The wheel's own colour under the point, not whatever the screen shows there.
    gp::Color colour;
    if (const gp::Bitmap* wheel = Wheel();
        wheel && wheel->GetPixel(point.x - m_rect.left, point.y - m_rect.top, &colour) == gp::Ok)
        m_colour = colour.ToCOLORREF();
    UpdateControl(1);
    SendMessageW(27, 0, static_cast<LPARAM>(m_colour));
    return 0;
}

int CirclePalette::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (m_rect.PtInRect(point))
        m_leftHeld = 1;
    // A press on the marker grabs it; a press anywhere else within reach still moves the marker
    // there.
    if (m_marker.PtInRect(point))
        m_state = 2;
    MoveThumbPos(point);
    return 0;
}

int CirclePalette::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (m_state == 2) {
        // Moves of up to 5 pixels in each direction from the last point are skipped; a 6-pixel
        // step moves the marker.
        if (std::abs(point.x - m_last.x) <= 5 && std::abs(point.y - m_last.y) < 6)
            return 1;
        MoveThumbPos(point);
        return 1;
    }
    if (!m_leftHeld)
        m_state = m_marker.PtInRect(point) ? 1 : 0;
    return 0;
}

int CirclePalette::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    m_leftHeld = 0;
    // A release ends any grab; the state becomes 1 over the marker or 0 elsewhere.
    m_state = m_marker.PtInRect(point) ? 1 : 0;
    return 0;
}

void CirclePalette::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        gp::Graphics g(GetCacheDC());
        if (m_image) {
            const CRect frame = FrameRect(0);
            g.DrawImage(m_image, gp::Rect{0, 0, m_rect.Width(), m_rect.Height()}, frame.left, frame.top,
                        frame.Width(), frame.Height(), gp::UnitPixel);
        }
        g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
        const auto x = static_cast<gp::REAL>(m_marker.left - m_rect.left);
        const auto y = static_cast<gp::REAL>(m_marker.top - m_rect.top);
        gp::Pen light(gp::Color(0xFEFFFFFF), 1);
        gp::Pen dark(gp::Color(0xFE808080), 1);
        g.DrawEllipse(&light, x, y, 8, 8);
        // The dark ring sits one pixel down and right of the light one.
        g.DrawEllipse(&dark, x + 1, y + 1, 8, 8);
    }
    BlitCache(dc);
}

} // namespace TarnUI
