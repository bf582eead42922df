#pragma once

#include "tarnui/core/MPanel.h"

namespace TarnUI {

// A page container: draws only its children and takes the mouse only where one of them is, so
// the empty parts of a page let clicks through to the controls beneath.
class TARN_API MTabLayout : public MPanel {
public:
    MTabLayout(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"MTabLayout"; }

    // The routing's hit test: a point counts only over a visible child holding it.
    bool PtInRect(CPoint point) override;
    int OnCheckMouseResponse(unsigned flags, CPoint point) override;
};

} // namespace TarnUI
