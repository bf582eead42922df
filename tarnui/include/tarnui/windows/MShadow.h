#pragma once

#include "tarnui/core/MemoryCanvas.h"
#include "tarnui/platform/CRect.h"
#include "tarnui/platform/Export.h"
#include "tarnui/platform/WinTypes.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"

#include <memory>

namespace TarnUI {

class PaintManager;

// The soft shadow behind a window: a layered, click-through window that follows its parent
// (moves, sizes, hides while the parent is minimised or maximised, goes with it). Setters refuse
// values out of range with 0 and change nothing.
class TARN_API MShadow {
public:
    MShadow() = default;
    ~MShadow();
    MShadow(const MShadow&) = delete;
    MShadow& operator=(const MShadow&) = delete;

    // Registers the shadow window class; false when it cannot be.
    static bool Initialize(tarn::HINSTANCE instance, bool layered = true);
    // Makes the shadow of the manager's window; only while showing is on.
    bool Create(PaintManager* manager);

    void ShowShadow(bool show);
    bool IsShowShadow() const { return m_show; }
    void DisableShadow(bool disable);
    bool IsDisableShadow() const { return m_disabled; }
    int SetSize(int size);            // -35..35
    int SetSharpness(unsigned value); // 0..35
    int SetDarkness(unsigned value);  // 0..255
    int SetPosition(int x, int y);    // each -35..35
    int SetColor(tarn::COLORREF colour);
    // A skin picture (or a "PNG" resource of the library's instance) drawn as a nine-grid in
    // place of the computed shadow; 0 and no change when it cannot be read.
    int SetImage(const wchar_t* file);
    int SetImage(unsigned resourceId);
    // The picture's borders (left, top, right, bottom): how far it reaches past the parent on
    // each side, and the nine-grid's corners. Negative borders are refused with 0.
    int SetShadowCorner(const tarn::RECT& corner);
    bool HasImage() const { return m_image != nullptr; }
    int GetSize() const { return m_size; }
    unsigned GetSharpness() const { return m_sharpness; }
    unsigned GetDarkness() const { return m_darkness; }
    tarn::CPoint GetPosition() const { return {m_x, m_y}; }
    tarn::HWND GetShadowWnd() const { return m_hwnd; }
    // The picture it would show now: the parent's rect grown by the size (by the corner's
    // borders with a picture), moved by the offsets.
    tarn::CRect ShadowRect() const;
    void CopyShadow(MShadow* other) const;

private:
    static tarn::LRESULT ParentProc(tarn::HWND hwnd, tarn::UINT msg, tarn::WPARAM wparam, tarn::LPARAM lparam);
    static tarn::LRESULT ShadowProc(tarn::HWND hwnd, tarn::UINT msg, tarn::WPARAM wparam, tarn::LPARAM lparam);
    void Follow(tarn::UINT msg, tarn::WPARAM wparam);
    void Update();
    void Detach();
    int UseImage(std::unique_ptr<tarn::gp::Image> image);
    void DrawComputed(int w, int h);

    tarn::HWND m_hwnd = nullptr;
    tarn::HWND m_parent = nullptr;
    tarn::WNDPROC m_parentProc = nullptr;
    unsigned m_darkness = 150;
    unsigned m_sharpness = 5;
    int m_size = 0;
    int m_x = 5;
    int m_y = 5;
    tarn::COLORREF m_colour = 0;
    bool m_show = true;
    bool m_disabled = false;
    MemoryCanvas m_canvas;
    std::shared_ptr<tarn::gp::Image> m_image;
    tarn::CRect m_corner;
};

} // namespace TarnUI
