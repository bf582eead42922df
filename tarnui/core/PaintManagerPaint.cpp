// Repaint requests, the WM_PAINT pipeline and the message overlay.
#include "tarnui/core/PaintManager.h"

#include "tarnui/core/MRender.h"
#include "tarnui/platform/Clock.h"

#include <algorithm>
#include <cstring>

namespace TarnUI {

using namespace tarn;

namespace {

// A colour at the given alpha as a 32-bit premultiplied pixel.
uint32_t Premultiplied(COLORREF c, uint32_t alpha)
{
    auto scale = [alpha](uint32_t v) { return (v * alpha + 127) / 255; };
    return alpha << 24 | scale(GetRValue(c)) << 16 | scale(GetGValue(c)) << 8 | scale(GetBValue(c));
}

void FillArea(uint32_t* pixels, int stride, const CRect& area, uint32_t value)
{
    if (!pixels || area.IsRectEmpty())
        return;
    GdiFlush();
    auto row = [&](int y) {
        return pixels + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(area.left);
    };
    const auto count = static_cast<size_t>(area.Width());
    std::fill_n(row(area.top), count, value);
    // Whole rows copy far faster than they fill.
    for (int y = area.top + 1; y < area.bottom; ++y)
        std::memcpy(row(y), row(area.top), count * sizeof(uint32_t));
}

} // namespace

int PaintManager::OnControlUpdate(CRect rect, int rebuild, MControl* control)
{
    if (rebuild && control)
        control->SetUpdate(0, m_backColor);
    CRect region = rect;
    if (m_initialised) {
        // Controls drawn above the changed one hold the old background in their caches.
        bool passed = false;
        auto widen = [&](std::vector<MControl*>& list) {
            for (size_t i = 0; i < list.size(); ++i) {
                MControl* c = list[i];
                if (c == control) {
                    passed = true;
                    continue;
                }
                CRect meet;
                if (passed && c->IsVisible() && meet.IntersectRect(c->GetRect(), rect)) {
                    c->SetUpdate(0, m_backColor);
                    region.UnionRect(region, c->GetRect());
                }
            }
        };
        {
            std::lock_guard lock(m_areaLock);
            widen(m_areas);
        }
        {
            std::lock_guard lock(m_controlLock);
            widen(m_controls);
        }
    }
    if (m_layered)
        InvalidateRect(region, 1);
    else
        InvalidateRect(region, 0);
    return 0;
}

void PaintManager::Invalidate()
{
    if (m_hwnd && IsWindow(m_hwnd))
        ::tarn::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void PaintManager::InvalidateRect(CRect rect, int erase)
{
    if (!m_hwnd || !IsWindow(m_hwnd))
        return;
    if (m_layered && erase)
        ::tarn::InvalidateRect(m_hwnd, nullptr, TRUE);
    else
        ::tarn::InvalidateRect(m_hwnd, &rect, erase ? TRUE : FALSE);
}

void PaintManager::PaintControls(HDC dc, CRect clip)
{
    {
        std::lock_guard lock(m_areaLock);
        for (size_t i = 0; i < m_areas.size(); ++i)
            m_areas[i]->Draw(dc, clip);
    }
    std::lock_guard lock(m_controlLock);
    for (size_t i = 0; i < m_controls.size(); ++i)
        m_controls[i]->Draw(dc, clip);
}

LRESULT PaintManager::OnPaint()
{
    RECT update;
    if (!m_hwnd || IsIconic(m_hwnd) || !GetUpdateRect(m_hwnd, &update, FALSE))
        return 0;
    // Paints stay kPaintIntervalMs apart: a request that comes sooner is held and repainted when
    // the interval is over, so animations are capped near 60 frames per second without sleeping.
    const uint64_t now = Clock::Current().NowMs();
    if (m_painted && now - m_lastPaint < kPaintIntervalMs) {
        m_deferredPaint.UnionRect(m_deferredPaint, update);
        ValidateRect(m_hwnd, nullptr);
        // A one-shot multimedia timer: window timers round short delays up to 10 ms, which would
        // cap animations near 50 frames per second instead of 60.
        if (!m_paceEvent)
            m_paceEvent = timeSetEvent(static_cast<UINT>(kPaintIntervalMs - (now - m_lastPaint)), 1,
                                       &PaintManager::PaceDue, reinterpret_cast<DWORD_PTR>(this), TIME_ONESHOT);
        return 1;
    }

    const CRect client = GetClientRect();
    PAINTSTRUCT ps;
    HDC paintDC = BeginPaint(m_hwnd, &ps);
    const CRect dirty = ps.rcPaint;
    const int width = client.Width();
    const int height = client.Height();
    // The off-screen picture is kept from one paint to the next (and remade when the size
    // changes): only the update rectangle is redrawn and copied, so a small repaint costs little.
    if (!m_offscreen.DC() || m_offscreen.Size() != client.Size())
        m_offscreen.Create(paintDC, width, height, true);
    HDC memDC = m_offscreen.DC();
    const int saved = SaveDC(memDC);
    auto* pixels = reinterpret_cast<uint32_t*>(m_offscreen.Bits());
    CRect area;
    area.IntersectRect(dirty, client);
    auto forEachDirtyPixel = [&](auto&& fn) {
        if (!pixels)
            return;
        GdiFlush();
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                fn(pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
        }
    };

    // The picture is kept between paints, so the update rectangle is cleared as a new one would
    // be; without a background picture it is cleared straight to the border and back colours.
    if (m_background) {
        FillArea(pixels, width, area, 0);
        gp::Graphics g(memDC);
        g.SetClip(gp::Rect{area.left, area.top, area.Width(), area.Height()});
        if (m_backMode == 0)
            g.DrawImage(m_background, 0, 0);
        else if (m_backMode == 1)
            MRender::DrawImageFrame(g, m_background, client, 0, 0, static_cast<int>(m_background->GetWidth()),
                                    static_cast<int>(m_background->GetHeight()), m_backFrame);
    } else if (pixels) {
        FillArea(pixels, width, area, Premultiplied(m_backColor, 254));
        const uint32_t border = Premultiplied(m_borderColor, 254);
        const CRect edges[] = {CRect(0, 0, width, 1), CRect(0, height - 1, width, height), CRect(0, 1, 1, height - 1),
                               CRect(width - 1, 1, width, height - 1)};
        for (const CRect& edge : edges) {
            CRect part;
            if (part.IntersectRect(edge, area))
                FillArea(pixels, width, part, border);
        }
        GdiFlush();
    }
    PaintControls(memDC, m_layered ? client : dirty);
    if (m_layered) {
        // Text and lines drawn without alpha would otherwise vanish from the layered window.
        forEachDirtyPixel([](uint32_t& p) {
            if ((p & 0xFF000000) == 0 && (p & 0x00FFFFFF) != 0)
                p |= 0xFF000000;
        });
    }
    if (m_overlay.alpha > 10 && !m_overlay.text.IsEmpty())
        PaintOverlay(memDC);
    RestoreDC(memDC, saved);

    if (m_layered) {
        const LONG ex = GetWindowLongW(m_hwnd, GWL_EXSTYLE);
        if (!(static_cast<DWORD>(ex) & WS_EX_LAYERED))
            SetWindowLongW(m_hwnd, GWL_EXSTYLE, static_cast<LONG>(static_cast<DWORD>(ex) | WS_EX_LAYERED));
        const POINT origin(0, 0);
        const SIZE size(width, height);
        BLENDFUNCTION blend;
        blend.BlendOp = AC_SRC_OVER;
        blend.SourceConstantAlpha = 255;
        blend.AlphaFormat = AC_SRC_ALPHA;
        UpdateLayeredWindow(m_hwnd, paintDC, nullptr, &size, memDC, &origin, 0, &blend, ULW_ALPHA);
    } else {
        ::tarn::BitBlt(paintDC, dirty.left, dirty.top, dirty.Width(), dirty.Height(), memDC, dirty.left, dirty.top,
                       SRCCOPY);
    }
    EndPaint(m_hwnd, &ps);
    m_lastPaint = Clock::Current().NowMs();
    m_painted = true;
    return 1;
}

// Runs on the window's thread: a multimedia callback runs in the loop of the thread that set it
// (here OnPaint's), so the deferred area is never shared with another thread.
void PaintManager::PaceDue(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    auto* self = reinterpret_cast<PaintManager*>(user);
    self->m_paceEvent = 0;
    if (!self->m_deferredPaint.IsRectEmpty() && self->m_hwnd && IsWindow(self->m_hwnd))
        ::tarn::InvalidateRect(self->m_hwnd, &self->m_deferredPaint, FALSE);
    self->m_deferredPaint.SetRectEmpty();
}

void PaintManager::StopPacing()
{
    if (m_paceEvent)
        timeKillEvent(m_paceEvent);
    m_paceEvent = 0;
    m_deferredPaint.SetRectEmpty();
}

void PaintManager::PaintOverlay(HDC dc)
{
    const auto alpha = static_cast<BYTE>(std::clamp(m_overlay.alpha, 0, 255));
    const CRect r = m_overlay.rect;
    gp::Graphics g(dc);
    gp::SolidBrush frame(gp::Color(alpha, 0xE6, 0xE6, 0xE6));
    g.FillRectangle(&frame, gp::Rect{r.left, r.top, r.Width(), r.Height()});
    gp::SolidBrush inside(gp::Color(alpha, 0xFE, 0xFE, 0xFE));
    g.FillRectangle(&inside, gp::Rect{r.left + 2, r.top + 2, r.Width() - 4, r.Height() - 4});

    if (const gp::FontFamily* family = FindTempFont(nullptr)) {
        g.SetTextRenderingHint(gp::TextRenderingHintClearTypeGridFit);
        gp::Font font(family, 12, gp::FontStyleRegular, gp::UnitPixel);
        gp::SolidBrush text(gp::Color(alpha, 0x05, 0x05, 0x05));
        gp::StringFormat format;
        format.SetLineAlignment(gp::StringAlignmentCenter);
        const float left = static_cast<float>(r.left + 5);
        const float top = static_cast<float>(r.top + 5);
        if (m_overlay.progress >= 1) {
            format.SetAlignment(gp::StringAlignmentCenter);
            g.DrawString(m_overlay.text.GetString(), -1, &font,
                         gp::RectF(left, top, static_cast<float>(r.Width() - 10), 30), &format, &text);
        } else {
            format.SetAlignment(gp::StringAlignmentNear);
            g.DrawString(m_overlay.text.GetString(), -1, &font, gp::RectF(left, top, 190, 50), &format, &text);
        }
    }
    if (m_overlay.progress >= 1) {
        const int progress = std::min(m_overlay.progress, 100);
        gp::Pen line(gp::Color(0xC8C8C8C8), 1);
        const auto y = static_cast<float>(r.bottom - 15);
        g.DrawLine(&line, static_cast<float>(r.left + 10), y, static_cast<float>(r.right - 20), y);
        gp::SolidBrush bar(gp::Color(0xFEFFE100));
        g.FillRectangle(&bar, gp::Rect{r.left + 10, r.bottom - 16, progress * (r.Width() - 20) / 100, 3});
    }
}

void PaintManager::SetMessage(const CString& text, CRect rect)
{
    StopWindowTimer(kOverlayHoldTimer);
    StopWindowTimer(kOverlayFadeTimer);
    StopWindowTimer(kOverlayProgressTimer);
    m_overlay.alpha = 255;
    m_overlay.text = text;
    m_overlay.rect = rect;
    m_overlay.progress = 0;
    m_overlay.target = 0;
    InvalidateRect(rect, 1);
    StartWindowTimer(kOverlayHoldTimer, 3000);
}

void PaintManager::SetProgress(int percent, const CString& text, CRect rect)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == m_overlay.target)
        return;
    if (percent < 5)
        StopWindowTimer(kOverlayFadeTimer);
    m_overlay.alpha = 255;
    m_overlay.text = text;
    m_overlay.target = percent;
    m_overlay.rect = rect;
    if (percent < m_overlay.progress + 6) {
        m_overlay.progress = percent;
        InvalidateRect(rect, 1);
        if (m_overlay.progress > 99)
            StartWindowTimer(kOverlayFadeTimer, 50);
    } else {
        StartWindowTimer(kOverlayProgressTimer, 10);
    }
}

} // namespace TarnUI
