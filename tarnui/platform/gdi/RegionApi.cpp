// Regions as lists of rectangles, with round rectangles cut row by row.
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/WindowCore.h"
#include "tarnui/platform/gdi/DeviceContext.h"
#include "tarnui/platform/gdi/GdiTable.h"

#include <cmath>

namespace tarn {

namespace {

// Null when the handle is unknown or not a region.
std::shared_ptr<RegionObject> RegionOf(HRGN rgn)
{
    return GdiTable::Get().FindAs<RegionObject>(rgn, GdiKind::Region);
}

// Empty gives NULLREGION, one rectangle SIMPLEREGION, and more COMPLEXREGION.
int Complexity(const RectRegion& region)
{
    if (region.IsEmpty())
        return NULLREGION;
    return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Registers the region in the GDI table; the returned handle refers to that object.
HRGN NewRegion(RectRegion region)
{
    auto object = std::make_shared<RegionObject>();
    object->region = std::move(region);
    return static_cast<HRGN>(GdiTable::Get().Add(object));
}

RectRegion Intersection(const RectRegion& a, const RectRegion& b)
{
    RectRegion out = a;
    out.Intersect(b);
    return out;
}

// Subtracts b's rectangles from a one at a time.
RectRegion Difference(const RectRegion& a, const RectRegion& b)
{
    RectRegion out = a;
    for (const RECT& r : b.Rects())
        out.Subtract(r);
    return out;
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    RECT r(left, top, right, bottom);
    // Normalising lets swapped corners give the same region.
    r.NormalizeRect();
    return NewRegion(RectRegion(r));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height)
{
    RECT box(left, top, right, bottom);
    box.NormalizeRect();
    // Corners cannot be larger than the box; a corner of no size leaves the box square.
    const double rx = std::min(std::abs(width), box.Width()) / 2.0;
    const double ry = std::min(std::abs(height), box.Height()) / 2.0;
    // Either radius at zero gives a plain rectangle.
    if (rx <= 0 || ry <= 0)
        return NewRegion(RectRegion(box));
    RectRegion region;
    int runTop = box.top;
    // -1 matches no real inset, so the first row always starts a run without adding one.
    int runInset = -1;
    // Inset at the row's pixel centre, on the corner ellipse. For example, with rx = ry = 5, row 0
    // has centre 0.5, dy 4.5 and t 0.9, giving 5 - 5 * 0.436 = 2.82, which rounds to 3. Row 4
    // gives 0.
    auto insetAt = [&](int y) {
        const double yc = y + 0.5;
        double dy = 0;
        if (yc < box.top + ry)
            dy = box.top + ry - yc;
        else if (yc > box.bottom - ry)
            dy = yc - (box.bottom - ry);
        if (dy <= 0)
            return 0;
        const double t = std::min(1.0, dy / ry);
        return static_cast<int>(std::lround(rx - rx * std::sqrt(1.0 - t * t)));
    };
    for (int y = box.top; y <= box.bottom; ++y) {
        // Rows with equal insets merge into one rectangle. The sentinel -2 at bottom forces the
        // last run out.
        const int inset = y < box.bottom ? insetAt(y) : -2;
        if (inset != runInset) {
            if (runInset >= 0 && y > runTop)
                region.Add(RECT(box.left + runInset, runTop, box.right - runInset, y));
            runTop = y;
            runInset = inset;
        }
    }
    return NewRegion(std::move(region));
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode)
{
    auto out = RegionOf(dst);
    auto ra = RegionOf(a);
    // RGN_COPY ignores b, which may then be null.
    auto rb = mode == RGN_COPY ? ra : RegionOf(b);
    // A mode outside RGN_AND..RGN_COPY fails.
    if (!out || !ra || !rb || mode < RGN_AND || mode > RGN_COPY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return RGN_ERROR;
    }
    RectRegion result;
    switch (mode) {
    case RGN_AND: result = Intersection(ra->region, rb->region); break;
    case RGN_OR: result = ra->region; result.Add(rb->region); break;
    // XOR is built as (a minus b) plus (b minus a).
    case RGN_XOR: result = Difference(ra->region, rb->region); result.Add(Difference(rb->region, ra->region)); break;
    case RGN_DIFF: result = Difference(ra->region, rb->region); break;
    default: result = ra->region; break;
    }
    // The result is built apart from the inputs, so dst may be a or b.
    out->region = std::move(result);
    return Complexity(out->region);
}

int OffsetRgn(HRGN rgn, int dx, int dy)
{
    auto r = RegionOf(rgn);
    if (!r)
        return RGN_ERROR;
    r->region.Offset(dx, dy);
    return Complexity(r->region);
}

BOOL PtInRegion(HRGN rgn, int x, int y)
{
    auto r = RegionOf(rgn);
    return r && r->region.Contains(POINT(x, y)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, RECT* rect)
{
    auto r = RegionOf(rgn);
    if (!r || !rect)
        return RGN_ERROR;
    *rect = r->region.Bounds();
    return Complexity(r->region);
}

std::vector<RECT> GetRegionRects(HRGN rgn)
{
    auto r = RegionOf(rgn);
    return r ? r->region.Rects() : std::vector<RECT>();
}

int SelectClipRgn(HDC hdc, HRGN rgn)
{
    auto dc = DeviceContext::From(hdc);
    if (!dc)
        return RGN_ERROR;
    auto& state = dc->Current();
    // A null region removes the clip.
    if (!rgn) {
        state.hasClip = false;
        state.clip.Clear();
        return SIMPLEREGION;
    }
    auto r = RegionOf(rgn);
    if (!r)
        return RGN_ERROR;
    state.hasClip = true;
    // The DC keeps a copy; later changes to the HRGN do not touch the clip.
    state.clip = r->region;
    return Complexity(state.clip);
}

int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw)
{
    // An empty optional means the window has no region.
    std::optional<RectRegion> region;
    if (rgn) {
        auto object = RegionOf(rgn);
        if (!object) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // The region is copied before the window lock is taken.
        region = object->region;
    }
    {
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        Window* w = core.Find(hwnd);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        w->region = std::move(region);
        // Only top-level windows pass their region to the backend.
        if (!w->IsChild())
            core.GetBackend().RegionChanged(hwnd, w->region ? &*w->region : nullptr);
    }
    // The window owns the region now.
    if (rgn)
        DeleteObject(rgn);
    // Also invalidates the window's area in the parent, mapped from screen coordinates to the
    // parent's client coordinates.
    if (redraw) {
        InvalidateRect(hwnd, nullptr, TRUE);
        if (HWND parent = GetParent(hwnd)) {
            RECT r;
            GetWindowRect(hwnd, &r);
            MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
            InvalidateRect(parent, &r, TRUE);
        }
    }
    // The region handle is deleted only on success; on a bad window it stays with the caller.
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN rgn)
{
    auto object = RegionOf(rgn);
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    Window* w = core.Find(hwnd);
    // A window without a region fails and leaves the caller's region as it was.
    if (!object || !w || !w->region)
        return RGN_ERROR;
    object->region = *w->region;
    return Complexity(object->region);
}

} // namespace tarn
