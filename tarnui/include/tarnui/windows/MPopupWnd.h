#pragma once

#include "tarnui/windows/MDialog.h"

namespace TarnUI {

// A frameless pop-up with its own controls that closes as soon as it loses activation (a click
// elsewhere); its creator deletes it. Its controls report to OnMessage; SendMessageToParent
// passes a notification on to the object that opened it.
class TARN_API MPopupWnd : public MDialog {
public:
    MPopupWnd();

    int OnInitDialog() override;
    LRESULT OnSize(unsigned type, int cx, int cy) override;
    LRESULT OnNcActivate(int active) override;
    const wchar_t* GetClassNameW() const override { return L"MPopupWnd"; }

    void SetParent(MObject* parent) { m_parentObject = parent; }
    MObject* GetParent() const { return m_parentObject; }
    LRESULT SendMessageToParent(unsigned code, WPARAM wparam, LPARAM lparam);

protected:
    MObject* m_parentObject = nullptr;
};

} // namespace TarnUI
