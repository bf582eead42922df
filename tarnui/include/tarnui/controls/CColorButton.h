#pragma once

#include "tarnui/controls/MButton.h"

namespace TarnUI {

// A colour swatch that behaves like a radio button: a press checks it and unchecks the other
// swatches of its group; the checked one shows the pressed look. Notifies 1 on a press and 2 on
// the release after it.
class TARN_API CColorButton : public MButton {
public:
    using MButton::MButton;

    const wchar_t* GetClassNameW() const override { return L"ColorButton"; }

    void SetColor(tarn::COLORREF colour);
    tarn::COLORREF GetColor() const { return m_colour; }
    // A changed check also clears the group.
    int SetCheck(int check);
    int GetCheck() const { return m_check; }
    // Sets the check without touching the group.
    void SetControlCheck(int check);
    void SetGroupName(const wchar_t* name) { m_group = name ? name : L""; }
    const CString& GetGroupName() const { return m_group; }
    void ResetGroupCheck();
    void SetVisibleBorder(bool on);

    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

protected:
    void DrawState(tarn::gp::Graphics& g, int state, CRect slot) override;

private:
    // The state shown when the pointer is not pressing: pressed while checked.
    int Resting(int hover) const { return m_check ? Pressed : hover; }

    tarn::COLORREF m_colour = 0xFFFFFF;
    int m_check = 0;
    int m_down = 0;
    bool m_border = false;
    CString m_group;
};

} // namespace TarnUI
