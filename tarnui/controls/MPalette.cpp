/*
 * Picks a colour in HSV space: a field with hue along x and saturation along y at full value, and
 * below it a bar of values for the current hue and saturation. The choice is held in m_hue,
 * m_saturation and m_value, and SetSelectColor and GetSelectColor convert it from and to COLORREF.
 * A left press records in m_dragging which area is being dragged. Each press or move then runs
 * Pick, which maps the point into that area and notifies the parent only when the resulting colour
 * changes. The field picture is cached in m_field and dropped whenever its size changes.
 */
#include "tarnui/controls/MPalette.h"

#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/gdiplus/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace TarnUI {

using namespace tarn;

namespace {

constexpr int kThumb = 10;

double Fraction(int offset, int length)
{
    // Maps a pixel offset to 0..1 so the first pixel gives 0 and the last gives 1; with length
    // 200, offset 199 gives 1.0. Lengths of one or less give 0.
    return length > 1 ? std::clamp(static_cast<double>(offset) / (length - 1), 0.0, 1.0) : 0.0;
}

} // namespace

MPalette::MPalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled), m_fieldHeight(std::max(0, rect.Height() - 20 - kGap))
{
}

MPalette::~MPalette() = default;

COLORREF MPalette::HsvToColor(double hue, double saturation, double value)
{
    // Wraps any hue into 0..360, including negative ones; -30 becomes 330.
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    saturation = std::clamp(saturation, 0.0, 1.0);
    value = std::clamp(value, 0.0, 1.0);
    const double c = value * saturation;
    const double x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    // Each 60 degrees is one sector; for hue 120, saturation 1 and value 1, c is 1, x is 0 and
    // sector 2 gives pure green.
    switch (static_cast<int>(hue / 60.0)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    const auto byte = [m](double v) { return static_cast<BYTE>(std::lround((v + m) * 255)); };
    return RGB(byte(r), byte(g), byte(b));
}

void MPalette::ColorToHsv(COLORREF colour, double& hue, double& saturation, double& value)
{
    const double r = GetRValue(colour) / 255.0;
    const double g = GetGValue(colour) / 255.0;
    const double b = GetBValue(colour) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double d = high - low;
    value = high;
    saturation = high > 0 ? d / high : 0;
    // Greys have no hue and get 0. The +6 keeps reds leaning to blue positive: r=1, g=0, b=0.5
    // gives 60 * 5.5 = 330.
    if (d <= 0)
        hue = 0;
    else if (high == r)
        hue = 60 * std::fmod((g - b) / d + 6, 6.0);
    else if (high == g)
        hue = 60 * ((b - r) / d + 2);
    else
        hue = 60 * ((r - g) / d + 4);
}

void MPalette::SetPalletHeight(int height)
{
    // Dropping m_field makes the next draw rebuild it at the new height.
    m_fieldHeight = std::clamp(height, 0, m_rect.Height());
    m_field.reset();
    UpdateControl(1);
}

int MPalette::SetThumbImage(const wchar_t* file)
{
    // m_thumb only borrows the image held by the manager's record; without a manager nothing is
    // loaded and 0 is returned.
    const ImgResInfo* info = m_manager ? m_manager->AddImgResInfo(file, 1) : nullptr;
    if (!info)
        return 0;
    m_thumb = info->image.get();
    UpdateControl(1);
    return 1;
}

void MPalette::SetSelectColor(COLORREF colour)
{
    ColorToHsv(colour, m_hue, m_saturation, m_value);
    UpdateControl(1);
}

COLORREF MPalette::GetSelectColor() const
{
    return HsvToColor(m_hue, m_saturation, m_value);
}

void MPalette::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    // Keeps the field no taller than the new rect, and the cached field is rebuilt at the new
    // width.
    m_fieldHeight = std::min(m_fieldHeight, rect.Height());
    m_field.reset();
}

CRect MPalette::Field() const
{
    return {m_rect.left, m_rect.top, m_rect.right, m_rect.top + m_fieldHeight};
}

CRect MPalette::Bar() const
{
    return {m_rect.left, std::min(m_rect.top + m_fieldHeight + kGap, m_rect.bottom), m_rect.right, m_rect.bottom};
}

