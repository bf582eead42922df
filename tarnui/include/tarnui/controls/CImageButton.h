#pragma once

#include "tarnui/controls/MButton.h"
#include "tarnui/windows/MAirBladder.h"

namespace TarnUI {

// Where an image button's balloon tip sits: none, at its right edge, at its left edge.
inline constexpr AIRBLADDER_MODE AIRBLADDER_NONE = 0;
inline constexpr AIRBLADDER_MODE AIRBLADDER_RIGHT = 1;
inline constexpr AIRBLADDER_MODE AIRBLADDER_LEFT = 2;

// A push button without a title: each state frame at its own size in the top-left corner and
// the first frame of its icon picture near the centre. With a balloon mode and a title, hovering
// shows the title in the window's balloon at that edge.
class TARN_API CImageButton : public MButton {
public:
    using MButton::MButton;

    const wchar_t* GetClassNameW() const override { return L"CImageButton"; }

    void SetAlrBladderMode(AIRBLADDER_MODE mode) { m_balloonMode = mode; }
    AIRBLADDER_MODE GetAlrBladderMode() const { return m_balloonMode; }

    int OnControlMouseMove(unsigned flags, CPoint point) override;

protected:
    void DrawState(tarn::gp::Graphics& g, int state, CRect slot) override;

private:
    AIRBLADDER_MODE m_balloonMode = AIRBLADDER_NONE;
    int m_balloonShown = 0;
};

} // namespace TarnUI
