#pragma once

#include "tarnui/windows/MDialog.h"

namespace corvane {

// The small top-most animation shown while the worker does work the user waits for.
class WaitDlg : public TarnUI::MDialog {
public:
    static constexpr int Size = 102;
    static constexpr unsigned Animation = 30;

    // Creates the window owned by `owner`, centred on the owner's rectangle; null on failure.
    tarn::HWND CreateOver(TarnUI::MWindow& owner);

    int OnInitDialog() override;
    void InitUI(TarnUI::CRect client) override;
};

} // namespace corvane
