#pragma once

#include "tarnui/core/MControlFont.h"

#include <memory>
#include <vector>

namespace TarnUI {

enum TAB_TYPE { TAB_ROW = 0, TAB_COLUMN = 1 };

// One tab of a strip. GetItemInfo hands out a pointer into the strip's list, valid until the
// next insertion or deletion.
struct TabItemInfo {
    int visible = 1;
    std::shared_ptr<tarn::gp::Image> image;
    int frameWidth = 0;
    int frameHeight = 0;
    int frameCount = 3;
    CRect rect;
    CString text;
    unsigned id = 0;
    CRect buttonRect;
    int buttonState = 0;
    int tooltip = 0;
    MControl* control = nullptr;
};

// A strip of picture tabs in a row or a column. Each tab may own a page that is shown only
// while the tab is selected; selecting a tab reports code 2 (wparam = its position). Keys reach
// the pages as children; only the shown page takes them.
class TARN_API MTabCtrl : public MControlFont {
public:
    static constexpr unsigned kAnimationTimer = 100;

    MTabCtrl(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"MTabCtrl"; }

    void SetTabType(TAB_TYPE type) { m_type = type; }
    TAB_TYPE GetTabType() const { return m_type; }
    // Appends a tab; frames -1 means 3. The picture comes from the skin folder. Answers 1.
    int InsertItem(unsigned id, const wchar_t* text, const wchar_t* image, MControl* control, int frames = -1,
                   int width = 0);
    int DeleteItem(int index);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    TabItemInfo* GetItemInfo(int index);
    int GetSelectItem() const { return m_select; }
    int GetHoverItem() const { return m_hover; }
    int GetItemVisible(int index) const;
    unsigned GetItemID(int index) const;
    int SetItemText(int index, const CString& text);
    void SetItemVisible(int index, int visible);
    // Answers the previous selection; the current one, -1 or past the end changes nothing.
    int SetSelectItem(int index);
    void SetTabCtrlWidth(int width) { m_tabWidth = width; }
    void SetTabCtrlHeight(int height) { m_tabHeight = height; }
    int GetCtrlWidth() const { return m_tabWidth; }
    int GetCtrlHeight() const { return m_tabHeight; }
    void SetLeftRightPading(int left, int right);
    void SetTopBottomPading(int top, int bottom);
    void SetItemWidth(int width, int minimum, int refresh);
    void SetItemHeight(int height, int minimum, int refresh);
    int GetItemWidth() const { return m_itemWidth; }
    int GetItemHeight() const { return m_itemHeight; }
    void RefreshItems();
    // Only "MTabLayout": a visible page container made a child of the strip.
    MControl* CreatePanel(const wchar_t* className, unsigned id, CRect rect);
    void EnableAnimateChangeTab(int on) { m_animate = on ? 1 : 0; }
    void SetUpdataRect(CRect rect) { m_updateRect = rect; }
    int SetTabTooltip(int index, const CString& text);
    void ClearTabTooltip() {}
    CPoint GetAnimationOffset() const { return {m_offsetX, m_offsetY}; }

    void SetControlRect(CRect rect) override;
    void SetControlVisible(int visible) override;
    void DrawControl(HDC& dc, CRect clip) override;
    int DrawSubControls(HDC& dc, CRect clip) override;
    int OnCheckMouseResponse(unsigned flags, CPoint point) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlScroll(int kind, unsigned down, CPoint point) override;
    int OnControlTimer() override;
    LRESULT OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;
    int OnControlUpdate(CRect rect, int rebuild, MControl* control) override;

private:
    void InsertItem(int index, TabItemInfo info);
    // The strip's own band: the row's height or the column's width from its left edge.
    CRect Band() const;
    int ColumnTabHeight(const TabItemInfo& item) const;
    // Shows each page exactly when its tab is selected.
    void ShowPages();
    MControl* SelectedPage() const;
    void DrawColumn(tarn::gp::Graphics& g, CSize slot);
    void DrawRow(tarn::gp::Graphics& g, CSize slot);
    void DrawCaption(tarn::gp::Graphics& g, const TabItemInfo& item, CRect box, int state);
    // Draws `page` alone into a copy of the window picture and copies its rect onto `dc`
    // shifted by `shift`.
    void DrawShifted(HDC& dc, CRect clip, MControl* page, CPoint shift);

    std::vector<TabItemInfo> m_items;
    TAB_TYPE m_type = TAB_ROW;
    int m_itemWidth = 0;
    int m_itemWidthWanted = 0;
    int m_itemWidthMin = 0;
    int m_tabHeight = 0;
    int m_itemHeight = 0;
    int m_itemHeightWanted = 0;
    int m_itemHeightMin = 0;
    int m_tabWidth = 0;
    int m_tooltipItem = -1;
    int m_hover = -1;
    int m_select = -1;
    int m_previous = -1;
    int m_steps = 10;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_padLeft = 0;
    int m_padRight = 0;
    int m_padTop = 0;
    int m_padBottom = 0;
    int m_animate = 0;
    int m_sliding = 0;
    int m_pressed = 0;
    int m_lastTooltip = -1;
    CRect m_updateRect;
};

} // namespace TarnUI
