#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

// A push button drawn from a skin picture of four state frames (normal, hover, pressed,
// disabled). Every state is drawn once into a cached strip; a state change only picks another
// slot of it. Notifies 1 on a press and 2 on a click (a press and a release inside).
class TARN_API MButton : public MControlFont {
public:
    enum State { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

    MButton(MObject* parent, unsigned id, CRect rect, const wchar_t* text = L"", int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"MButton"; }

    // A picture from the skin folder drawn over the button, split into `frames` frames.
    int SetIconImage(const wchar_t* file, int frames);
    void SetFrameSize(int size) { m_frameSize = size; }
    // The box the title is laid out in, relative to the button; empty = the whole button.
    void SetTextRect(CRect rect) { m_textRect = rect; }
    int GetState() const { return m_state; }

    void DrawControl(HDC& dc, CRect clip) override;
    void SetControlEnabled(int enabled) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

protected:
    // Slots in the cached strip.
    virtual int StateCount() const { return 4; }
    // Draws state `state` into `slot` of the strip (the background is already there).
    virtual void DrawState(tarn::gp::Graphics& g, int state, CRect slot);
    // Moves to `state`; a changed state repaints from the strip without a rebuild.
    void SetState(int state);
    // The text drawn as the title; buttons that show a count put it here.
    virtual CString ShownTitle() const { return m_title; }
    // The title of state `state` in `box`, centred both ways, grey when disabled.
    void DrawTitle(tarn::gp::Graphics& g, int state, CRect box, tarn::gp::Color colour);

    int m_state = Normal;
    unsigned m_textAlign = 1;
    tarn::gp::Image* m_icon = nullptr;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    int m_iconFrames = 1;
    int m_frameSize = 10;
    CRect m_textRect;
    CRect m_rect2;
};

} // namespace TarnUI
