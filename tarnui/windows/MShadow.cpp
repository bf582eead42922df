/*
 * Draws a drop shadow in a separate layered, click-through tool window that follows a parent
 * window. Create subclasses the parent's procedure and records the shadow in a process-wide map
 * keyed by parent HWND. ParentProc finds the shadow there, lets the original procedure run, then
 * has Follow reposition, hide or restack the shadow. Update paints an image or a computed fade
 * into a per-pixel-alpha canvas and pushes it to the window, and each setter stores its value and
 * calls Update at once.
 */
#include "tarnui/windows/MShadow.h"

#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/windows/PushLayered.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace TarnUI {

using namespace tarn;

namespace {

constexpr const wchar_t* kShadowClass = L"ShadowWnd";
// Bound for size, offset and sharpness: sizes and offsets accept -35..35, and sharpness accepts
// 0..35.
constexpr int kLimit = 35;

// Shadows by parent window, so one parent procedure serves them all.
std::mutex g_lock;
std::map<HWND, MShadow*>& Shadows()
{
    static std::map<HWND, MShadow*> map;
    return map;
}

MShadow* ShadowOf(HWND parent)
{
    std::lock_guard lock(g_lock);
    auto found = Shadows().find(parent);
    return found == Shadows().end() ? nullptr : found->second;
}

bool InRange(int value, int limit)
{
    return value >= -limit && value <= limit;
}

} // namespace

// Unhooks the parent first, so its procedure stops routing messages here, then destroys the shadow
// window if it still exists.
MShadow::~MShadow()
{
    Detach();
    if (m_hwnd && IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
    m_canvas.Free();
}

// A class that is already registered counts as success, so every Create may call this.
bool MShadow::Initialize(HINSTANCE instance, bool)
{
    WNDCLASSEXW wc;
    wc.lpfnWndProc = &MShadow::ShadowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kShadowClass;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool MShadow::Create(PaintManager* manager)
{
    // Fails when the shadow is switched off, there is no manager, or a window already exists, so
    // repeated calls never stack shadows.
    if (!m_show || !manager || m_hwnd)
        return false;
    HWND parent = manager->GetPaintWnd();
    if (!parent || !IsWindow(parent) || !Initialize(Manager::GetInstance()))
        return false;
    // Owned by the parent's owner rather than the parent, so it can stay behind the parent.
    m_hwnd = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kShadowClass,
                             L"", WS_POPUP, 0, 0, 1, 1, GetWindow(parent, GW_OWNER), nullptr, Manager::GetInstance(),
                             nullptr);
    if (!m_hwnd)
        return false;
    m_parent = parent;
    {
        // The map entry must exist before the procedure is swapped, because ParentProc finds its
        // shadow only through the map.
        std::lock_guard lock(g_lock);
        Shadows()[parent] = this;
    }
    // SetWindowLongPtrW returns the previous procedure, which ParentProc chains to for every
    // message.
    m_parentProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MShadow::ParentProc)));
    // A hidden, minimized or maximized parent gets no shadow until a later message triggers
    // Update.
    if (IsWindowVisible(parent) && !IsIconic(parent) && !IsZoomed(parent))
        Update();
    return true;
}

void MShadow::Detach()
{
    if (!m_parent)
        return;
    {
        std::lock_guard lock(g_lock);
        Shadows().erase(m_parent);
    }
    // Restores the old procedure only while ParentProc is still installed, so a procedure
    // installed later on top of it is not cut out.
    if (IsWindow(m_parent) && m_parentProc &&
        GetWindowLongPtrW(m_parent, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&MShadow::ParentProc))
        SetWindowLongPtrW(m_parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_parentProc));
    m_parent = nullptr;
}

