#pragma once

#include "tarnui/controls/MButton.h"

namespace TarnUI {

// A button that is only its title, placed by the control's alignments, in one colour per state.
class TARN_API CTextButton : public MButton {
public:
    using MButton::MButton;

    const wchar_t* GetClassNameW() const override { return L"CTextButton"; }

    void SetTextButtonColor(tarn::gp::Color normal, tarn::gp::Color hover, tarn::gp::Color pressed,
                            tarn::gp::Color disabled);

protected:
    void DrawState(tarn::gp::Graphics& g, int state, CRect slot) override;

private:
    tarn::gp::Color m_colours[4] = {tarn::gp::Color(0xFECCCCCC), tarn::gp::Color(0xFEFEDB00),
                                    tarn::gp::Color(0xFEA0A0A0), tarn::gp::Color(0xFE808080)};
};

} // namespace TarnUI
