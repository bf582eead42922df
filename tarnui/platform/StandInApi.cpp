#include "tarnui/platform/StandIns.h"

#include "tarnui/platform/WinUser.h"

#include <atomic>

namespace tarn {

namespace {

std::atomic<UINT> g_caretBlink{530};
std::atomic<uintptr_t> g_gdiplusTokens{0};

} // namespace

UINT GetCaretBlinkTime() { return g_caretBlink.load(); }

BOOL SetCaretBlinkTime(UINT ms)
{
    if (ms == 0)
        return FALSE;
    g_caretBlink = ms;
    return TRUE;
}

BOOL AttachThreadInput(DWORD, DWORD, BOOL) { return TRUE; }
BOOL AllowSetForegroundWindow(DWORD) { return TRUE; }
BOOL ClipCursor(const RECT*) { return TRUE; }
HRESULT OleInitialize(void*) { return S_OK; }
void OleUninitialize() {}
HRESULT RegisterDragDrop(HWND, void*) { return S_OK; }
HRESULT RevokeDragDrop(HWND) { return S_OK; }
HIMC ImmAssociateContext(HWND, HIMC) { return nullptr; }
UINT GetACP() { return CP_UTF8; }

} // namespace tarn

namespace tarn::gp {

Status GdiplusStartup(uintptr_t* token, const GdiplusStartupInput* input, void*)
{
    if (!token || !input)
        return InvalidParameter;
    *token = ++g_gdiplusTokens;
    return Ok;
}

void GdiplusShutdown(uintptr_t) {}

} // namespace tarn::gp
