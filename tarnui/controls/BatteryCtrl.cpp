/*
 * Draws a battery gauge from skin pictures: an outline, a fill cropped to the reported level, and
 * either a charging picture or a percentage. SetImage and SetBatteryIcon load the pictures, and
 * SetBatteryInfo stores the state and asks for a redraw only when it changes. DrawControl renders
 * into the control's cache and copies it to the device context.
 */
#include "tarnui/controls/BatteryCtrl.h"

#include "TextLine.h"

#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"

#include <algorithm>
#include <string>

namespace TarnUI {

using namespace tarn;

namespace {

std::unique_ptr<gp::Image> SkinPicture(const wchar_t* file)
{
    return file && *file ? MRender::LoadImageFromFile(Manager::GetSkinFolder() + file) : nullptr;
}

int Width(const std::unique_ptr<gp::Image>& image)
{
    return image ? static_cast<int>(image->GetWidth()) : 0;
}

int Height(const std::unique_ptr<gp::Image>& image)
{
    return image ? static_cast<int>(image->GetHeight()) : 0;
}

} // namespace

BatteryCtrl::BatteryCtrl(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled)
{
    m_fontSize = 14;
}

BatteryCtrl::~BatteryCtrl() = default;

int BatteryCtrl::SetImage(const wchar_t* file, int)
{
    auto picture = SkinPicture(file);
    // A missing or unloadable file keeps the previous outline and returns 0.
    if (!picture)
        return 0;
    m_outline = std::move(picture);
    RepaintIfVisible();
    return 1;
}

int BatteryCtrl::SetBatteryIcon(const wchar_t* fill, const wchar_t* charging)
{
    // Unlike SetImage, a missing file here clears the picture it replaces.
    m_fill = SkinPicture(fill);
    m_chargingPicture = SkinPicture(charging);
    RepaintIfVisible();
    return 1;
}

void BatteryCtrl::SetBatteryInfo(int level, int charging)
{
    // Normalised to 0 or 1, so a caller passing 2 after 1 counts as no change and triggers no
    // redraw.
    charging = charging ? 1 : 0;
    if (level == m_level && charging == m_charging)
        return;
    m_level = level;
    m_charging = charging;
    UpdateControl(1);
}

// While charging the fill keeps showing the level the keyboard reported.
void BatteryCtrl::DrawControl(HDC& dc, CRect)
{
    // The cache is redrawn only when PrepareCache returns true; BlitCache runs either way.
    if (PrepareCache(dc)) {
        gp::Graphics g(GetCacheDC());
        const int height = m_rect.Height();
        const int outline = Width(m_outline);
        if (m_outline)
            g.DrawImage(m_outline.get(), gp::Rect{0, 0, outline, Height(m_outline)}, 0, 0, outline,
                        Height(m_outline), gp::UnitPixel);
        const int level = std::clamp(m_level, 0, 100);
        // The level is clamped to 0..100 for the fill. With a fill 40 pixels wide and level 50,
        // the left 20 pixels are drawn; level 150 draws all 40.
        if (const int shown = Width(m_fill) * level / 100; m_fill && shown > 0)
            g.DrawImage(m_fill.get(), gp::Rect{0, 0, shown, Height(m_fill)}, 0, 0, shown, Height(m_fill),
                        gp::UnitPixel);
        if (m_charging) {
            if (m_chargingPicture) {
                const int w = Width(m_chargingPicture);
                const int h = Height(m_chargingPicture);
                // Placed 5 pixels right of the outline and centred vertically; with a control
                // height of 20 and a picture height of 12, the top is at 4.
                g.DrawImage(m_chargingPicture.get(), gp::Rect{outline + 5, (height - h) / 2, w, h}, 0, 0, w, h,
                            gp::UnitPixel);
            }
        } else if (m_level != 0) {
            // The text uses m_level unclamped, and level 0 shows no text at all.
            m_title = (std::to_wstring(m_level) + L"%").c_str();
            // Without an outline picture the text centres on the control.
            const int box = m_outline ? outline : m_rect.Width();
            DrawTextLine(g, *this, m_title.GetString(), CRect(0, 0, box, height), m_textColor,
                         gp::StringAlignmentCenter, gp::TextRenderingHintClearTypeGridFit);
        }
    }
    BlitCache(dc);
}

} // namespace TarnUI
