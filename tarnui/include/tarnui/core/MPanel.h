#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

class CScrollHorizontal;
class CScrollVertical;

// A container control: creates controls by class name inside itself, passes its manager on to
// them and forwards their notifications to its own parent. Its two scroll bars are its first
// children (ids 1 vertical, 2 horizontal), shown while the content is larger than the panel.
class TARN_API MPanel : public MControlFont {
public:
    static constexpr unsigned kVerticalBarId = 1;
    static constexpr unsigned kHorizontalBarId = 2;

    MPanel(MObject* parent, unsigned id, CRect rect, const wchar_t* text = L"", int visible = 1, int enabled = 1);

    // The panel-level factory: kind 0 adds to the area children, 1 to the children, any other
    // kind returns the control unregistered. Null for an unknown class name.
    virtual MControl* CreateControl(unsigned kind, MObject* parent, const wchar_t* className, unsigned id, CRect rect,
                                    const wchar_t* text, int visible, int enabled);
    MControl* CreateArea(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text = L"",
                         int visible = 1, int enabled = 1);
    MControl* CreateControl(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text = L"",
                            int visible = 1, int enabled = 1);
    virtual int OnControlKeyUp(unsigned key, unsigned repeat, unsigned modifier);

    // The content's scroll offsets in pixels, from the bars' positions while the content is
    // larger than the panel; a panel that scrolls by its own rule overrides them.
    virtual CPoint GetScrollOffset() const;

    CScrollVertical* GetScrollVertical() const { return m_vbar; }
    CScrollHorizontal* GetScrollHorizontal() const { return m_hbar; }
    // The content's extent; the bars follow it.
    void SetVirtualHeight(int height);
    void SetVirtualWidth(int width);
    int GetVirtualHeight() const { return m_virtualHeight; }
    int GetVirtualWidth() const { return m_virtualWidth; }
    void SetEnableScroll(int on) { m_enableScroll = on ? 1 : 0; }
    int GetEnableScroll() const { return m_enableScroll; }
    int IsInitialised() const { return m_initialised; }

    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& dc, CRect clip) override;
    int DrawSubControls(HDC& dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    void SetControlEnabled(int enabled) override;
    int OnMousePointChange(CPoint& point) override;
    int OnControlScroll(int kind, unsigned down, CPoint point) override;
    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override;
    LRESULT OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;
    LRESULT OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;
    int OnControlUpdate(CRect rect, int rebuild, MControl* control) override;

protected:
    // True while scrolling is on and the content exceeds the panel in either direction.
    bool Scrolled() const;
    // Places both bars along the panel's edges, shows each one its content needs and gives it
    // the content's extent as its range.
    void LayoutBars();

    CScrollVertical* m_vbar = nullptr;
    CScrollHorizontal* m_hbar = nullptr;
    int m_barThickness = 7;
    int m_virtualHeight = 0;
    int m_virtualWidth = 0;
    int m_enableScroll = 1;
    int m_initialised = 0;
};

} // namespace TarnUI
