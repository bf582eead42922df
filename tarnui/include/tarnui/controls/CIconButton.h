#pragma once

#include "tarnui/controls/MButton.h"

namespace TarnUI {

// A push button with an icon picture centred over its state frame. It can be checked like a
// radio button of a group (a checked one stays down), and can show a tip in the window's
// balloon while the pointer is over it.
class TARN_API CIconButton : public MButton {
public:
    using MButton::MButton;

    const wchar_t* GetClassNameW() const override { return L"IconButton"; }

    // A changed check also clears the group.
    int SetCheck(int check);
    int GetCheck() const { return m_check; }
    // Shows the button pressed (or not) without checking it.
    void SetDownState(int down);
    // Sets the check without touching the group.
    void SetControlCheck(int check);
    void SetGroupName(const wchar_t* name) { m_group = name ? name : L""; }
    const CString& GetGroupName() const { return m_group; }
    void ResetGroupCheck();
    void SetTips(const wchar_t* tips) { m_tips = tips ? tips : L""; }
    void SetShowTips(int show) { m_showTips = show ? 1 : 0; }

    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

protected:
    void DrawState(tarn::gp::Graphics& g, int state, CRect slot) override;

private:
    // The slot to show: pressed while checked or held down.
    void Show(int state);

    int m_check = 0;
    int m_downState = 0;
    CString m_group;
    CString m_tips;
    int m_showTips = 0;
    int m_tipShown = 0;
};

} // namespace TarnUI
