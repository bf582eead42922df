#pragma once

#include "tarnui/controls/MButton.h"

namespace TarnUI {

// A push button with its icon at the left that shows how far a download has come ("42%")
// while one runs, else its title.
class TARN_API DownloadButton : public MButton {
public:
    using MButton::MButton;

    const wchar_t* GetClassNameW() const override { return L"DownloadButton"; }

    // 0 to 99 shows the percentage; anything else ends the download and shows the title again.
    void SetDownloadProcess(int percent);
    int GetDownloadProcess() const { return m_percent; }

protected:
    CString ShownTitle() const override;
    void DrawState(tarn::gp::Graphics& g, int state, CRect slot) override;

private:
    int m_percent = -1;
};

} // namespace TarnUI
