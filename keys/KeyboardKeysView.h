#pragma once

#include "tarnui/platform/CString.h"

namespace corvane {

// What key assignment needs of the keyboard view on the key page.
class KeyboardKeysView {
public:
    virtual ~KeyboardKeysView() = default;
    // The key code of the key last clicked; 0 or less when none is selected.
    virtual int GetSelectedKey() = 0;
    virtual void ClearSelection() = 0;
    // The check mark a key carries while it has a function of its own.
    virtual void SetKeyCheck(int key_code, int check) = 0;
    virtual void ResetAllItemCheck(int check) = 0;
    virtual void ResetTipKey() = 0;
    virtual void SetTipKey(int key_code, const tarn::CString& title, const tarn::CString& text) = 0;
    virtual void Redraw() = 0;
};

} // namespace corvane
