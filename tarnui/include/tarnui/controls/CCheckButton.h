#pragma once

#include "tarnui/controls/MButton.h"

namespace TarnUI {

// A check box: eight state frames (the four button states unchecked, then checked), the frame
// at the left and the title after it. Notifies 2 when the mouse toggles it and 7 (lparam = the
// new check) when the Space key or its accelerator does.
class TARN_API CCheckButton : public MButton {
public:
    CCheckButton(MObject* parent, unsigned id, CRect rect, const wchar_t* text = L"", int visible = 1,
                 int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CheckButton"; }

    // Refused while disabled; answers the check the button then has. Does not notify.
    virtual int SetCheck(int check);
    int GetCheck() const { return m_check; }

    void SetControlEnabled(int enabled) override;
    int SetControlFocus(int focus) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlKeyDown(unsigned key, unsigned repeat, unsigned modifier) override;

protected:
    int StateCount() const override { return 8; }
    void DrawState(tarn::gp::Graphics& g, int state, CRect slot) override;
    // One of the four button states, shifted to the checked half when checked.
    int Checked(int state) const { return state + (m_check ? 4 : 0); }
    // A release inside after a press: toggles and notifies 2.
    virtual void OnClicked();
    // Space or the accelerator: toggles and notifies 7.
    virtual void OnKeyToggle();

    int m_check = 0;
    int m_down = 0;
};

} // namespace TarnUI
