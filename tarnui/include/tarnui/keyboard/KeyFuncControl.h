#pragma once

#include "tarnui/core/MPanel.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"

#include <memory>
#include <mutex>
#include <vector>

namespace TarnUI {

// One button of the key function picker. Its rect is relative to the picker's top-left corner.
struct TARN_API FUNC_ITEM {
    CString name;
    int data = 0;
    int key = 0;
    int key2 = 0;
    std::shared_ptr<tarn::gp::Image> icon;
    CRect rect;
};

// The panel the user picks a key's function from: a row of media and application buttons over a
// whole on-screen keyboard, every button drawn from the control's state picture (frames normal,
// hover, pressed or checked). A left press on it sends code 1 with the index of the button under
// the mouse (-1 over a gap). Only a panel may create it.
class TARN_API KeyFuncControl : public MPanel {
public:
    static constexpr int kItemCount = 122;

    KeyFuncControl(MObject* parent, unsigned id, CRect rect, int visible = 1);
    ~KeyFuncControl() override;

    const wchar_t* GetClassNameW() const override { return L"KeyFuncControl"; }
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlScroll(int kind, unsigned down, CPoint point) override;

    // Empties the picker and adds every button, media row first.
    void InitItemInfo();
    void ClearItems();
    // Names the first button carrying this value (the media buttons' tooltips).
    void SetItemDesc(int data, const CString& name);
    // Forgets the press and marks the first button matching all three values; data 0 marks none.
    void SetItemCheckByItemData(int data, int key, int key2);
    // The button pressed since the mark was last set; false when there is none. `first` is left
    // as it is.
    bool GetCurItemData(int& first, int& data, int& key, int& key2, CString& name);

    // Copies of the buttons, taken under the item lock.
    [[nodiscard]] std::vector<FUNC_ITEM> GetItems();
    [[nodiscard]] int GetItemCount();
    int GetHoverIndex() const { return m_hover; }
    int GetPressedIndex() const { return m_pressed; }
    int GetCheckedIndex() const { return m_checked; }
    int GetTooltipIndex() const { return m_tooltipItem; }

private:
    void AddItem(const wchar_t* name, int data, CRect rect, const wchar_t* iconFile);
    CRect WindowRect(const FUNC_ITEM& item) const; // item lock held
    int ItemAt(CPoint point);                      // item lock held
    void DrawItem(tarn::gp::Graphics& g, const FUNC_ITEM& item, int state, const tarn::gp::Font& font,
                  const tarn::gp::StringFormat& format);

    std::vector<FUNC_ITEM> m_items;
    std::recursive_mutex m_itemLock;
    int m_tooltipItem = -1;
    int m_hover = -1;
    int m_pressed = -1;
    int m_checked = -1;
};

} // namespace TarnUI
