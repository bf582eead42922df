/*
 * Implements a GDI device context. It holds the current selections (font, brush, bitmap and clip),
 * a stack of saved copies of them, and resolves itself to a Cairo surface for drawing. A memory DC
 * draws into its selected bitmap's surface. A window DC wraps the root window's backing pixels and
 * offsets into them by the window's client origin, clipped to what the window shows. Each object's
 * selected count tracks only the live state: Select, Restore and ReleaseAll keep it balanced,
 * while saved copies are not counted. Begin hands out a clipped cairo_t that the caller must
 * destroy.
 */
#include "tarnui/platform/gdi/DeviceContext.h"

#include "tarnui/platform/WindowCore.h"
#include "tarnui/platform/gdi/GdiTable.h"

namespace tarn {

DeviceContext::DeviceContext(Type type, HWND hwnd) : GdiObject(GdiKind::Dc), m_type(type), m_hwnd(hwnd)
{
    // Every DC starts with the stock system font and white brush. Only memory DCs get a bitmap,
    // the stock default one, so a memory DC always has a surface to resolve to until something
    // replaces it.
    m_state.font = GdiTable::Get().FindAs<FontObject>(GdiTable::Get().Stock(SYSTEM_FONT), GdiKind::Font);
    m_state.brush = GdiTable::Get().FindAs<BrushObject>(GdiTable::Get().Stock(WHITE_BRUSH), GdiKind::Brush);
    if (type == Type::Memory)
        m_state.bitmap = GdiTable::Get().FindAs<BitmapObject>(GdiTable::Get().Stock(GdiTable::kDefaultBitmap), GdiKind::Bitmap);
    Count(m_state, +1);
}

DeviceContext::~DeviceContext()
{
    // Only the window surface is owned here. It was made over backend pixels with
    // cairo_image_surface_create_for_data, so destroying it does not free those pixels.
    if (m_windowSurface)
        cairo_surface_destroy(m_windowSurface);
}

std::shared_ptr<DeviceContext> DeviceContext::From(HDC hdc)
{
    return GdiTable::Get().FindAs<DeviceContext>(hdc, GdiKind::Dc);
}

void DeviceContext::SetPaintRect(const RECT& rect)
{
    m_hasPaintRect = true;
    m_paintRect = rect;
}

void DeviceContext::Count(const State& state, int delta)
{
    if (state.bitmap)
        state.bitmap->selected += delta;
    if (state.font)
        state.font->selected += delta;
    if (state.brush)
        state.brush->selected += delta;
}

int DeviceContext::Save()
{
    // The saved copy is not counted as a selection, so selected counts reflect only the live
    // state.
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

bool DeviceContext::Restore(int level)
{
    const int count = static_cast<int>(m_saved.size());
    // A negative level counts back from the latest save.
    const int target = level < 0 ? count + level + 1 : level;
    if (level == 0 || target < 1 || target > count)
        return false;
    State restored = m_saved[static_cast<size_t>(target - 1)];
    // The bitmap of a saved state may have been selected elsewhere since.
    if (restored.bitmap && restored.bitmap != m_state.bitmap && restored.bitmap->selected > 0)
        return false;
    Count(m_state, -1);
    m_state = std::move(restored);
    Count(m_state, +1);
    // The restored state and every save after it are dropped. Restoring level 2 of 3 leaves one
    // save.
    m_saved.resize(static_cast<size_t>(target - 1));
    return true;
}

void DeviceContext::Select(std::shared_ptr<BitmapObject> bitmap)
{
    if (m_state.bitmap)
        --m_state.bitmap->selected;
    m_state.bitmap = std::move(bitmap);
    if (m_state.bitmap)
        ++m_state.bitmap->selected;
}

void DeviceContext::Select(std::shared_ptr<FontObject> font)
{
    if (m_state.font)
        --m_state.font->selected;
    m_state.font = std::move(font);
    if (m_state.font)
        ++m_state.font->selected;
}

void DeviceContext::Select(std::shared_ptr<BrushObject> brush)
{
    if (m_state.brush)
        --m_state.brush->selected;
    m_state.brush = std::move(brush);
    if (m_state.brush)
        ++m_state.brush->selected;
}

void DeviceContext::ReleaseAll()
{
    Count(m_state, -1);
    // Counts are released before the state is cleared, so objects are no longer held as selected
    // by this DC, and its saves are discarded too.
    m_state = State();
    m_saved.clear();
}

bool DeviceContext::Resolve(Target* target)
{
    *target = Target();
    RECT bounds;
    if (m_type == Type::Memory) {
        if (!m_state.bitmap)
            return false;
        target->surface = m_state.bitmap->surface;
        bounds = RECT(0, 0, m_state.bitmap->Width(), m_state.bitmap->Height());
    } else if (m_type == Type::Window) {
        auto& core = WindowCore::Get();
        auto lock = core.Lock();
        Window* w = core.Find(m_hwnd);
        if (!w)
            return false;
        HWND root = core.RootOf(m_hwnd);
        const POINT origin = core.ClientOriginLocked(m_hwnd);
        const POINT rootOrigin = core.ClientOriginLocked(root);
        target->dx = origin.x - rootOrigin.x;
        target->dy = origin.y - rootOrigin.y;
        // Children draw into their root's backing. dx and dy place this window's client origin
        // inside it.
        const PixelBuffer px = core.GetBackend().Backing(root);
        if (!px.pixels || px.width <= 0 || px.height <= 0)
            return false;
        // The wrapping surface is cached and is rebuilt only when the backend hands out different
        // pixels or a new size. The stride is given in pixels and converted to bytes for ARGB32.
        if (px.pixels != m_windowPixels || !m_windowSurface || cairo_image_surface_get_width(m_windowSurface) != px.width ||
            cairo_image_surface_get_height(m_windowSurface) != px.height) {
            if (m_windowSurface)
                cairo_surface_destroy(m_windowSurface);
            m_windowSurface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.pixels),
                                                                  CAIRO_FORMAT_ARGB32, px.width, px.height, px.stride * 4);
            m_windowPixels = px.pixels;
        }
        target->surface = m_windowSurface;
        // A window DC draws where the window shows: not over clipped children and siblings.
        target->area = core.VisibleRegionLocked(m_hwnd);
        // The visible region is in this window's client coordinates, so the backing bounds are
        // shifted by -dx and -dy before they are intersected.
        target->area.Intersect(RECT(-target->dx, -target->dy, px.width - target->dx, px.height - target->dy));
        if (m_hasPaintRect)
            target->area.Intersect(m_paintRect);
    } else {
        return false;
    }
    if (cairo_surface_status(target->surface) != CAIRO_STATUS_SUCCESS)
        return false;
    // A memory DC may draw anywhere on its bitmap, and the clip region then narrows either kind of
    // DC.
    if (m_type == Type::Memory)
        target->area = RectRegion(bounds);
    if (m_state.hasClip)
        target->area.Intersect(m_state.clip);
    return true;
}

