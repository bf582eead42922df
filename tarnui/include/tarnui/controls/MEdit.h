#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

class CEditWnd;

// An edit box: a skinned frame drawn with its text (or, while empty, its tip in grey). While
// the user edits, a real edit window (CEditWnd) sits over the text; its text goes back into the
// title when editing ends. Notifies 1 on a press, 2 on a click, 9 and 31 for its icon, 26 for
// each change typed, 29 when editing ends and 30 when it starts.
class TARN_API MEdit : public MControlFont {
public:
    enum State { Normal = 0, Hover = 1, Editing = 2, Disabled = 3 };

    MEdit(MObject* parent, unsigned id, CRect rect, const wchar_t* tip = L"", int visible = 1, int enabled = 1);
    ~MEdit() override;

    const wchar_t* GetClassNameW() const override { return L"MEdit"; }

    // The edit window's text while it is shown, else the title.
    CString GetEditText();
    // Stores the text as the title without a repaint.
    void SetEditText(const wchar_t* text);
    // Ends editing first, so the typed text is committed.
    CString GetControlTitle() override;
    void SetControlTitle(const wchar_t* title) override;
    // The title without ending the edit.
    const CString& GetTitleEx() const { return m_title; }

    void EnablePassWord(int on) { m_password = on ? 1 : 0; }
    void EnableMultLine(int on) { m_multiLine = on ? 1 : 0; }
    void SetReadOnly(int on) { m_readOnly = on ? 1 : 0; }
    void SetNumberOnly(int on) { m_numbersOnly = on ? 1 : 0; }
    void EnableCharMessage(int on) { m_charMessages = on ? 1 : 0; }
    void SetTipInfo(const wchar_t* tip) { m_tip = tip ? tip : L""; }
    const CString& GetTipInfo() const { return m_tip; }
    void SetPassWordChar(wchar_t c) { m_passwordChar = c; }
    void SetLimitText(int chars) { m_limit = chars; }
    void SetEditBKColor(tarn::COLORREF colour) { m_editBack = colour; }
    void SetTextRect(CRect rect);
    // The set rect, else one worked out from the control's size, font and icon.
    CRect GetTextRect()
    {
        CalcTextRect(1);
        return m_textRect;
    }
    void SetEditWindow(CEditWnd* window) { m_editWnd = window; }
    CEditWnd* GetEditWindow() const { return m_editWnd; }
    int GetCharMessage() const { return m_charMessages; }
    tarn::COLORREF GetEditBKColor() const { return m_editBack; }
    int IsNumberOnly() const { return m_numbersOnly; }
    int IsReadOnly() const { return m_readOnly; }
    wchar_t GetPassWordChar() const { return m_passwordChar; }
    int GetLimitText() const { return m_limit; }
    int IsPassWordMode() const { return m_password; }
    int IsMultLineMode() const { return m_multiLine; }
    tarn::COLORREF GetEditTextColor() const;
    int GetState() const { return m_state; }
    // A small picture at the right end, from the skin folder; 1 when loaded.
    int SetIconImage(const wchar_t* file, int frames);
    CRect GetIconRect() const { return m_iconRect; }

    void SetEditFont();
    void SetEditFont(const wchar_t* face, int size, int bold, int underline, int italic);
    // The edit window's font: the control's face and size, made on first use.
    tarn::HFONT GetDefaultFont();
    int IsEditFocused() const;

    void DrawControl(HDC& dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    int SetControlFocus(int focus) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlKeyDown(unsigned key, unsigned repeat, unsigned modifier) override;

    // From the edit window.
    void OnEditChanged();
    void OnEditDestroyed();
    void Notify(unsigned code) { SendMessageW(code, 0, 0); }
    void ShowEdit();
    void HideEdit();

protected:
    void CalcTextRect(int recompute);

private:
    // The rect the edit window is placed at: the text rect or the control narrowed.
    CRect EditRect() const;
    tarn::DWORD EditStyle() const;
    void Render(HDC dc, int state, CRect slot);

    CString m_tip;
    int m_password = 0;
    int m_multiLine = 0;
    int m_state = Normal;
    int m_iconState = 0;
    std::unique_ptr<tarn::gp::Image> m_icon;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
    int m_iconFrames = 4;
    CRect m_iconRect;
    CRect m_textRect;
    int m_textRectSet = 0;
    int m_border = 4;
    int m_charMessages = 1;
    int m_limit = 120;
    // A filled circle.
    wchar_t m_passwordChar = 0x25CF;
    tarn::COLORREF m_editBack = 0x351806;
    int m_readOnly = 0;
    int m_numbersOnly = 0;
    tarn::HFONT m_editFont = nullptr;
    CEditWnd* m_editWnd = nullptr;
    int m_editFocused = 0;
};

} // namespace TarnUI
