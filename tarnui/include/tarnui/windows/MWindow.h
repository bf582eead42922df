#pragma once

#include "tarnui/platform/CRect.h"
#include "tarnui/platform/CString.h"
#include "tarnui/platform/Export.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinTypes.h"

namespace TarnUI {

using tarn::CPoint;
using tarn::CRect;
using tarn::CString;
using tarn::DWORD;
using tarn::HWND;
using tarn::LPARAM;
using tarn::LRESULT;
using tarn::POINT;
using tarn::WPARAM;

// A thin object around one top-level window: the window procedure hands every message to the
// object's OnWindowMessage. Calls that need the window do nothing and answer 0, -1 or null
// while there is none.
class TARN_API MWindow {
public:
    MWindow();
    virtual ~MWindow();
    MWindow(const MWindow&) = delete;
    MWindow& operator=(const MWindow&) = delete;

    virtual const wchar_t* GetWindowClassName() const { return L"TarnClient"; }
    // A system class to copy the procedure of; null registers the window's own class.
    virtual const wchar_t* GetSuperClassName() const { return nullptr; }
    virtual void ShowWindow(int cmd);
    virtual LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam);
    virtual int PreTranslateMessage(tarn::MSG* msg);
    virtual int OnInitDialog() { return 1; }
    virtual void OnDestroyMessage(HWND) {}

    HWND Create(HWND parent);
    HWND Create(HWND parent, CRect rect);
    HWND Create(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, CRect rect);
    HWND Create(HWND parent, const wchar_t* title, DWORD style, DWORD exStyle, CRect rect, tarn::HMENU menu);
    HWND GetSafeHwnd() const { return m_hwnd; }
    HWND GetParentHwnd() const { return m_parent; }
    bool RegisterWindowClass();
    bool RegisterSuperClass();

    void SetIcon(unsigned resourceId);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // 0 when the style stays as it was; otherwise sets it (and, when swpFlags is non-zero, lets
    // the frame know without moving, sizing, reordering or activating) and answers 1.
    int ModifyStyle(DWORD remove, DWORD add, unsigned swpFlags = 0);
    int ModifyExStyle(DWORD remove, DWORD add, unsigned swpFlags = 0);

    CRect GetClientRect() const;
    CRect GetWindowRect() const;
    int SetWindowTextW(const wchar_t* text);
    int GetWindowTextW(CString& text) const;
    int GetWindowTextLengthW() const;
    int EnableWindow(int enable);
    int IsWindowEnabled() const;
    int IsWindowVisible() const;
    int IsIconic() const;
    int InvalidateRect(CRect rect, int erase);
    HWND SetCapture();
    int ReleaseCapture();
    HWND SetFocus();
    tarn::UINT_PTR SetTimer(tarn::UINT_PTR id, unsigned elapse, tarn::TIMERPROC proc = nullptr);
    int KillTimer(tarn::UINT_PTR id);
    int ClientToScreen(CPoint& point) const;
    int ClientToScreen(CRect& rect) const;
    int ScreenToClient(CPoint& point) const;
    int ScreenToClient(CRect& rect) const;
    int SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, unsigned flags);
    int MoveWindow(int x, int y, int width, int height, int repaint = 1);
    int MoveWindow(const tarn::RECT* rect, int repaint = 1);
    int DestroyWindow();
    LRESULT SendMessageW(unsigned msg, WPARAM wparam = 0, LPARAM lparam = 0);
    int PostMessageW(unsigned msg, WPARAM wparam = 0, LPARAM lparam = 0);

    // Runs the window modally over its owner; the wparam of the WM_CLOSE that ended it, 0 when
    // it went without one, -1 (as unsigned) without a window. A WM_QUIT taken here ends the loop
    // and is posted again for the outer loop.
    unsigned ShowModal(int cmdShow = tarn::SW_SHOWNORMAL);
    // On the reference window, else the owner (the parent's client area for a child); on the
    // monitor's work area when that one is missing, hidden or minimised.
    void CenterWindow(MWindow* reference = nullptr);
    void BringToTop();

    static LRESULT WndProc(HWND hwnd, tarn::UINT msg, WPARAM wparam, LPARAM lparam);
    static LRESULT ControlProc(HWND hwnd, tarn::UINT msg, WPARAM wparam, LPARAM lparam);

protected:
    HWND m_parent = nullptr;
    HWND m_hwnd = nullptr;
    tarn::WNDPROC m_oldProc;

private:
    static LRESULT Forward(MWindow* self, HWND hwnd, tarn::UINT msg, WPARAM wparam, LPARAM lparam, bool byProperty);
    int ModifyWord(int index, DWORD remove, DWORD add, unsigned swpFlags);
};

} // namespace TarnUI
