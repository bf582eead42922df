#pragma once

#include "tarnui/controls/CComboBoxList.h"
#include "tarnui/core/MControlFont.h"

#include <mutex>
#include <vector>

namespace TarnUI {

class CComboBoxWnd;

// A drop-down choice: shows the selected entry's text over a four-state picture (normal, hover,
// pressed, disabled) and opens a pop-up list below it, or above it when the screen's work area
// ends first. Choosing an entry, even the selected one again, reports code 2 (wparam = the row).
class TARN_API MComboBox : public MControlFont {
public:
    static constexpr int kVisibleRows = 5;

    MComboBox(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);
    ~MComboBox() override;

    const wchar_t* GetClassNameW() const override { return L"MComboBox"; }

    int AddItem(const CString& text, long data = 0, const CString& image = CString(),
                tarn::gp::Color colour = tarn::gp::Color(0xFF000000))
    {
        return InsertItem(-1, text, data, image, colour);
    }
    // -1 or an empty list appends, else inserts before index; out of range answers -1. Answers
    // count - 1; no repaint.
    int InsertItem(int index, const CString& text, long data = 0, const CString& image = CString(),
                   tarn::gp::Color colour = tarn::gp::Color(0xFF000000));
    int SetItemData(int index, long data);
    long GetItemData(int index);
    int SetItemText(int index, const CString& text);
    CString GetItemText(int index);
    int SetCurSel(int index);
    int GetCurSel() const { return m_selection; }
    long GetCurData();
    int GetItemCount();
    int FindData(long data);
    int SelectData(long data);
    int DeleteItem(int index);
    void DelAllItems();
    void SetBackImage(const CString& file) { m_popupImage = file; }
    void SetBackImage(unsigned resourceId, const CString& type)
    {
        m_popupResource = resourceId;
        m_popupType = type;
    }
    void SetScrollResID(unsigned vertical, unsigned horizontal)
    {
        m_scrollV = vertical;
        m_scrollH = horizontal;
    }
    // Until the next resize.
    void SetTextRect(CRect rect) { m_textRect = rect; }
    CRect GetTextRect() const { return m_textRect; }
    // Stored only: the picture's borders are fixed at 10, 10, 36 and 10.
    void SetShowModeMID(int left, int top, int right, int bottom);
    int GetState() const { return m_state; }
    int IsOpen() const { return m_open; }
    CComboBoxWnd* GetPopup() const { return m_popup; }
    // Opens the drop-down now.
    void OpenPopup();
    // The drop-down's screen rect for `count` entries below `screen` (the box), or above it
    // when the work area's bottom comes first.
    static CRect PopupRect(CRect screen, int count, CRect workArea);

    void SetControlRect(CRect rect) override;
    void DrawControl(HDC& dc, CRect clip) override;
    LRESULT OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlKeyDown(unsigned key, unsigned repeat, unsigned modifier) override;

private:
    void SetState(int state);
    void ClosePopup();

    std::recursive_mutex m_itemLock;
    std::vector<ComboItem> m_items;
    int m_selection = -1;
    int m_state = 0;
    int m_open = 0;
    CComboBoxWnd* m_popup = nullptr;
    CRect m_textRect;
    CString m_popupImage;
    unsigned m_popupResource = 0;
    CString m_popupType = L"PNG";
    unsigned m_scrollV = 0;
    unsigned m_scrollH = 0;
    int m_margins[4] = {8, 8, 36, 8};
};

} // namespace TarnUI
