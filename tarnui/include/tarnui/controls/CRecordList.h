#pragma once

#include "tarnui/controls/RowList.h"

#include <memory>
#include <vector>

namespace TarnUI {

// One event of CRecordList: its name, type (2 key down, 3 key up), value and delay in ms.
struct RecordItem {
    CString text;
    int type = 0;
    int value = 0;
    int delay = 0;
};

// The macro page's event list: three centred columns (name, key direction, delay) with a delay
// box of at most five digits opened by a press on the delay column; its end reports code 29
// (lparam = the row) when the delay changed. Code 1 on every press (wparam = the selection, -1
// for none) and 5 on a right release over a row.
class TARN_API CRecordList : public RowListOf<std::unique_ptr<RecordItem>> {
public:
    // The delay column, from the control's left.
    static constexpr int kDelayLeft = 300;
    static constexpr int kDelayRight = 420;

    CRecordList(MObject* parent, unsigned id, CRect rect, int visible = 1);

    const wchar_t* GetClassNameW() const override { return L"CRecordList"; }

    // Appends an event, scrolls to the end; answers count - 1.
    int AddString(const CString& text, int type, int value, int delay);
    // The delay of the last row; false when the list is empty.
    bool UpdateDelayTime(int delay);
    // The rows in order; they stay the list's.
    std::vector<RecordItem*> GetRecordItems();

    // Opens the delay box over the hovered row's delay.
    void ShowEdit();

    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlRButtonUp(unsigned flags, CPoint point) override;

protected:
    void DrawRows(tarn::gp::Graphics& g, int first, int last, int width) override;
    // An empty box means 10 ms.
    bool StoreEdit(int index, const CString& text) override;
};

} // namespace TarnUI
