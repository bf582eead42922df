#pragma once

#include "tarnui/platform/CString.h"
#include "tarnui/platform/Export.h"
#include "tarnui/platform/WinTypes.h"

namespace TarnUI {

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
};

} // namespace TarnUI
