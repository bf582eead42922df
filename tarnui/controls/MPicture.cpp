/*
 * Shows one picture in a control, using only its first frame-width slice, laid out by m_mode:
 * aligned at natural size, tiled, stretched, as a bordered frame, as a frame with four insets, or
 * from a custom source rect. Both loaders go through Take, which owns the new picture and derives
 * the frame size. Render then paints into the control's cache.
 */
#include "tarnui/controls/MPicture.h"

#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

MPicture::MPicture(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MControlFont(parent, id, rect, L"", visible, enabled)
{
    m_frameCount = 1;
}

int MPicture::Take(std::unique_ptr<gp::Image> image, int frames)
{
    m_image = nullptr;
    m_own = std::move(image);
    // A failed load leaves no picture, so Render paints nothing, though the previous frame size is
    // kept.
    const int loaded = m_own ? 1 : 0;
    if (m_own) {
        m_image = m_own.get();
        m_frameCount = std::max(frames, 1);
        // The picture is split into equal frames side by side: a 300-pixel picture with 3 frames
        // gives 100-pixel frames, and frame counts below 1 become 1.
        m_frameWidth = static_cast<int>(m_own->GetWidth()) / m_frameCount;
        m_frameHeight = static_cast<int>(m_own->GetHeight());
    }
    UpdateControl(1);
    return loaded;
}

int MPicture::SetImage(const wchar_t* file, int frames)
{
    m_imagePath = file;
    // A null or empty name loads nothing and so clears the picture; other names are joined to the
    // skin folder.
    return Take(file && *file ? MRender::LoadImageFromFile(Manager::GetSkinFolder() + file) : nullptr, frames);
}

int MPicture::SetImage(unsigned resourceId, CString resourceType, int frames)
{
    return Take(MRender::LoadImageFromIDResource(resourceId, resourceType, Manager::GetInstance()), frames);
}

int MPicture::SetShowMode(enumShowMode mode, int border)
{
    // Returns 0 when nothing changes; the border only counts in SHOW_FRAME mode.
    if (mode == m_mode && (mode != SHOW_FRAME || border == m_border))
        return 0;
    m_mode = mode;
    m_border = border;
    UpdateControl(1);
    return 1;
}

void MPicture::SetShowModeMID(int left, int top, int right, int bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    m_mode = SHOW_FRAME_MID;
    UpdateControl(1);
}

void MPicture::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc))
        Render(GetCacheDC(), CRect(0, 0, m_rect.Width(), m_rect.Height()));
    BlitCache(dc);
}

void MPicture::Render(HDC dc, CRect box)
{
    if (!m_image)
        return;
    const int w = box.Width();
    const int h = box.Height();
    const int fw = m_frameWidth;
    const int fh = m_frameHeight;
    if (fw <= 0 || fh <= 0 || w <= 0 || h <= 0)
        return;
    gp::Graphics g(dc);
    const int x0 = box.left;
    const int y0 = box.top;
    switch (m_mode) {
    case SHOW_NORMAL: {
        const CPoint at = MRender::GetOriginPoint(w, h, fw, fh, m_hAlign, m_vAlign);
        g.DrawImage(m_image, gp::Rect{x0 + at.x, y0 + at.y, fw, fh}, 0, 0, fw, fh, gp::UnitPixel);
        break;
    }
    case SHOW_TILE:
        for (int y = 0; y < h; y += fh) {
            for (int x = 0; x < w; x += fw) {
                // Edge tiles are cut, not scaled: with a 250-wide box and 100-wide frames, tiles
                // start at 0, 100 and 200, and the last copies 50 columns.
                const int cw = std::min(fw, w - x);
                const int ch = std::min(fh, h - y);
                g.DrawImage(m_image, gp::Rect{x0 + x, y0 + y, cw, ch}, 0, 0, cw, ch, gp::UnitPixel);
            }
        }
        break;
    case SHOW_STRETCH:
        g.DrawImage(m_image, gp::Rect{x0, y0, w, h}, 0, 0, fw, fh, gp::UnitPixel);
        break;
    case SHOW_FRAME:
        MRender::DrawImageFrame(g, m_image, box, 0, 0, fw, fh, m_border);
        break;
    case SHOW_FRAME_MID:
        MRender::DrawImageFrameMID(g, m_image, box, 0, 0, fw, fh, m_left, m_top, m_right, m_bottom);
        break;
    case SHOW_CUSTOM:
        // m_custom is a source rect in the picture, stretched over the whole box; an empty one
        // draws nothing.
        if (!m_custom.IsRectEmpty())
            g.DrawImage(m_image, gp::Rect{x0, y0, w, h}, m_custom.left, m_custom.top, m_custom.Width(),
                        m_custom.Height(), gp::UnitPixel);
        break;
    }
}

} // namespace TarnUI
