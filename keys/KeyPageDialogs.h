#pragma once

#include "tarnui/platform/CString.h"

#include <cstdint>
#include <vector>

namespace corvane {

// One entry of a key's pop-up menu.
struct KeyMenuItem {
    tarn::CString text;
    int command = 0;
};

// The windows key assignment opens over the key page.
class KeyPageDialogs {
public:
    // The menu reports the chosen command to the main window with this message.
    static constexpr int MenuMessage = 1825;
    static constexpr int OneButton = 0;
    static constexpr int YesNo = 4;

    virtual ~KeyPageDialogs() = default;
    // The program's message box: 1 for the first button, 2 for the second or any other close.
    virtual int ShowMessage(const tarn::CString& text, const tarn::CString& title, int type) = 0;
    // Opens the key's pop-up menu at the mouse position (no background picture, corner 30, width
    // 200, back mode 1, no icons); the choice comes back later as MenuMessage.
    virtual void OpenKeyMenu(const std::vector<KeyMenuItem>& items) = 0;
    // Runs the custom key dialog modally; 1 when it stored a function.
    virtual int RunCustomKeyDialog(int key_code, int32_t profile, int category) = 0;
};

} // namespace corvane
