#pragma once

#include "tarnui/core/MObject.h"
#include "tarnui/core/MemoryCanvas.h"
#include "tarnui/platform/CString.h"
#include "tarnui/platform/WinGdi.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace TarnUI {

using tarn::CString;
using tarn::HDC;

class PaintManager;

// A layout position resolved between two bounds (PositionItem2Value).
struct FS_POSITION_ITEM {
    int mode = 0;
    int fromEnd = 0;
    float value = 0;
};

// A windowless control. Its rect is in window client coordinates. It owns its area children
// (drawn beneath it, never routed input) and its children (drawn above it, routed input).
class TARN_API MControl : public MObject {
public:
    MControl(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MControl() override;
    MControl(const MControl&) = delete;
    MControl& operator=(const MControl&) = delete;

    // MObject
    const wchar_t* GetClassNameW() const override { return L"FSControl"; }

    // Slots of every control, in their order.
    virtual void InitControl(PaintManager* manager);
    virtual bool PtInRect(CPoint point);
    virtual void DrawControl(HDC& dc, CRect clip) = 0;
    virtual int DrawSubControls(HDC& dc, CRect clip);
    virtual int IsDraw(CPoint point);
    virtual void SetUpdate(int valid, unsigned long backColor);
    virtual int SetControlFocus(int focus);
    virtual void InitUI(CRect rect);
    virtual int OnMousePointChange(CPoint& point);
    virtual int OnCheckMouseResponse(unsigned flags, CPoint point);
    virtual LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam);
    virtual LRESULT OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam);
    virtual void SetControlRect(CRect rect);
    virtual void SetControlVisible(int visible);
    virtual void SetControlWndVisible(int visible);
    virtual void SetControlEnabled(int enabled);
    virtual int OnControlTimer();
    virtual tarn::HBITMAP GetControlDropBitmap();
    virtual int OnControlMouseMove(unsigned flags, CPoint point);
    virtual int OnControlSetCursor(unsigned flags, CPoint point);
    virtual int OnControlLButtonDown(unsigned flags, CPoint point);
    virtual int OnControlLButtonUp(unsigned flags, CPoint point);
    virtual int OnControlLButtonDblClk(unsigned flags, CPoint point);
    virtual int OnControlScroll(int kind, unsigned down, CPoint point);
    virtual int OnControlRButtonDown(unsigned flags, CPoint point);
    virtual int OnControlRButtonUp(unsigned flags, CPoint point);
    virtual int OnControlRButtonDblClk(unsigned flags, CPoint point);
    virtual int OnControlKeyDown(unsigned key, unsigned repeat, unsigned modifier);
    virtual void OnPositionChange();
    virtual void InvalidateRect(const tarn::RECT* rect, int erase);

    // Fields.
    MObject* GetParantObject() const { return m_parent; }
    void SetParent(MObject* parent) { m_parent = parent; }
    PaintManager* GetManager() const { return m_manager; }
    void SetManager(PaintManager* manager);
    unsigned GetControlID() const { return m_id; }
    CRect GetRect() const { return m_rect; }
    void SetRect(CRect rect);
    void SetRect(int x, int y, int width, int height) { SetRect(CRect(x, y, x + width, y + height)); }
    int IsVisible() const { return m_visible; }
    void SetVisible(int visible) { SetVisible(visible, 1); }
    void SetVisible(int visible, int redraw);
    int IsEnabled() const { return m_enabled; }
    void SetEnabled(int enabled);
    int IsDragDrop() const { return m_dragSource; }
    void SetDragDrop(int on) { m_dragSource = on ? 1 : 0; }
    int GetRresponse() const { return m_response; }
    void SetRresponse(int on) { m_response = on ? 1 : 0; }
    int IsTabStop() const { return m_tabStop; }
    void SetTabStop(int on) { m_tabStop = on ? 1 : 0; }
    int GetDblClk() const { return m_dblClk; }
    int IsKeyDown() const { return m_keyDown; }
    int IsFocused() const { return m_focused; }
    // The accelerator key and its modifier code (0x10 Shift, 0x11 Ctrl, 0x12 Alt); 0 = none.
    void SetAccelerator(unsigned key, unsigned modifier) { m_accelKey = key; m_accelModifier = modifier; }
    int GetUpdate() const { return m_cacheValid; }
    int IsAnimating() const { return m_animating; }
    int IsRunTimer() const { return m_timerEnabled; }
    // Turning it on wakes the window's paused multimedia timer.
    void SetRunTimer(int on);
    int UseImageECM() const { return m_imageECM; }
    const CString& GetTooltip() const { return m_tooltip; }
    void SetTooltip(const wchar_t* text) { m_tooltip = text; }
    // Shows `text` at once as the window's tooltip and records this control as its owner.
    void SetTooltip(const CString& text, CRect rect);
    void ClearTooltip();
    int SetCursorEx(const wchar_t* name);
    tarn::HCURSOR GetCursor() const { return m_cursor; }

    // Tree.
    MControl* GetControl(unsigned id);
    // A copy of the children list, taken under its lock.
    std::vector<MControl*> GetControls();
    std::vector<MControl*> GetAreaControls();
    MControl* GetMouseChild() const { return m_mouseChild; }
    int RemoveControl(MControl* control);
    void RemoveAllControl();
    // Appends a control this one now owns: kind 0 to the area children, 1 to the children.
    bool AddChild(unsigned kind, MControl* control);
    int IsParentVisible();
    LRESULT SendMessageW(unsigned msg, WPARAM wparam, LPARAM lparam);
    static int PositionItem2Value(const FS_POSITION_ITEM& item, int low, int high);

    // Input routed from the window (points in window client coordinates).
    int OnMouseMove(unsigned flags, CPoint point);
    int OnLButtonDown(unsigned flags, CPoint point) { return OnButtonDown(flags, point, false); }
    int OnLButtonUp(unsigned flags, CPoint point) { return OnButtonUp(flags, point, false); }
    int OnLButtonDblClk(unsigned flags, CPoint point) { return OnButtonDblClk(flags, point, false); }
    int OnRButtonDown(unsigned flags, CPoint point) { return OnButtonDown(flags, point, true); }
    int OnRButtonUp(unsigned flags, CPoint point) { return OnButtonUp(flags, point, true); }
    int OnRButtonDblClk(unsigned flags, CPoint point) { return OnButtonDblClk(flags, point, true); }
    int OnScroll(int kind, unsigned down, CPoint point);
    int OnKeyDown(unsigned key, unsigned repeat, unsigned modifier);
    int OnTimer();

    // Repaint requests and drawing.
    void UpdateControl(int rebuild = 1, int force = 0);
    void UpdateControl(CRect rect, int force, int rebuild);
    void UpdateAControl(int rebuild = 0, int force = 0);
    void Draw(HDC& dc, CRect clip);
    void UpdateMemDC(HDC& dc, int cx, int cy);
    void UpdateAnimateDC(HDC& dc, int cx, int cy);
    HDC GetCacheDC() const { return m_cache.DC(); }
    HDC GetAnimateDC() const { return m_animation.DC(); }
    void AddMTimer();

    // Forgets `control` wherever this control points at it (mouse child).
    void ForgetChild(MControl* control);
    // Depth-first: each control, then its subtree; the first with that id.
    static MControl* FindControl(const std::vector<MControl*>& list, unsigned id);

