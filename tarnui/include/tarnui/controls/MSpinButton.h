#pragma once

#include "tarnui/core/MPanel.h"

namespace TarnUI {

class MButton;

// A number in a range with an up (id 30) and a down (id 31) button at its right end. The
// buttons step by one and wrap around the range; typed digits are appended. Each change
// notifies 28.
class TARN_API MSpinButton : public MPanel {
public:
    static constexpr unsigned kUpId = 30;
    static constexpr unsigned kDownId = 31;
    static constexpr int kButtonWidth = 16;

    MSpinButton(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"MSpinButton"; }

    void SetCurValue(int value);
    int GetCurValue() const { return m_value; }
    // An empty range (maximum below minimum) is kept as the minimum alone.
    void SetRange(int minimum, int maximum);
    int GetMinValue() const { return m_min; }
    int GetMaxValue() const { return m_max; }
    void SetLimitLength(int digits) { m_digits = digits; }
    MButton* GetUpButton() const { return m_up; }
    MButton* GetDownButton() const { return m_down; }

    void SetControlRect(CRect rect) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlKeyDown(unsigned key, unsigned repeat, unsigned modifier) override;
    LRESULT OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;
    void DrawControl(HDC& dc, CRect clip) override;

private:
    // Wraps `value` into the range, stores it and notifies when it changed.
    void Change(long long value);
    void PlaceButtons();

    int m_value = 0;
    int m_min = 1;
    int m_max = 100;
    int m_digits = 3;
    MButton* m_up = nullptr;
    MButton* m_down = nullptr;
};

} // namespace TarnUI
