/*
 * Defines the Windows-shaped integer aliases, opaque handle types, message and window-creation
 * records, and word-packing helpers that the window and drawing layers share. Handles are pointers
 * to structs declared without a body, RECT, POINT and SIZE are the library's own geometry classes,
 * and messages carry coordinates and ids packed into WPARAM and LPARAM by the helpers at the end.
 */
#pragma once

#include "tarnui/platform/CPoint.h"
#include "tarnui/platform/CRect.h"
#include "tarnui/platform/CSize.h"

#include <cstdint>

// Macros, guarded the way other C libraries guard theirs, so either may come first.
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// The Windows-shaped value types of the window layer. Handles are opaque ids that the core
// checks on every use, so a handle kept past its window's destruction is simply "not a window".
namespace tarn {

using BYTE = uint8_t;
using WORD = uint16_t;
using SHORT = int16_t;
using DWORD = uint32_t;
using COLORREF = DWORD; // 0x00BBGGRR
using UINT = uint32_t;
using LONG = int32_t;
using BOOL = int;
using ATOM = uint16_t;
using UINT_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using LONG_PTR = intptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HANDLE = void*;
using LPVOID = void*;


// These structs are only declared here, so each handle kind is a distinct pointer type: an HWND
// cannot be passed where an HDC is expected, and no handle can be dereferenced.
struct HWND__;
struct HINSTANCE__;
struct HMENU__;
struct HICON__;
struct HCURSOR__;
struct HBRUSH__;
struct HDC__;
struct HMONITOR__;
using HWND = HWND__*;
using HINSTANCE = HINSTANCE__*;
using HMENU = HMENU__*;
using HICON = HICON__*;
using HCURSOR = HCURSOR__*;
using HBRUSH = HBRUSH__*;
using HDC = HDC__*;
using HMONITOR = HMONITOR__*;

// The geometry types are the library's own; their fields carry the Windows names.
using RECT = CRect;
using POINT = CPoint;
using SIZE = CSize;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
using LPTIMECALLBACK = void (*)(UINT timerId, UINT msg, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
    // The character a key press produces, for TranslateMessage.
    DWORD lPrivate = 0;
};

// The fields run cy, cx, y, x, the reverse of CreateWindowExW's x, y, width, height, so aggregate
// initialisers must follow this order rather than the call's.
struct CREATESTRUCTW {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const wchar_t* lpszName = nullptr;
    const wchar_t* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos = nullptr;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    // Zero-initialised so a PAINTSTRUCT declared on the stack holds no stray bytes before
    // BeginPaint fills it.
    BYTE rgbReserved[32] = {};
};

struct WNDCLASSEXW {
    UINT cbSize = sizeof(WNDCLASSEXW);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const wchar_t* lpszMenuName = nullptr;
    const wchar_t* lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};

struct MONITORINFO {
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};

struct TIMECAPS {
    UINT wPeriodMin = 0;
    UINT wPeriodMax = 0;
};

// Each helper masks after shifting, so bits above the chosen field are dropped: HIWORD(0x12345678)
// is 0x1234 and LOBYTE(0x1234) is 0x34.
constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(uintptr_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(uintptr_t v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr DWORD MAKELONG(int lo, int hi)
{
    // Both halves are masked to 16 bits first, so a negative lo cannot spill into hi: MAKELONG(-1,
    // 2) is 0x0002FFFF.
    return (static_cast<DWORD>(hi) & 0xFFFFu) << 16 | (static_cast<DWORD>(lo) & 0xFFFFu);
}
constexpr LPARAM MAKELPARAM(int lo, int hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr WPARAM MAKEWPARAM(int lo, int hi) { return static_cast<WPARAM>(MAKELONG(lo, hi)); }
constexpr LRESULT MAKELRESULT(int lo, int hi) { return static_cast<LRESULT>(MAKELONG(lo, hi)); }
// Coordinates travel as signed words: negative while the pointer is captured outside.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lp))); }
// The cast through SHORT restores the sign that MAKELPARAM dropped: from 0x0002FFFF, GET_X_LPARAM
// gives -1 and GET_Y_LPARAM gives 2.
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lp))); }
// The wheel delta is the signed high word, so a wParam of 0xFF880000 reads as -120, one notch
// toward the user.
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM wp) { return static_cast<SHORT>(HIWORD(wp)); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM wp) { return LOWORD(wp); }

// The numeric id travels as the pointer value itself; the result must never be read as a string.
inline const wchar_t* MAKEINTRESOURCEW(uintptr_t id) { return reinterpret_cast<const wchar_t*>(id); }
// Any pointer whose value fits in 16 bits counts as an integer id, so a real string pointer must
// lie above 0xFFFF to be told apart.
inline bool IS_INTRESOURCE(const wchar_t* p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }

} // namespace tarn
