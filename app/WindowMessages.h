#pragma once

#include "tarnui/platform/WinTypes.h"

// The main window's private messages, one name each. The numbers are what other processes and
// the tray send, so they never change.
namespace corvane::WindowMessage {

inline constexpr tarn::UINT RunKeyAction = 1092;      // lParam: the id of a stored key action to run
inline constexpr tarn::UINT RecordedKey = 1654;       // a key seen by the capture while a macro is recorded
inline constexpr tarn::UINT TrayCallback = 1690;      // lParam: the mouse message on the tray icon
inline constexpr tarn::UINT ExitRequest = 1691;       // wParam ExitRequestCode ends the program at once
inline constexpr tarn::UINT KeyMenuCommand = 1825;    // wParam: the command chosen in the key view's menu
inline constexpr tarn::UINT MacroMenuCommand = 1827;  // wParam: the command chosen in the macro list's menu
inline constexpr tarn::UINT ApplyTextsAgain = 2022;   // take every text from the language file again

inline constexpr tarn::WPARAM ExitRequestCode = 610;

} // namespace corvane::WindowMessage
