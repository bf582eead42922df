#pragma once

#include "tarnui/platform/Export.h"
#include "tarnui/platform/WinTypes.h"
#include "tarnui/platform/gdiplus/GdiplusTypes.h"

#include <cstdint>

// Calls the program makes that have no meaning on this desktop. Each succeeds and changes
// nothing, so callers written for them keep working: X has no foreground lock to share or
// lift, no cursor confinement outside a grab, no OLE apartment or drag-and-drop registration
// (no control is a drag source or target), no input-method context per window (XIM follows
// the focus) and no ANSI code page (text is UTF-8 throughout).
namespace tarn {

using HIMC = void*;
using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr UINT CP_UTF8 = 65001;

TARN_API BOOL AttachThreadInput(DWORD attach, DWORD to, BOOL on);
inline constexpr DWORD ASFW_ANY = 0xFFFFFFFF;
TARN_API BOOL AllowSetForegroundWindow(DWORD processId);
TARN_API BOOL ClipCursor(const RECT* rect);
TARN_API HRESULT OleInitialize(void* reserved);
TARN_API void OleUninitialize();
// Answers the previous context, always none.
TARN_API HIMC ImmAssociateContext(HWND hwnd, HIMC context);
// 936 under a simplified Chinese locale (LC_ALL, LC_CTYPE or LANG), else CP_UTF8.
TARN_API UINT GetACP();

} // namespace tarn

namespace tarn::gp {

struct GdiplusStartupInput {
    UINT GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

// The drawing layer needs no start: the token is only handed back.
TARN_API Status GdiplusStartup(uintptr_t* token, const GdiplusStartupInput* input, void* output);
TARN_API void GdiplusShutdown(uintptr_t token);

} // namespace tarn::gp
