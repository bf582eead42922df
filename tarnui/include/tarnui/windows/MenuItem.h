#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

class MenuWnd;

// One row of a MenuWnd: a plain item reports a click (code 2), a check item reports its press
// (code 7) and keeps its check; a separator only draws.
class TARN_API MenuItem : public MControlFont {
public:
    // Drawing states.
    static constexpr int kNormal = 0;
    static constexpr int kHover = 1;
    static constexpr int kPressed = 2;
    static constexpr int kDisabled = 3;
    static constexpr int kHoverChecked = 6;
    static constexpr int kDisabledChecked = 7;

    MenuItem(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible = 1, int enabled = 1);
    const wchar_t* GetClassNameW() const override { return L"MenuItem"; }

    void DrawControl(tarn::HDC& dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    void SetControlEnabled(int enabled) override;

    int GetState() const { return m_state; }
    // The look setters below rebuild the cached state pictures when they change something.
    void SetCheckItem(int on);
    int IsCheckItem() const { return m_checkItem; }
    // Checking an item of a named group unchecks the other check items of that group.
    void SetCheck(int check);
    int GetCheck() const { return m_check; }
    void SetGroup(const CString& group) { m_group = group; }
    CString GetGroup() const { return m_group; }
    void SetValue(const CString& value) { m_value = value; }
    CString GetValue() const { return m_value; }
    void SetSeparator(int on);
    int IsSeparator() const { return m_separator; }
    // The menu this item opens beside itself while the pointer is on it; the item's menu owns it.
    void SetPopupMenu(MenuWnd* menu) { m_popupMenu = menu; }
    MenuWnd* GetPopupMenu() const { return m_popupMenu; }
    void SetFrameWidth(int width);
    void SetIconWidth(int width);
    void SetHoverColor(tarn::gp::ARGB colour);
    void SetHoverImage(tarn::gp::Image* image);
    void SetCheckImage(tarn::gp::Image* image);

private:
    // Slots of the cached strip: 4 states, 6 for check items, 1 for a separator.
    int SlotCount() const;
    int SlotOf(int state) const;
    void DrawSlot(tarn::gp::Graphics& g, int state, int slot, CRect box);
    template <typename T> void ChangeLook(T& field, T value);
    void UncheckGroup();
    void SetState(int state);
    int Checked() const { return m_checkItem && m_check; }
    void Report(unsigned code, WPARAM wparam, LPARAM lparam);

    CString m_group = L"Menu Group";
    CString m_value;
    tarn::gp::ARGB m_hoverColor = 0xFF10A8FD;
    tarn::gp::Image* m_hoverImage = nullptr;
    tarn::gp::Image* m_checkImage = nullptr;
    int m_state = kNormal;
    int m_check = 0;
    int m_pressed = 0;
    int m_checkItem = 0;
    int m_separator = 0;
    MenuWnd* m_popupMenu = nullptr;
    int m_iconWidth = 30;
    int m_fillInset = 0;
};

} // namespace TarnUI
