#pragma once

#include "tarnui/controls/MButton.h"

namespace TarnUI {

struct ImgResInfo;

// An on/off switch: an "on" and an "off" picture of state frames (normal, hover, pressed,
// disabled), the one of the current setting drawn at the left. A click toggles it and notifies
// 2 with the new setting as lparam; keys do nothing.
class TARN_API CSwitchButton : public MButton {
public:
    CSwitchButton(MObject* parent, unsigned id, CRect rect, const wchar_t* text = L"", int visible = 1,
                  int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CSwitchButton"; }

    // Both pictures from the skin folder; 1 when both loaded.
    int SetImage(const wchar_t* on, const wchar_t* off, int frames);
    // Sets the setting without notifying.
    void SetCheck(int check);
    int GetCheck() const { return m_check; }

    void SetControlEnabled(int enabled) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlKeyDown(unsigned key, unsigned repeat, unsigned modifier) override;

protected:
    int StateCount() const override { return 8; }
    void DrawState(tarn::gp::Graphics& g, int state, CRect slot) override;

private:
    int Slot(int state) const { return state + (m_check ? 4 : 0); }

    const ImgResInfo* m_on = nullptr;
    const ImgResInfo* m_off = nullptr;
    int m_check = 0;
    int m_down = 0;
};

} // namespace TarnUI
