#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

// A label: its title in the control's font, colour and alignment, optionally after a small
// picture, over a background fill, with a drop shadow, and with one substring (the mark) drawn
// apart in its own colour. Never takes clicks or keys; claims the wheel so nothing under it
// scrolls.
class TARN_API MText : public MControlFont {
public:
    MText(MObject* parent, unsigned id, CRect rect, const wchar_t* text = L"", int visible = 1);

    const wchar_t* GetClassNameW() const override { return L"MText"; }

    void SetMarkText(const wchar_t* mark);
    void SetMarkText(const wchar_t* mark, tarn::gp::Color colour, int start);
    void SetMarkText(const wchar_t* title, const wchar_t* mark, tarn::gp::Color colour, int start);
    void SetTitleMarkText(const wchar_t* title, const wchar_t* mark, int);
    void EnableTextBack(int on, tarn::gp::Color colour);
    int GetVirtualHeight() const { return 0; }
    void EnableMultiLine(int on) { m_multiLine = on ? 1 : 0; }
    void EnableShadow(int on) { m_shadow = on ? 1 : 0; }
    void EnableVCenter(int on) { m_vCenter = on ? 1 : 0; }
    const CString& GetMarkText() const { return m_mark; }

    // Where the mark splits `title`: the index of its first occurrence at or after `start`, or
    // -1 when the mark is empty, the start lies outside the title or the mark does not occur.
    static int FindMark(const CString& title, const CString& mark, int start);

    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlScroll(int kind, unsigned down, CPoint point) override;
    LRESULT OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;

private:
    void Render(tarn::HDC dc);
    void Repaint() { UpdateControl(1); }

    CString m_mark;
    int m_scroll = 0;
    int m_scrollWidth = 8;
    int m_vCenter = 0;
    int m_multiLine = 0;
    int m_shadow = 0;
    int m_backEnabled = 0;
    tarn::gp::Color m_backColour{0xFF008000};
    tarn::gp::Color m_shadowColour{0xFF505050};
    tarn::gp::Color m_markColour{0xFFED801B};
    int m_markStart = 0;
};

} // namespace TarnUI
