#pragma once

#include "tarnui/controls/DListBox.h"

namespace TarnUI {

// The older plain list: DListBox's model with 30-pixel rows; a double-click on a row selects it,
// opens the rename box and reports code 3; no release notification; a right release reports
// only over a row.
class TARN_API MListBox : public DListBox {
public:
    MListBox(MObject* parent, unsigned id, CRect rect, int visible = 1);

    const wchar_t* GetClassNameW() const override { return L"MListBox"; }

    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlLButtonDblClk(unsigned flags, CPoint point) override;
    int OnControlRButtonUp(unsigned flags, CPoint point) override;
};

} // namespace TarnUI
