#pragma once

#include "tarnui/core/MPanel.h"

namespace TarnUI {

// A checkable swatch of a colour with a value written on it, checked like a radio button among
// the DPIControls of the same group name and parent. A press checks it and reports code 2
// (wparam = its value).
class TARN_API DPIControl : public MPanel {
public:
    DPIControl(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"DPIControl"; }

    void SetDPIValue(int value);
    int GetDPIValue() const { return m_value; }
    void SetColor(tarn::COLORREF colour);
    tarn::COLORREF GetColor() const { return m_colour; }
    void SetGroupName(const CString& name) { m_group = name; }
    CString GetGroupName() const { return m_group; }
    // Checking clears the others of the group.
    void SetCheck(int check);
    int GetCheck() const { return m_check; }
    // Clears the check of every control of the group, this one included.
    void ResetGroupCheck();

    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;

private:
    int m_value = 0;
    tarn::COLORREF m_colour = 0x0000FF;
    CString m_group;
    int m_check = 0;
};

} // namespace TarnUI
