#pragma once

#include "profiles/ProfileListBox.h"

namespace TarnUI {
class DListBox;
class MControl;
} // namespace TarnUI

namespace corvane {

// The key page's profile list (66) and the keyboard view beside it (67) as the profile list's
// logic drives them.
class ProfileListAdapter : public ProfileListBox {
public:
    ProfileListAdapter(TarnUI::DListBox& list, TarnUI::MControl* keyView) : m_list(list), m_keyView(keyView) {}

    void ResetContent() override;
    void AddString(const tarn::CString& text, int32_t profile) override;
    void DeleteString(int index) override;
    void SetItemText(int index, const tarn::CString& text) override;
    void SetCurSel(int index) override;
    void ShowEdit(int index) override;
    void EnableKeyView(bool enable) override;

private:
    TarnUI::DListBox& m_list;
    TarnUI::MControl* m_keyView;
};

} // namespace corvane
