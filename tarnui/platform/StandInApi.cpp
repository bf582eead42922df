/*
 * Answers a few Win32 and GDI+ calls inside the process: most report success and change nothing,
 * the caret blink time is one process-wide value, GetACP reads the locale environment and
 * GdiplusStartup hands out distinct tokens.
 */
#include "tarnui/platform/StandIns.h"

#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <string>

namespace tarn {

namespace {

std::atomic<UINT> g_caretBlink{530};
std::atomic<uintptr_t> g_gdiplusTokens{0};

} // namespace

UINT GetCaretBlinkTime() { return g_caretBlink.load(); }

BOOL SetCaretBlinkTime(UINT ms)
{
    // Zero is refused and the previous time kept; the value starts at 530 ms.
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
HIMC ImmAssociateContext(HWND, HIMC) { return nullptr; }
// The code page Windows would give the user's locale: 936 for simplified Chinese (zh_CN, zh_SG or
// a GB character set), UTF-8 for everything else.
UINT GetACP()
{
    // The first non-empty variable decides, so LC_ALL wins over LC_CTYPE over LANG;
    // LANG=zh_CN.UTF-8 gives 936, because only the prefix is checked.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string locale(value);
        std::transform(locale.begin(), locale.end(), locale.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const bool chinese = locale.rfind("zh_cn", 0) == 0 || locale.rfind("zh_sg", 0) == 0 ||
                             locale.find(".gb") != std::string::npos;
        return chinese ? 936 : CP_UTF8;
    }
    return CP_UTF8;
}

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
