#pragma once

#include "tarnui/platform/CString.h"

#include <cstdint>

namespace corvane {

// The custom key page's profile list and what sits around it.
class ProfileListBox {
public:
    virtual ~ProfileListBox() = default;
    virtual void ResetContent() = 0;
    // Adds an entry at the end.
    virtual void AddString(const tarn::CString& text, int32_t profile) = 0;
    virtual void DeleteString(int index) = 0;
    virtual void SetItemText(int index, const tarn::CString& text) = 0;
    // -1 selects nothing.
    virtual void SetCurSel(int index) = 0;
    // Opens the in-place editor (at most 10 characters) on an entry, then updates and focuses
    // the list; its end comes back as the edited text.
    virtual void ShowEdit(int index) = 0;
    // The keyboard view beside the list.
    virtual void EnableKeyView(bool enable) = 0;
};

} // namespace corvane
