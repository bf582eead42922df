#pragma once

#include "tarnui/platform/CString.h"
#include "tarnui/platform/Export.h"
#include "tarnui/platform/WinTypes.h"

#include <vector>

namespace TarnUI {

class MWindow;

// The library's process-wide settings that every window reads: the program's resource module,
// the default font, the skin theme and the folder the program runs from.
class TARN_API Manager {
public:
    static void SetInstance(tarn::HINSTANCE instance);
    static tarn::HINSTANCE GetInstance();
    static void SetFontName(const tarn::CString& family);
    static tarn::CString GetFontName();
    static void SetFontWidth(int pixels);
    static int GetFontWidth();
    static tarn::CString GetTheme();
    // The running executable's folder with a trailing separator; tests may point it elsewhere
    // (an empty folder restores the executable's).
    static tarn::CString GetProgramFolder();
    static void SetProgramFolder(const tarn::CString& folder);
    // Program folder + "skins/" + theme.
    static tarn::CString GetSkinFolder();

    static void SetFont(const tarn::CString& family, int pixels);
    static void SetDeviceName(const tarn::CString& name);
    static tarn::CString GetDeviceName();
    // The highlight of lists and pickers, ARGB.
    static tarn::DWORD GetSelectColor() { return 0xFF10A8FD; }

    // The library's live windows, kept by the windows themselves.
    static void AddWnd(MWindow* window);
    static void DeleteWnd(MWindow* window);
    static std::vector<MWindow*> GetWindows();

    // Runs the thread's messages until WM_QUIT; Alt+F4 never reaches a window through it.
    static int MessageLoop();
    // 1 while Alt and F4 are both held down.
    static int PreTranslateMessage(const tarn::MSG* msg);
};

} // namespace TarnUI
