#pragma once

#include "tarnui/controls/RowList.h"

#include <memory>
#include <vector>

namespace TarnUI {

// One entry of a combo box: its text, picture name, colour (ARGB) and data.
struct ComboItem {
    CString text;
    CString image;
    tarn::gp::Color colour{0xFF000000};
    long data = 0;
};

// The drop-down's list of 30-pixel rows: the hovered or pressed row filled, texts only. A press
// marks the hovered row; the release reports it to the drop-down window as (88, 2, row, 19).
class TARN_API CComboBoxList : public RowListOf<ComboItem> {
public:
    static constexpr unsigned kListId = 88;
    static constexpr int kRowHeight = 30;

    CComboBoxList(MObject* parent, unsigned id, CRect rect, int visible = 1);

    const wchar_t* GetClassNameW() const override { return L"CComboBoxList"; }

    void SetItems(const std::vector<ComboItem>& items);
    int GetPressedIndex() const { return m_pressed; }
    void SetPressedTextColor(tarn::gp::Color colour) { m_pressedText = colour; }

    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;

protected:
    void DrawRows(tarn::gp::Graphics& g, int first, int last, int width) override;

private:
    int m_pressed = -1;
    tarn::gp::Color m_pressedText{0xFFFFFFFF};
};

} // namespace TarnUI
