#pragma once

#include "tarnui/windows/MWindow.h"

namespace TarnUI {

class MEdit;

// The system edit window an MEdit places over its text while the user edits. It reports its
// changes to the MEdit, colours itself from it, and deletes itself when its window goes.
class TARN_API CEditWnd : public MWindow {
public:
    static constexpr unsigned kBlinkTimer = 6553;

    explicit CEditWnd(MEdit* owner) : m_owner(owner) {}
    ~CEditWnd() override;

    const wchar_t* GetWindowClassName() const override { return L"FSEditWindow"; }
    const wchar_t* GetSuperClassName() const override { return L"Edit"; }

    // Creates the window over `owner`'s text, set up from its modes; null when that failed.
    static CEditWnd* CreateOver(MEdit* owner);

    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override;
    void OnDestroyMessage(HWND hwnd) override;

    void SetEditing(int on) { m_editing = on ? 1 : 0; }
    int IsEditing() const { return m_editing; }
    // Forgets the owner, which is going first.
    void Detach() { m_owner = nullptr; }

private:
    MEdit* m_owner;
    tarn::HBRUSH m_brush = nullptr;
    int m_editing = 0;
    int m_blink = 0;
};

} // namespace TarnUI