protected:
    // For controls that cache their picture: when the cache is invalid (or of another size),
    // recreates it, copies the background under the control from `dc` into it and answers true;
    // the caller then draws itself into GetCacheDC() with the control's top-left at (0, 0).
    bool PrepareCache(HDC& dc);
    // Copies the cached picture onto `dc` at the control's rect (inside Draw, only the part within
    // its clip).
    void BlitCache(HDC& dc);
    // The same for a cache of `slots` pictures of the control side by side (one per state),
    // each starting as the background under it; slot i is drawn at (i * width, 0).
    bool PrepareStrip(HDC& dc, int slots);
    // Copies slot `slot` of the strip onto `dc` at the control's rect.
    void BlitStrip(HDC& dc, int slot);

    int OnButtonDown(unsigned flags, CPoint point, bool right);
    int OnButtonUp(unsigned flags, CPoint point, bool right);
    int OnButtonDblClk(unsigned flags, CPoint point, bool right);
    CPoint ChildPoint(const MControl* child, CPoint window, CPoint content) const;

    MObject* m_parent;
    PaintManager* m_manager = nullptr;
    unsigned m_id;
    CRect m_rect;
    int m_visible;
    int m_enabled;
    int m_dragSource = 0;
    int m_response = 1;
    int m_tabStop = 0;
    int m_dblClk = 0;
    int m_pressedInside = 0;
    int m_keyDown = 0;
    int m_focused = 0;
    unsigned m_accelKey = 0;
    unsigned m_accelModifier = 0;
    // Cleared by the worker when live colours change while the UI thread draws.
    std::atomic<int> m_cacheValid = 0;
    int m_animating = 0;
    int m_timerEnabled = 0;
    int m_imageECM = 0;
    std::recursive_mutex m_areaLock;
    std::vector<MControl*> m_areas;
    std::recursive_mutex m_childLock;
    std::vector<MControl*> m_children;
    MControl* m_mouseChild = nullptr;
    MemoryCanvas m_cache;
    MemoryCanvas m_animation;
    CString m_tooltip;
    tarn::HCURSOR m_cursor = nullptr;
    int m_trackOutside = 0;
    int m_wasOutside = 1;

private:
    // Copies `size` of the cache from column `x` onto `dc` at the control's top-left.
    void CopyCache(HDC& dc, int x, CSize size);

    // The clip of the Draw under way: a live frame repaints a small part of the window, and the
    // controls under it must not copy their whole pictures for it.
    const CRect* m_drawClip = nullptr;
};

} // namespace TarnUI
