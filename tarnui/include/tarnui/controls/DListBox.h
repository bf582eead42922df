#pragma once

#include "tarnui/controls/RowList.h"

#include <memory>
#include <vector>

namespace TarnUI {

// One row of DListBox and MListBox.
struct ListItem {
    CString text;
    int image = 0;
    long data = 0;
};

// The program's item list (profile, macro and light-mode lists): rows of a text with a picture
// at their left, one selected row, and an optional rename box over the selected row whose end
// reports code 29 (lparam = the row) when the text changed.
// Notifications: 1 press on a row, 2 release on a row, 5 right release (wparam = the row).
class TARN_API DListBox : public RowListOf<std::unique_ptr<ListItem>> {
public:
    DListBox(MObject* parent, unsigned id, CRect rect, int visible = 1);

    const wchar_t* GetClassNameW() const override { return L"DListBox"; }

    int AddString(const CString& text, int image = 0) { return InsertString(-1, text, image, 0); }
    int AddString(const CString& text, long data, int image) { return InsertString(-1, text, image, data); }
    // -1 appends, 0..count-1 inserts before that row, others answer -1; scrolls to the end.
    // Answers count - 1.
    int InsertString(int index, const CString& text, int image, long data);
    int SetItemData(int index, long data);
    long GetItemData(int index);
    int ModifyItemString(int index, const CString& text);
    CString GetItemText(int index);
    int FindString(const CString& text);
    int FindItemData(long data);
    int SetCurData(long data);
    long GetCurData();
    CRect GetItemRect(int) const { return {}; }

    // The row picture from the skin folder, split into `frames`; 1 when loaded.
    using MControlFont::SetImage;
    int SetImage(const wchar_t* file, int frames) override;
    // The frame drawn around the row being renamed (4 frames); 1 when loaded.
    int SetEditImage(const wchar_t* file, int frames);

    // Opens the rename box over the selected row.
    virtual void ShowEdit();
    // Selects a row and opens the rename box over it.
    void ShowEdit(int index);

    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlLButtonDblClk(unsigned flags, CPoint point) override;
    int OnControlRButtonUp(unsigned flags, CPoint point) override;

protected:
    bool StoreEdit(int index, const CString& text) override;
    void DrawRows(tarn::gp::Graphics& g, int first, int last, int width) override;
    // The rename box's rect in window coordinates over a row rect.
    CRect EditRect(CRect row) const;

    std::unique_ptr<tarn::gp::Image> m_rowImage;
    int m_rowFrameWidth = 0;
    int m_rowFrameHeight = 0;
    int m_rowFrames = 1;
    std::unique_ptr<tarn::gp::Image> m_editImage;
    int m_editFrameWidth = 0;
    int m_editFrameHeight = 0;
};

} // namespace TarnUI
