#pragma once

#include "tarnui/platform/CString.h"

namespace corvane {

// One entry of the function picker: its code and two further match values, and its text.
struct PickerEntry {
    int data = 0;
    int key = 0;
    int key2 = 0;
    tarn::CString name;
};

// What key assignment needs of the function picker beside the keyboard view.
class FunctionPickerView {
public:
    virtual ~FunctionPickerView() = default;
    // Highlights the first entry matching all three values; data 0 clears the highlight.
    virtual void SetItemCheckByItemData(int data, int key, int key2) = 0;
    // The entry pressed since the highlight was last set; false when there is none.
    virtual bool GetCurItemData(PickerEntry& entry) = 0;
};

} // namespace corvane