cairo_t* DeviceContext::Begin()
{
    Target target;
    if (!Resolve(&target) || target.area.IsEmpty())
        return nullptr;
    // DIB bits and window backings are also written directly (copied rows, filled areas). Cairo
    // must not trust what it remembers of the surface: one it still takes for clear turns every
    // OVER into a copy, and transparent parts of a picture punch holes in what lies below.
    cairo_surface_mark_dirty(target.surface);
    cairo_t* cr = cairo_create(target.surface);
    // After the translate, clip rectangles and drawing calls use client coordinates while landing
    // at dx and dy on the shared surface.
    cairo_translate(cr, target.dx, target.dy);
    for (const RECT& r : target.area.Rects())
        cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_clip(cr);
    return cr;
}

bool DeviceContext::PresentArea(HWND* root, RECT* area)
{
    if (m_type != Type::Window)
        return false;
    Target target;
    if (!Resolve(&target) || target.area.IsEmpty())
        return false;
    *area = target.area.Bounds();
    // The area is moved into root coordinates, the space of the backing the caller presents.
    area->OffsetRect(target.dx, target.dy);
    auto& core = WindowCore::Get();
    auto lock = core.Lock();
    *root = core.RootOf(m_hwnd);
    return *root != nullptr;
}

} // namespace tarn
