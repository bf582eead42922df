#pragma once

#include "tarnui/core/MControlFont.h"

#include <memory>

namespace TarnUI {

// A progress bar: a value in 0..maximum shown as a filled share over a background, optionally
// with the percentage. An endless run steps the value every third timer tick, wrapping to 0.
class TARN_API MProgress : public MControlFont {
public:
    MProgress(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"MProgress"; }

    // Only while enabled; above the maximum becomes the maximum, below 0 is refused. Answers
    // the value.
    int SetProgress(int value);
    int GetProgress() const { return m_value; }
    void SetMaxProgress(int maximum) { m_max = maximum; }
    int GetMaxProgress() const { return m_max; }
    // Starts or stops the endless run; a value of 0 or more also sets the value.
    void SetRun(int run, int value = -1);
    int IsRunning() const { return m_running; }
    void EnableShowText(int on);
    int SetBackGroundImage(const wchar_t* file);
    int SetBackGroundImage(unsigned resourceId, const CString& type);
    int SetForeGroundImage(const wchar_t* file);
    int SetForeGroundImage(unsigned resourceId, const CString& type);
    void SetBarColor(tarn::gp::Color back, tarn::gp::Color fore);

    int OnControlTimer() override;
    void DrawControl(HDC& dc, CRect clip) override;

private:
    int Take(std::unique_ptr<tarn::gp::Image>& slot, std::unique_ptr<tarn::gp::Image> image);
    // Pixels of the bar's width the value fills.
    int Filled() const;

    int m_value = 0;
    int m_max = 100;
    int m_running = 0;
    int m_ticks = 0;
    int m_showText = 0;
    std::unique_ptr<tarn::gp::Image> m_back;
    std::unique_ptr<tarn::gp::Image> m_fore;
    tarn::gp::Color m_backColour{0x64050505};
    tarn::gp::Color m_foreColour{0xFFFFE100};
};

} // namespace TarnUI