bool MPalette::Pick(CPoint point)
{
    const COLORREF before = GetSelectColor();
    if (m_dragging == 1) {
        const CRect f = Field();
        m_hue = 360.0 * Fraction(point.x - f.left, f.Width());
        // Keeps m_hue below 360, in the same 0..360 range that ColorToHsv produces.
        if (m_hue >= 360.0)
            m_hue = 359.999;
        // The top row is full saturation and the bottom row none.
        m_saturation = 1.0 - Fraction(point.y - f.top, f.Height());
    } else if (m_dragging == 2) {
        const CRect b = Bar();
        m_value = Fraction(point.x - b.left, b.Width());
    }
    UpdateControl(1);
    const COLORREF now = GetSelectColor();
    // A move that keeps the same colour sends nothing, such as along the bottom row where
    // saturation is 0 and every hue gives the same grey; otherwise message 27 carries the new
    // colour in LPARAM.
    if (now == before)
        return false;
    SendMessageW(27, 0, static_cast<LPARAM>(now));
    return true;
}

int MPalette::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    // The field is tested first; 1 means the field, 2 the value bar, 0 neither, and a press on
    // neither is not taken.
    m_dragging = Field().PtInRect(point) ? 1 : Bar().PtInRect(point) ? 2 : 0;
    if (!m_dragging)
        return 0;
    Pick(point);
    return 1;
}

int MPalette::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_enabled || !m_dragging)
        return 0;
    Pick(point);
    return 1;
}

int MPalette::OnControlLButtonUp(unsigned, CPoint)
{
    // Any drag ends here even though the release is reported as not handled.
    m_dragging = 0;
    return 0;
}

void MPalette::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        const int w = m_rect.Width();
        const CRect bar = Bar();
        const int barTop = bar.top - m_rect.top;
        const int barHeight = bar.Height();
        // The hue and saturation field depends on the size only.
        if (!m_field && w > 0 && m_fieldHeight > 0) {
            m_field = std::make_unique<gp::Bitmap>(w, m_fieldHeight);
            for (int y = 0; y < m_fieldHeight; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Field pixels always use value 1, so the field shows only hue and saturation
                    // whatever the current value.
                    const COLORREF c = HsvToColor(360.0 * Fraction(x, w), 1.0 - Fraction(y, m_fieldHeight), 1.0);
                    m_field->SetPixel(x, y, gp::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)));
                }
            }
        }
        gp::Graphics g(GetCacheDC());
        if (m_field)
            g.DrawImage(m_field.get(), 0, 0);
        if (barHeight > 0 && w > 0) {
            // The value bar is built as one pixel row and stretched to the bar height, since its
            // colour changes only along x.
            gp::Bitmap shades(w, 1);
            for (int x = 0; x < w; ++x) {
                const COLORREF c = HsvToColor(m_hue, m_saturation, Fraction(x, w));
                shades.SetPixel(x, 0, gp::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)));
            }
            g.DrawImage(&shades, gp::Rect{0, barTop, w, barHeight}, 0, 0, w, 1, gp::UnitPixel);
        }
        // The first marker sits on the field at the current hue and saturation, the second at the
        // middle of the bar at the current value.
        const CPoint marks[] = {
            {static_cast<int>(std::lround(m_hue / 360.0 * (w - 1))),
             static_cast<int>(std::lround((1.0 - m_saturation) * (m_fieldHeight - 1)))},
            {static_cast<int>(std::lround(m_value * (w - 1))), barTop + barHeight / 2},
        };
        g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
        gp::Pen ring(gp::Color(0xFEFFFFFF), 1);
        for (const CPoint& p : marks) {
            // A thumb picture is centred on each marker; without one a 10-pixel ring is drawn
            // instead.
            if (m_thumb) {
                const int tw = static_cast<int>(m_thumb->GetWidth());
                const int th = static_cast<int>(m_thumb->GetHeight());
                g.DrawImage(m_thumb, p.x - tw / 2, p.y - th / 2);
            } else {
                g.DrawEllipse(&ring, static_cast<gp::REAL>(p.x - kThumb / 2), static_cast<gp::REAL>(p.y - kThumb / 2),
                              kThumb, kThumb);
            }
        }
    }
    BlitCache(dc);
}

} // namespace TarnUI
