#pragma once

#include "tarnui/controls/CComboBoxList.h"
#include "tarnui/windows/MPopupWnd.h"

namespace TarnUI {

// The combo box's drop-down: a pop-up window (caption "ComboWnd") holding the list (id 88). A
// choice goes to the box as (2, row, 19) and closes the window; closing for any reason tells the
// box with code 22. It deletes itself when its window is gone.
class TARN_API CComboBoxWnd : public MPopupWnd {
public:
    CComboBoxWnd(MObject* box, const std::vector<ComboItem>& items, tarn::gp::Color textColour);

    // Opens at `screen`; the background picture (a skin file, else a library resource when
    // `resourceId` is set) is drawn as a nine-grid of border 6.
    HWND Open(HWND owner, CRect screen, const CString& background, unsigned resourceId, const CString& type,
              unsigned scrollV, unsigned scrollH);
    CComboBoxList* GetList() const { return m_list; }

    void InitUI(CRect client) override;
    void UISize(CRect client) override;
    LRESULT OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;
    LRESULT PostNcDestroy() override;

private:
    std::vector<ComboItem> m_items;
    tarn::gp::Color m_textColour;
    CComboBoxList* m_list = nullptr;
};

} // namespace TarnUI