// Hit tests and clicks pass through the shadow, and it never takes activation.
LRESULT MShadow::ShadowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    if (msg == WM_NCHITTEST)
        return HTTRANSPARENT;
    if (msg == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

LRESULT MShadow::ParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    MShadow* shadow = ShadowOf(hwnd);
    if (!shadow)
        return DefWindowProcW(hwnd, msg, wparam, lparam);
    WNDPROC previous = shadow->m_parentProc;
    // WM_NCDESTROY is the parent's last message: the shadow unhooks and destroys its own window,
    // and the saved procedure still receives the message.
    if (msg == WM_NCDESTROY) {
        shadow->Detach();
        if (shadow->m_hwnd && IsWindow(shadow->m_hwnd))
            DestroyWindow(shadow->m_hwnd);
        shadow->m_hwnd = nullptr;
        return CallWindowProcW(previous, hwnd, msg, wparam, lparam);
    }
    const LRESULT result = CallWindowProcW(previous, hwnd, msg, wparam, lparam);
    // The parent's handler may have destroyed it (and so the shadow's link) meanwhile.
    if (ShadowOf(hwnd) == shadow)
        shadow->Follow(msg, wparam);
    return result;
}

void MShadow::Follow(UINT msg, WPARAM wparam)
{
    if (!m_hwnd)
        return;
    switch (msg) {
    case WM_SIZE:
        if (wparam == SIZE_MINIMIZED || wparam == SIZE_MAXIMIZED)
            ShowWindow(m_hwnd, SW_HIDE);
        else
            Update();
        break;
    case WM_MOVE:
    case WM_SHOWWINDOW:
        Update();
        break;
    // Passing the parent as insert-after puts the shadow directly below it in Z order.
    case WM_ACTIVATE:
    case WM_WINDOWPOSCHANGED:
        if (IsWindowVisible(m_hwnd))
            SetWindowPos(m_hwnd, m_parent, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    default:
        break;
    }
}

// Image shadows grow each side by the matching corner inset and computed ones by m_size, then both
// shift by the offset. For example, parent (100,100,300,200) with size 5 and offset (2,3) gives
// (97,98,307,208); a negative size shrinks the rectangle.
CRect MShadow::ShadowRect() const
{
    RECT r;
    if (!m_parent || !GetWindowRect(m_parent, &r))
        return CRect();
    CRect rect(r);
    if (m_image)
        rect = CRect(rect.left - m_corner.left, rect.top - m_corner.top, rect.right + m_corner.right,
                     rect.bottom + m_corner.bottom);
    else
        rect.InflateRect(m_size, m_size);
    rect.OffsetRect(m_x, m_y);
    return rect;
}

void MShadow::Update()
{
    if (!m_hwnd || !m_parent)
        return;
    if (!m_show || m_disabled || !IsWindowVisible(m_parent) || IsIconic(m_parent) || IsZoomed(m_parent)) {
        ShowWindow(m_hwnd, SW_HIDE);
        return;
    }
    const CRect rect = ShadowRect();
    const int w = rect.Width();
    const int h = rect.Height();
    if (w <= 0 || h <= 0)
        return;
    HDC screen = GetDC(nullptr);
    // The canvas is recreated at the current size on every update, before either drawing path
    // writes into it.
    m_canvas.Create(screen, w, h, true);
    ReleaseDC(nullptr, screen);
    if (m_image) {
        gp::Graphics g(m_canvas.DC());
        g.Clear(gp::Color(0, 0, 0, 0));
        MRender::DrawImageFrameMID(g, m_image.get(), CRect(0, 0, w, h), 0, 0,
                                   static_cast<int>(m_image->GetWidth()), static_cast<int>(m_image->GetHeight()),
                                   m_corner.left, m_corner.top, m_corner.right, m_corner.bottom);
    } else {
        DrawComputed(w, h);
    }
    // The window is placed and shown beneath the parent before the canvas pixels are pushed to it.
    SetWindowPos(m_hwnd, m_parent, rect.left, rect.top, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    PushLayered(m_hwnd, m_canvas.DC(), CSize(w, h));
}

// A box blur of the parent's rectangle: full darkness inside, fading over `sharpness` pixels at
// the edges of the grown rectangle.
void MShadow::DrawComputed(int w, int h)
{
    auto* bits = reinterpret_cast<uint32_t*>(m_canvas.Bits());
    if (!bits)
        return;
    const int fade = static_cast<int>(m_sharpness);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // edge is the distance to the nearest border, and alpha follows ((edge+0.5)/fade)
            // squared. With fade 10 and darkness 200, edge 0 gives lround(0.5)=1, edge 4 gives 41,
            // edge 9 gives 181, and edge 10 or more gives 200. Sharpness 0 fills every pixel at
            // full darkness.
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const double k = fade > 0 ? std::min(1.0, (edge + 0.5) / fade) : 1.0;
            const auto a = static_cast<uint32_t>(std::lround(m_darkness * k * k));
            // Channels are scaled by alpha, so the pixels are premultiplied, then packed as alpha,
            // red, green and blue from the high byte down.
            const uint32_t r = GetRValue(m_colour) * a / 255;
            const uint32_t g = GetGValue(m_colour) * a / 255;
            const uint32_t b = GetBValue(m_colour) * a / 255;
            bits[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

// The name is taken relative to the skin folder; a null or empty name returns 0 and leaves the
// current image alone.
int MShadow::SetImage(const wchar_t* file)
{
    if (!file || !*file)
        return 0;
    return UseImage(MRender::LoadImageFromFile(Manager::GetSkinFolder() + file));
}

int MShadow::SetImage(unsigned resourceId)
{
    return UseImage(MRender::LoadImageFromIDResource(resourceId, L"PNG", Manager::GetInstance()));
}

// A failed load returns 0 and keeps the previous image; a successful one switches the shadow to
// image mode.
int MShadow::UseImage(std::unique_ptr<gp::Image> image)
{
    if (!image)
        return 0;
    m_image = std::move(image);
    Update();
    return 1;
}

int MShadow::SetShadowCorner(const RECT& corner)
{
    if (corner.left < 0 || corner.top < 0 || corner.right < 0 || corner.bottom < 0)
        return 0;
    m_corner = CRect(corner);
    Update();
    return 1;
}

void MShadow::ShowShadow(bool show)
{
    m_show = show;
    Update();
}

void MShadow::DisableShadow(bool disable)
{
    m_disabled = disable;
    Update();
}

// Each range-checked setter returns 0 and keeps the old value when it rejects, or stores the
// value, redraws and returns 1.
int MShadow::SetSize(int size)
{
    if (!InRange(size, kLimit))
        return 0;
    m_size = size;
    Update();
    return 1;
}

int MShadow::SetSharpness(unsigned value)
{
    if (value > static_cast<unsigned>(kLimit))
        return 0;
    m_sharpness = value;
    Update();
    return 1;
}

int MShadow::SetDarkness(unsigned value)
{
    if (value > 255)
        return 0;
    m_darkness = value;
    Update();
    return 1;
}

int MShadow::SetPosition(int x, int y)
{
    if (!InRange(x, kLimit) || !InRange(y, kLimit))
        return 0;
    m_x = x;
    m_y = y;
    Update();
    return 1;
}

int MShadow::SetColor(COLORREF colour)
{
    m_colour = colour;
    Update();
    return 1;
}

// Copies every appearance setting but not the show or disabled flags, then redraws the target. The
// image object is assigned over, not loaded again.
void MShadow::CopyShadow(MShadow* other) const
{
    if (!other)
        return;
    other->m_darkness = m_darkness;
    other->m_sharpness = m_sharpness;
    other->m_size = m_size;
    other->m_x = m_x;
    other->m_y = m_y;
    other->m_colour = m_colour;
    other->m_image = m_image;
    other->m_corner = m_corner;
    other->Update();
}

} // namespace TarnUI
