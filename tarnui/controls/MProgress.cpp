/*
 * Draws a horizontal bar whose filled part is m_value out of m_max, either as a colour fill or as
 * the left part of a foreground picture over a background, with an optional percentage text. While
 * running, timer ticks advance the value by one every third tick and wrap it to zero at the end,
 * which gives a repeating sweep. The four picture setters share Take, and a missing picture falls
 * back to its colour.
 */
#include "tarnui/controls/MProgress.h"

#include "TextLine.h"

#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"

#include <algorithm>
#include <string>

namespace TarnUI {

using namespace tarn;

namespace {
constexpr int kTicksPerStep = 3;
}

MProgress::MProgress(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled)
{
    m_timerEnabled = 1;
    SetTextColor(gp::Color(0xFF808080));
    m_hAlign = 1;
}

int MProgress::SetProgress(int value)
{
    // A disabled control or a negative value leaves the value as it is; the current value is
    // returned either way.
    if (!m_enabled || value < 0)
        return m_value;
    // Caps at m_max, or at 0 when m_max is negative.
    value = std::min(value, std::max(m_max, 0));
    if (value != m_value) {
        m_value = value;
        UpdateControl(1);
    }
    return m_value;
}

void MProgress::SetRun(int run, int value)
{
    m_running = run ? 1 : 0;
    // Restarting clears the tick count, so the next step comes three ticks later; a negative value
    // keeps the current one.
    m_ticks = 0;
    if (value >= 0)
        m_value = std::min(value, std::max(m_max, 0));
    UpdateControl(1);
}

void MProgress::EnableShowText(int on)
{
    m_showText = on ? 1 : 0;
    UpdateControl(1);
}

int MProgress::Take(std::unique_ptr<gp::Image>& slot, std::unique_ptr<gp::Image> image)
{
    slot = std::move(image);
    UpdateControl(1);
    return slot ? 1 : 0;
}

int MProgress::SetBackGroundImage(const wchar_t* file)
{
    return Take(m_back, file && *file ? MRender::LoadImageFromFile(Manager::GetSkinFolder() + file) : nullptr);
}

int MProgress::SetBackGroundImage(unsigned resourceId, const CString& type)
{
    return Take(m_back, MRender::LoadImageFromIDResource(resourceId, type, Manager::GetInstance()));
}

int MProgress::SetForeGroundImage(const wchar_t* file)
{
    return Take(m_fore, file && *file ? MRender::LoadImageFromFile(Manager::GetSkinFolder() + file) : nullptr);
}

int MProgress::SetForeGroundImage(unsigned resourceId, const CString& type)
{
    return Take(m_fore, MRender::LoadImageFromIDResource(resourceId, type, Manager::GetInstance()));
}

void MProgress::SetBarColor(gp::Color back, gp::Color fore)
{
    m_backColour = back;
    m_foreColour = fore;
    UpdateControl(1);
}

int MProgress::OnControlTimer()
{
    if (!m_running || !m_visible || m_max <= 0)
        return 0;
    if (++m_ticks < kTicksPerStep)
        return 0;
    m_ticks = 0;
    // With m_max 10, value 9 steps back to 0 rather than reaching 10.
    m_value = m_value + 1 >= m_max ? 0 : m_value + 1;
    UpdateControl(1);
    return 1;
}

int MProgress::Filled() const
{
    if (m_max <= 0)
        return 0;
    // Scales in 64 bits to avoid overflow: a 200-wide bar at 25 of 100 fills 50 pixels. Values
    // outside 0..m_max are clamped.
    return static_cast<int>(static_cast<long long>(m_rect.Width()) * std::clamp(m_value, 0, m_max) / m_max);
}

void MProgress::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        const int w = m_rect.Width();
        const int h = m_rect.Height();
        const int filled = Filled();
        gp::Graphics g(GetCacheDC());
        // Keeps one scale for the whole bar: a 400-wide picture on a 200-wide bar with 50 filled
        // copies 100 source columns into 50 pixels.
        auto picture = [&](gp::Image* image, int width) {
            const auto pw = static_cast<int>(image->GetWidth());
            const auto ph = static_cast<int>(image->GetHeight());
            // The picture's own columns up to the filled share, so its look does not stretch.
            const int source = w > 0 ? static_cast<int>(static_cast<long long>(pw) * width / w) : 0;
            g.DrawImage(image, gp::Rect{0, 0, width, h}, 0, 0, source, ph, gp::UnitPixel);
        };
        if (m_back) {
            picture(m_back.get(), w);
        } else {
            gp::SolidBrush back(m_backColour);
            g.FillRectangle(&back, gp::Rect{0, 0, w, h});
        }
        // The foreground is drawn over the background, from the left edge.
        if (filled > 0) {
            if (m_fore) {
                picture(m_fore.get(), filled);
            } else {
                gp::SolidBrush fore(m_foreColour);
                g.FillRectangle(&fore, gp::Rect{0, 0, filled, h});
            }
        }
        if (m_showText) {
            // The percentage is truncated: 2 of 3 shows 66%.
            const int percent = m_max > 0 ? static_cast<int>(static_cast<long long>(m_value) * 100 / m_max) : 0;
            const std::wstring text = std::to_wstring(percent) + L"%";
            DrawTextLine(g, *this, text.c_str(), CRect(0, 0, w, h), m_textColor, gp::StringAlignmentCenter,
                         m_renderingHint);
        }
    }
    BlitCache(dc);
}

} // namespace TarnUI
