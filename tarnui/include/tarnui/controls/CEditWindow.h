#pragma once

#include "tarnui/core/MControlFont.h"
#include "tarnui/windows/MWindow.h"

namespace TarnUI {

// A real one-line edit window laid over a windowless control, for in-place editing (the list's
// rename box, the event list's delay box). It belongs to its owner's window, deletes itself when
// that window goes and then clears the owner's pointer to it.
class TARN_API CEditWindow : public MWindow {
public:
    // `slot` is the owner's pointer to this box; it is cleared when the box is destroyed.
    CEditWindow(MControlFont* owner, CEditWindow** slot);
    ~CEditWindow() override;

    const wchar_t* GetWindowClassName() const override { return L"FSEditWindow"; }
    const wchar_t* GetSuperClassName() const override { return L"Edit"; }
    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override;
    void OnDestroyMessage(HWND hwnd) override;

    // Creates the box over `rect` (window coordinates); an empty rect takes the owner's rect less
    // 6 pixels at each side, centred at the owner's font height + 2. Shown without activation,
    // focused, all text selected and editing on. Null when the owner has no window.
    HWND CreateEdit(CRect rect);

    // A rect in `window`'s client coordinates moved to the screen (where a layered window's box
    // lives).
    static CRect ToScreen(HWND window, CRect rect);

    void SetTextLimit(int limit) { m_limit = limit; }
    void SetPassword(int on, wchar_t character = 41457)
    {
        m_password = on ? 1 : 0;
        m_passwordChar = character;
    }
    void SetReadOnly(int on) { m_readOnly = on ? 1 : 0; }
    void SetNumbersOnly(int on) { m_numbersOnly = on ? 1 : 0; }
    void SetBackColor(tarn::COLORREF colour);
    void SetTextColor(tarn::COLORREF colour) { m_textColor = colour; }
    int IsEditing() const { return m_editing; }
    void SetEditing(int on) { m_editing = on ? 1 : 0; }
    // The box's text now.
    CString GetText() const;
    // Replaces the text, places the caret after it and takes the keyboard focus.
    void Begin(const CString& text);
    // Hides the box; the keyboard focus goes back to the window beneath when the box had it.
    void Hide();
    // Destroys the box for an owner that is going away: nothing reaches the owner any more.
    void Release();

private:
    void Commit();

    MControlFont* m_owner;
    CEditWindow** m_slot;
    int m_limit = 10;
    int m_password = 0;
    wchar_t m_passwordChar = 41457;
    int m_readOnly = 0;
    int m_numbersOnly = 0;
    tarn::COLORREF m_backColor = 0xFDA810;
    tarn::COLORREF m_textColor = 0xFFFFFF;
    tarn::HBRUSH m_brush = nullptr;
    tarn::HFONT m_font = nullptr;
    int m_editing = 0;
};

} // namespace TarnUI
