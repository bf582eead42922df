#pragma once

#include "tarnui/core/MPanel.h"
#include "tarnui/core/MScroll.h"

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace TarnUI {

class CEditWindow;
class MImageList;

// The rows a list shows for a given scroll state: the pixel offset of the content and the first
// and last row drawn. Arithmetic is 64-bit so long lists cannot overflow it.
struct TARN_API RowWindow {
    int64_t offset = 0;
    int first = -1;
    int last = -1;

    static RowWindow Compute(int64_t rows, int itemHeight, int visibleHeight, int64_t position, int64_t range);
};

// What the item lists share: the panel's vertical bar, whose range is the rows' total height
// (the content extent), only the visible rows drawn into the control's cache, hit tests against the rows last drawn,
// the wheel, the hover and selected rows, and an in-place edit box over one row. Removing rows
// while the box is open cancels the edit without committing it.
class TARN_API RowList : public MPanel {
public:
    static constexpr int kBarThickness = 7;

    RowList(MObject* parent, unsigned id, CRect rect, int visible, int itemHeight);
    ~RowList() override;

    int GetItemCount();
    // -1..count-1; others answer 0. Repaints when it changed.
    int SetCurSel(int index);
    int GetCurSel() const { return m_selection; }
    int GetHoverIndex() const { return m_hover; }
    // Removes one row, clearing hover and selection; 0 when out of range.
    int DeleteItem(int index);
    // Removes every row and hides the bar.
    void DeleteAllItems();
    // Exchanges two valid, different rows; no repaint.
    void SwapItem(int a, int b);
    void SetImageList(MImageList* list) { m_imageList = list; }
    void EnableShowEdit(int on) { m_editEnabled = on ? 1 : 0; }
    int GetEditIndex() const { return m_editIndex; }
    CEditWindow* GetEditWindow() const { return m_edit; }
    void SetEditBackColor(tarn::COLORREF colour) { m_editBack = colour; }
    void SetTextOffset(int x) { m_textOffset = x; }
    void SetSelectColor(tarn::gp::Color hover, tarn::gp::Color selection)
    {
        m_hoverColor = hover;
        m_selectColor = selection;
    }

    void SetItemHeight(int height);
    int GetItemHeight() const { return m_itemHeight; }
    int GetFirstVisible() const { return m_window.first; }
    int GetLastVisible() const { return m_window.last; }
    // The pixel offset of the rows at the last drawing.
    int64_t GetPixelOffset() const { return m_window.offset; }
    // The rect of a row in window coordinates as last drawn; empty when it was not drawn.
    CRect RowRectInWindow(int index) const;
    // The drawn row under a window point, -1 for none.
    int RowAt(CPoint point) const;

    int OnControlMouseMove(unsigned flags, CPoint point) override;
    void SetControlEnabled(int enabled) override;
    int SetControlFocus(int focus) override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlScroll(int kind, unsigned down, CPoint point) override;
    LRESULT OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;

protected:
    // Called under the item lock.
    virtual int RowCount() = 0;
    virtual void EraseRow(int index) = 0;
    virtual void ClearRows() = 0;
    virtual void SwapRows(int a, int b) = 0;
    // Draws rows first..last; row i occupies (0, Top(i), width, Top(i) + item height).
    virtual void DrawRows(tarn::gp::Graphics& g, int first, int last, int width) = 0;
    int Top(int index) const { return static_cast<int>(int64_t{m_itemHeight} * index - m_window.offset); }
    int RowWidth() const;
    // Shows or hides the bar for `rows` rows and sets its range to their height.
    void UpdateBar(int rows);
    void ScrollToEnd();
    // After rows were added or removed: the bar follows, optionally to the end, and a repaint.
    void AfterRowsChanged(bool toEnd);
    // The rect of a row in window coordinates from the bar's state now (drawn or not).
    CRect RowRectNow(int index);
    // Sets the hover row from a window point; true when it changed.
    bool TrackHover(CPoint point);

    // Ends editing: with `force` or once another row is selected, hands the box's text to
    // StoreEdit and reports code 29 (lparam = the row) when the row changed.
    virtual void HideEdit(int force);
    // Stores an edited text into a row, under the item lock; true when the row changed.
    virtual bool StoreEdit(int, const CString&) { return false; }
    // Hides the box without committing.
    void CancelEdit();
    // Creates the box on first use, else moves it; then shows it with `text`. False when no box
    // could be made.
    bool OpenEditBox(CRect rect, const CString& text, int limit, int numbersOnly);

    int m_hover = -1;
    int m_selection = -1;
    tarn::gp::Color m_hoverColor;
    tarn::gp::Color m_selectColor;
    int m_textOffset = 50;
    int m_editEnabled = 0;
    int m_editIndex = -1;
    CEditWindow* m_edit = nullptr;
    tarn::COLORREF m_editBack = 0x351806;
    MImageList* m_imageList = nullptr;
    // The wheel's step count per notch.
    int m_wheelRows = 10;
    int m_itemHeight;
    RowWindow m_window;
    int m_drawn = 0;
    std::recursive_mutex m_itemLock;
};

// A RowList over a vector of items.
template <typename Item>
class RowListOf : public RowList {
public:
    using RowList::RowList;

protected:
    int RowCount() override { return static_cast<int>(m_items.size()); }
    void EraseRow(int index) override { m_items.erase(m_items.begin() + index); }
    void ClearRows() override { m_items.clear(); }
    void SwapRows(int a, int b) override { std::swap(m_items[static_cast<size_t>(a)], m_items[static_cast<size_t>(b)]); }
    Item& At(int index) { return m_items[static_cast<size_t>(index)]; }

    std::vector<Item> m_items;
};

} // namespace TarnUI
