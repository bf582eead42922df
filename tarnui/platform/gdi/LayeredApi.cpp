// Layered windows: what the window core keeps for them, and the pixels UpdateLayeredWindow
// puts into a window.
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"
#include "tarnui/platform/gdi/DeviceContext.h"
#include "tarnui/platform/gdi/GdiTable.h"

#include <cstring>

namespace tarn {

namespace {

// Only windows that are not children can be layered here.
bool IsTopLevel(Window* w) { return w && !w->IsChild(); }

// One source pixel as the window takes it (premultiplied ARGB).
uint32_t Layered(uint32_t px, COLORREF key, const BLENDFUNCTION* blend, DWORD flags)
{
    // The key is rebuilt as 0xRRGGBB from the COLORREF. A matching pixel becomes 0, fully clear.
    if (flags & ULW_COLORKEY) {
        const uint32_t rgb = static_cast<uint32_t>(GetRValue(key)) << 16 | static_cast<uint32_t>(GetGValue(key)) << 8 |
                             GetBValue(key);
        if ((px & 0xFFFFFF) == rgb)
            return 0;
    }
    // Without ULW_ALPHA, or without a blend, every pixel that survives the key is forced opaque.
    if (!(flags & ULW_ALPHA) || !blend)
        return px | 0xFF000000u;
    // Without AC_SRC_ALPHA the source counts as opaque, then fades by the constant alpha.
    if (!(blend->AlphaFormat & AC_SRC_ALPHA))
        px |= 0xFF000000u;
    const uint32_t a = blend->SourceConstantAlpha;
    if (a == 255)
        return px;
    // Scales all four channels with rounding, keeping the pixel premultiplied. For example,
    // channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    const auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return mul(px >> 24) << 24 | mul((px >> 16) & 0xFF) << 16 | mul((px >> 8) & 0xFF) << 8 | mul(px & 0xFF);
}

} // namespace

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags)
{
    auto& core = WindowCore::Get();
    RECT whole;
    {
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        if (!IsTopLevel(w) || !(w->exStyle & WS_EX_LAYERED)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // Only the colour-key and alpha bits are kept.
        w->layeredFlags = flags & (LWA_COLORKEY | LWA_ALPHA);
        w->layeredKey = key;
        w->layeredAlpha = alpha;
        // The backend is told of the new attributes and the whole window is presented, all under
        // the core lock.
        core.GetBackend().LayeredChanged(hwnd, w->layeredFlags, key, alpha);
        whole = RECT(POINT(), w->rect.Size());
        core.GetBackend().Present(hwnd, whole);
    }
    return TRUE;
}

// Any of the out pointers may be null; those values are skipped.
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags)
{
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    Window* w = core.Find(hwnd);
    if (!IsTopLevel(w) || !(w->exStyle & WS_EX_LAYERED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (key)
        *key = w->layeredKey;
    if (alpha)
        *alpha = w->layeredAlpha;
    if (flags)
        *flags = w->layeredFlags;
    return TRUE;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, const POINT* dstPoint, const SIZE* size, HDC src, const POINT* srcPoint,
                         COLORREF key, const BLENDFUNCTION* blend, DWORD flags)
{
    {
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        // Fails on a child or non-layered window, a non-positive size, or ULW_ALPHA without a
        // source-over blend.
        if (!IsTopLevel(w) || !(w->exStyle & WS_EX_LAYERED) || (size && (size->cx <= 0 || size->cy <= 0)) ||
            ((flags & ULW_ALPHA) && (!blend || blend->BlendOp != AC_SRC_OVER))) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    // Moving and resizing go through SetWindowPos, after the validation lock is released. A
    // missing point or size is left as it was.
    if (dstPoint || size) {
        const UINT keep = SWP_NOZORDER | SWP_NOACTIVATE | (dstPoint ? 0 : SWP_NOMOVE) | (size ? 0 : SWP_NOSIZE);
        SetWindowPos(hwnd, nullptr, dstPoint ? dstPoint->x : 0, dstPoint ? dstPoint->y : 0, size ? size->cx : 0,
                     size ? size->cy : 0, keep);
    }
    // With no source DC, only the move or resize happens.
    if (!src)
        return TRUE;
    auto source = DeviceContext::From(src);
    DeviceContext::Target from;
    if (!source || !source->Resolve(&from)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Flushing makes pending drawing visible in the surface's data before it is read directly.
    cairo_surface_flush(from.surface);
    const int sw = cairo_image_surface_get_width(from.surface);
    const int sh = cairo_image_surface_get_height(from.surface);
    const int sstride = cairo_image_surface_get_stride(from.surface);
    const unsigned char* sdata = cairo_image_surface_get_data(from.surface);
    // The source origin includes the resolved target's offset inside its surface.
    const int ox = (srcPoint ? srcPoint->x : 0) + from.dx;
    const int oy = (srcPoint ? srcPoint->y : 0) + from.dy;

    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    const PixelBuffer px = core.GetBackend().Backing(hwnd);
    // A window without a backing buffer succeeds with nothing written.
    if (!px.pixels)
        return TRUE;
    for (int y = 0; y < px.height; ++y) {
        uint32_t* row = px.pixels + static_cast<ptrdiff_t>(y) * px.stride;
        for (int x = 0; x < px.width; ++x) {
            const int sx = ox + x;
            const int sy = oy + y;
            uint32_t s = 0;
            // The copy goes through memcpy rather than a cast pointer to read the 4 bytes.
            if (sx >= 0 && sy >= 0 && sx < sw && sy < sh)
                std::memcpy(&s, sdata + static_cast<ptrdiff_t>(sy) * sstride + static_cast<ptrdiff_t>(sx) * 4, 4);
            // Outside the source nothing is defined: the window is clear there.
            row[x] = (sx >= 0 && sy >= 0 && sx < sw && sy < sh) ? Layered(s, key, blend, flags) : 0;
        }
    }
    // The whole backing is rewritten, so the whole window is presented.
    core.GetBackend().Present(hwnd, RECT(0, 0, px.width, px.height));
    return TRUE;
}

} // namespace tarn
