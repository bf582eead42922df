#pragma once

#include "tarnui/core/MControlFont.h"

#include <memory>

namespace TarnUI {

// The battery gauge of a wireless keyboard: an outline, a fill cut to the level and either the
// level as "n%" or, while charging, the charging symbol beside the outline.
class TARN_API BatteryCtrl : public MControlFont {
public:
    BatteryCtrl(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~BatteryCtrl() override;

    const wchar_t* GetClassNameW() const override { return L"BatteryCtrl"; }

    // The outline picture from the skin folder; 1 when loaded.
    int SetImage(const wchar_t* file, int frames) override;
    using MControlFont::SetImage;
    // The fill and charging pictures from the skin folder.
    int SetBatteryIcon(const wchar_t* fill, const wchar_t* charging);
    // Repaints when either changed.
    void SetBatteryInfo(int level, int charging);
    int GetLevel() const { return m_level; }
    int IsCharging() const { return m_charging; }

    void DrawControl(HDC& dc, CRect clip) override;

private:
    std::unique_ptr<tarn::gp::Image> m_outline;
    std::unique_ptr<tarn::gp::Image> m_fill;
    std::unique_ptr<tarn::gp::Image> m_chargingPicture;
    int m_level = 100;
    int m_charging = 0;
};

} // namespace TarnUI
