#pragma once

#include "tarnui/controls/MButton.h"

namespace TarnUI {

// A push button that carries a red "1" badge at its top-right corner while an upgrade waits.
class TARN_API UpgradeButton : public MButton {
public:
    static constexpr int kBadge = 16;

    using MButton::MButton;

    const wchar_t* GetClassNameW() const override { return L"UpgradeButton"; }

    void SetUpgradeStatus(int status);
    int GetUpgradeStatus() const { return m_status; }

protected:
    void DrawState(tarn::gp::Graphics& g, int state, CRect slot) override;

private:
    int m_status = 0;
};

} // namespace TarnUI
