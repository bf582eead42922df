#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

// A level picked from a row of cells, one per step of its range; a click on a cell sets the
// level and notifies 2 with it.
class TARN_API MLevelCtrl : public MControlFont {
public:
    static constexpr int kGap = 5;
    static constexpr int kCellHeight = 12;

    MLevelCtrl(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"MLevelCtrl"; }

    // An empty range (maximum below minimum) is kept as one cell.
    void SetRangeValue(int minimum, int maximum);
    int GetMinValue() const { return m_min; }
    int GetMaxValue() const { return m_max; }
    void SetLevel(int level);
    int GetLevel() const { return m_level; }
    void SetLevelColor(tarn::gp::Color lit, tarn::gp::Color unlit);
    // The cell of `level` in window coordinates.
    CRect CellRect(int level) const;

    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    void DrawControl(HDC& dc, CRect clip) override;

private:
    int Cells() const { return m_max - m_min + 1; }
    // The level of the cell under `point`, or m_min - 1 for none.
    int LevelAt(CPoint point) const;

    int m_min = 0;
    int m_max = 15;
    int m_level = 0;
    tarn::gp::Color m_lit{0xFFFFE100};
    tarn::gp::Color m_unlit{0x64050505};
};

} // namespace TarnUI
