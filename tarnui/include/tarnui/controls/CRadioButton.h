#pragma once

#include "tarnui/controls/CCheckButton.h"

namespace TarnUI {

// A radio button: drawn as a check box, but a click always checks it and unchecks the other
// radio buttons of its group among its siblings (the dialog's top-level controls, or the
// children of the panel it sits in).
class TARN_API CRadioButton : public CCheckButton {
public:
    using CCheckButton::CCheckButton;

    const wchar_t* GetClassNameW() const override { return L"RadioButton"; }

    // A changed check also clears the group.
    int SetCheck(int check) override;
    // Sets the check without touching the group.
    void SetControlCheck(int check);
    void SetGroupName(const wchar_t* name) { m_group = name ? name : L""; }
    const CString& GetGroupName() const { return m_group; }
    // Unchecks every other radio button of the group among the siblings.
    void ResetGroupCheck();

protected:
    void OnClicked() override;
    void OnKeyToggle() override;

private:
    CString m_group;
};

} // namespace TarnUI
